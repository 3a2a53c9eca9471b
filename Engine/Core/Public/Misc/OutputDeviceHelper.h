// The text of a log line as consoles and files show it.
#pragma once

#include "CoreTypes.h"
#include "Logging/LogVerbosity.h"

class FName;
class FString;

struct CORE_API FOutputDeviceHelper
{
	// "Category: Verbosity: Message"; the category part is left out for NAME_None and the verbosity
	// part for Log, so UE_LOG(LogTemp, Log, ...) reads "LogTemp: ...".
	static FString FormatLogLine(ELogVerbosity::Type Verbosity, const FName& Category, const TCHAR* Message);
};
