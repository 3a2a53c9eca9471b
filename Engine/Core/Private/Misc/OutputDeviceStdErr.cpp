#include "Misc/OutputDeviceStdErr.h"

#include "Containers/UnrealString.h"
#include "Misc/OutputDeviceHelper.h"

#include <cstdio>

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
	// One write per line keeps lines from different threads apart.
	std::fwrite(Utf8.Get(), 1, Utf8.Length(), stderr);
}

void FOutputDeviceStdErr::Flush()
{
	std::fflush(stderr);
}
