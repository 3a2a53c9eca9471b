// What assertions and fatal log lines share: the location line they print and the way they stop.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

namespace UE::Diagnostics
{
	// "<Kind><Expr> [File:<File>] [Line: <Line>]"
	FString FormatSourceLocation(const ANSICHAR* Kind, const ANSICHAR* Expr, const ANSICHAR* File, int32 Line);

	// The end of a fatal error: writes Report to stderr as it stands and to every other log device
	// (category LogOutputDevice, verbosity Fatal), flushes them all and aborts.
	[[noreturn]] void ReportFatalAndAbort(const FString& Report);

	// Report and a line break, in UTF-8, straight to stderr.
	void WriteToStdErr(const FString& Report);
}
