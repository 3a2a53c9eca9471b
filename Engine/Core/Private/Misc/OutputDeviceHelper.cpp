/*
 * Builds a log line from category, verbosity and message, leaving out a None category and plain
 * Log verbosity; the caller adds the line break.
 */
#include "Misc/OutputDeviceHelper.h"

#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"

FString FOutputDeviceHelper::FormatLogLine(ELogVerbosity::Type Verbosity, const FName& Category, const TCHAR* Message)
{
	FString Line;
	if (!Category.IsNone())
	{
		Category.AppendString(Line);
		Line += TEXT(": ");
	}
	if ((Verbosity & ELogVerbosity::VerbosityMask) != ELogVerbosity::Log)
	{
		Line += ToString(Verbosity);
		Line += TEXT(": ");
	}
	Line += Message ? Message : TEXT("");
	return Line;
}
