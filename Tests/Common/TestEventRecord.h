// FTestEventRecord: how the tests' recording widgets (STestRecorder, STestContainer and the probes
// of single tests) log what reaches them: one line per event, "<name>:<event>", in arrival order,
// into a log shared by the widgets of a test; a widget given no log records nothing.
#pragma once

#include "Input/Reply.h"

#include <string>
#include <utility>
#include <vector>

using FEventLog = std::vector<std::string>;

class FTestEventRecord
{
public:
	FTestEventRecord() = default;
	FTestEventRecord(std::string InName, FEventLog* InLog)
		: Name(std::move(InName))
		, Log(InLog)
	{
	}

	void Record(const std::string& Event) const
	{
		if (Log != nullptr)
		{
			Log->push_back(Name + ":" + Event);
		}
	}

	// The reply of a widget that handles the kind of event or lets it bubble on.
	static FReply Answer(bool bHandles) { return bHandles ? FReply::Handled() : FReply::Unhandled(); }

private:
	std::string Name;
	FEventLog* Log = nullptr;
};

// The entries of the log about one widget ("front:..."), in order.
inline FEventLog EventsOf(const FEventLog& Log, const std::string& Name)
{
	FEventLog Result;
	for (const std::string& Entry : Log)
	{
		if (Entry.rfind(Name + ":", 0) == 0)
		{
			Result.push_back(Entry);
		}
	}
	return Result;
}
