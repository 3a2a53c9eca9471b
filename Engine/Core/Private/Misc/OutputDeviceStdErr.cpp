#include "Misc/OutputDeviceStdErr.h"

#include "Containers/UnrealString.h"
#include "Misc/OutputDeviceHelper.h"

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace
{
	// Set once the reader of stderr went away (a pipe into grep -m1): the process lives on (it
	// ignores SIGPIPE) and its log goes on in the other devices only.
	std::atomic<bool> bReaderGone{false};
}

FOutputDeviceStdErr& FOutputDeviceStdErr::Get()
{
	// Never destroyed, like GLog that refers to it.
	static FOutputDeviceStdErr* Instance = new FOutputDeviceStdErr();
	return *Instance;
}

void FOutputDeviceStdErr::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	FString Line = FOutputDeviceHelper::FormatLogLine(Verbosity, Category, V);
	Line.AppendChar(TEXT('\n'));
	const FTCHARToUTF8 Utf8(*Line);
	if (bReaderGone.load(std::memory_order_relaxed))
	{
		return;
	}
	// One write per line keeps lines from different threads apart. stderr is unbuffered, so a
	// reader gone shows at once.
	if (std::fwrite(Utf8.Get(), 1, Utf8.Length(), stderr) != static_cast<size_t>(Utf8.Length()) && errno == EPIPE)
	{
		bReaderGone = true;
	}
}

void FOutputDeviceStdErr::Flush()
{
	if (!bReaderGone.load(std::memory_order_relaxed))
	{
		std::fflush(stderr);
	}
}
