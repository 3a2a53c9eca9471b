// FLogCapture: records every line that reaches GLog while it lives, for tests that check what was
// logged.
//
//   FLogCapture Capture;
//   UE_LOG(LogConfig, Warning, TEXT("Bad value"));
//   EXPECT_THAT(Capture.Lines(), testing::Contains("LogConfig: Warning: Bad value"));
//   EXPECT_TRUE(Capture.Contains("Bad value"));
//
// Lines are UTF-8 std::strings formatted as the console shows them ("Category: Verbosity: message",
// the verbosity left out for Log), so gtest prints them readably on failure.
#pragma once

#include "CoreTypes.h"
#include "Containers/StringConv.h"
#include "Containers/UnrealString.h"
#include "Logging/LogVerbosity.h"
#include "Misc/OutputDevice.h"
#include "Misc/OutputDeviceHelper.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/OutputDeviceStdErr.h"
#include "UObject/NameTypes.h"

#include <mutex>
#include <string>
#include <vector>

class FLogCapture final : public FOutputDevice
{
public:
	struct FEntry
	{
		std::string Category; // "None" for uncategorised text
		ELogVerbosity::Type Verbosity;
		std::string Message;
		std::string Line;
	};

	// bSilenceConsole keeps the console device off GLog while capturing, for tests that log a lot.
	explicit FLogCapture(bool bSilenceConsole = false)
	{
		if (bSilenceConsole && GLog->IsRedirectingTo(&FOutputDeviceStdErr::Get()))
		{
			GLog->RemoveOutputDevice(&FOutputDeviceStdErr::Get());
			bRestoreConsole = true;
		}
		GLog->AddOutputDevice(this);
	}

	~FLogCapture() override
	{
		GLog->RemoveOutputDevice(this);
		if (bRestoreConsole)
		{
			GLog->AddOutputDevice(&FOutputDeviceStdErr::Get());
		}
	}

	FLogCapture(const FLogCapture&) = delete;
	FLogCapture& operator=(const FLogCapture&) = delete;

	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
	{
		FEntry Entry;
		Entry.Category = TCHAR_TO_UTF8(*Category.ToString());
		Entry.Verbosity = Verbosity;
		Entry.Message = TCHAR_TO_UTF8(V ? V : TEXT(""));
		Entry.Line = TCHAR_TO_UTF8(*FOutputDeviceHelper::FormatLogLine(Verbosity, Category, V));
		std::lock_guard Lock(Mutex);
		CapturedEntries.push_back(std::move(Entry));
	}

	bool CanBeUsedOnAnyThread() const override { return true; }

	std::vector<FEntry> Entries() const
	{
		std::lock_guard Lock(Mutex);
		return CapturedEntries;
	}

	// Every captured line, formatted.
	std::vector<std::string> Lines() const
	{
		std::vector<std::string> Result;
		for (const FEntry& Entry : Entries())
		{
			Result.push_back(Entry.Line);
		}
		return Result;
	}

	// The messages alone, without category and verbosity.
	std::vector<std::string> Messages() const
	{
		std::vector<std::string> Result;
		for (const FEntry& Entry : Entries())
		{
			Result.push_back(Entry.Message);
		}
		return Result;
	}

	// How many formatted lines contain Text.
	int32 Count(const std::string& Text) const
	{
		int32 Matches = 0;
		for (const FEntry& Entry : Entries())
		{
			Matches += Entry.Line.find(Text) != std::string::npos ? 1 : 0;
		}
		return Matches;
	}

	// Whether any formatted line contains Text.
	bool Contains(const std::string& Text) const { return Count(Text) > 0; }

	// Whether some line is exactly Line ("Category: Verbosity: message").
	bool HasLine(const std::string& Line) const
	{
		for (const FEntry& Entry : Entries())
		{
			if (Entry.Line == Line)
			{
				return true;
			}
		}
		return false;
	}

	void Clear()
	{
		std::lock_guard Lock(Mutex);
		CapturedEntries.clear();
	}

private:
	mutable std::mutex Mutex;
	std::vector<FEntry> CapturedEntries;
	bool bRestoreConsole = false;
};
