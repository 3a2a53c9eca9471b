/*
 * Expands printf-style log calls into a finished message and hands it to GLog together with its
 * category and verbosity. An ordinary message then returns to the caller, while a fatal one goes
 * on to ReportFatalAndAbort, which ends the process.
 */
#include "Logging/LogMacros.h"

#include "Containers/UnrealString.h"
#include "Misc/AssertionReport.h"
#include "Misc/OutputDeviceRedirector.h"

#include <cstdarg>

DEFINE_LOG_CATEGORY(LogTemp)
DEFINE_LOG_CATEGORY(LogOutputDevice)

void FMsg::Logf(const ANSICHAR* File, int32 Line, const FName& Category, ELogVerbosity::Type Verbosity,
	const TCHAR* Format, ...)
{
	va_list Args;
	va_start(Args, Format);
	const FString Message = FString::Vprintf(Format, Args);
	va_end(Args);
	GLog->Serialize(*Message, Verbosity, Category);
}

void FMsg::LogfFatal(const ANSICHAR* File, int32 Line, const FName& Category, const TCHAR* Format, ...)
{
	va_list Args;
	va_start(Args, Format);
	const FString Message = FString::Vprintf(Format, Args);
	va_end(Args);
	// The line itself reaches every device, the console included; the report then says where.
	GLog->Serialize(*Message, ELogVerbosity::Fatal, Category);
	// The expression is empty because no tested condition lies behind this error.
	UE::Diagnostics::ReportFatalAndAbort(UE::Diagnostics::FormatSourceLocation("Fatal error:", "", File, Line));
}
