// How important a log line is. A category lets through the lines at or below its verbosity.
#pragma once

#include "CoreTypes.h"

class FString;

namespace ELogVerbosity
{
	enum Type : uint8
	{
		// Not a line's verbosity: a category at NoLogging shows nothing (a Fatal line still aborts).
		NoLogging = 0,
		// Logs, then stops the process.
		Fatal,
		Error,
		Warning,
		// Shown on the console, unlike Log, in a shipped program.
		Display,
		Log,
		Verbose,
		VeryVerbose,
		All = VeryVerbose,
		NumVerbosity,
		VerbosityMask = 0xf,
	};
}

// "Fatal", "Error", "Warning", "Display", "Log", "Verbose", "VeryVerbose" or "NoLogging".
CORE_API const TCHAR* ToString(ELogVerbosity::Type Verbosity);

// The verbosity a name gives (case-insensitive, "All" included); Log for a name it does not know.
CORE_API ELogVerbosity::Type ParseLogVerbosityFromString(const FString& VerbosityString);
CORE_API ELogVerbosity::Type ParseLogVerbosityFromString(const TCHAR* VerbosityString);
