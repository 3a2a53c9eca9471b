#include "Misc/AssertionMacros.h"

#include "Misc/AssertionReport.h"
#include "Logging/LogMacros.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/OutputDeviceStdErr.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace
{
	std::atomic<bool> GFatalInProgress{false};

	// The location line, then the message on the next one.
	FString FormatFailure(const ANSICHAR* Kind, const ANSICHAR* Expr, const ANSICHAR* File, int32 Line,
		const TCHAR* Format, va_list Args)
	{
		FString Text = UE::Diagnostics::FormatSourceLocation(Kind, Expr, File, Line);
		Text.AppendChar(TEXT('\n'));
		Text += FString::Vprintf(Format, Args);
		return Text;
	}
}

namespace UE::Diagnostics
{
	FString FormatSourceLocation(const ANSICHAR* Kind, const ANSICHAR* Expr, const ANSICHAR* File, int32 Line)
	{
		// Expressions and paths come from the source text, which is UTF-8.
		return FString::Printf(TEXT("%hs%hs [File:%hs] [Line: %d]"), Kind, Expr ? Expr : "", File ? File : "", Line);
	}

	void WriteToStdErr(const FString& Report)
	{
		const FTCHARToUTF8 Utf8(*Report);
		std::fwrite(Utf8.Get(), 1, Utf8.Length(), stderr);
		std::fputc('\n', stderr);
		std::fflush(stderr);
	}

	void ReportFatalAndAbort(const FString& Report)
	{
		// A second fatal error raised while reporting the first (say, inside an output device) only
		// reaches stderr: the log may be what failed.
		if (GFatalInProgress.exchange(true))
		{
			WriteToStdErr(Report);
			std::abort();
		}
		WriteToStdErr(Report);
		GLog->SerializeExcept(&FOutputDeviceStdErr::Get(), *Report, ELogVerbosity::Fatal, LogOutputDevice.GetCategoryName());
		GLog->Flush();
		std::abort();
	}
}

void FDebug::AssertFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format, ...)
{
	va_list Args;
	va_start(Args, Format);
	const FString Report = FormatFailure("Assertion failed: ", Expr, File, Line, Format, Args);
	va_end(Args);
	UE::Diagnostics::ReportFatalAndAbort(Report);
}

void FDebug::EnsureFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format, ...)
{
	va_list Args;
	va_start(Args, Format);
	const FString Report = FormatFailure("Ensure condition failed: ", Expr, File, Line, Format, Args);
	va_end(Args);

	// The console device shows it when attached; stderr gets it regardless.
	if (!GLog->IsRedirectingTo(&FOutputDeviceStdErr::Get()))
	{
		UE::Diagnostics::WriteToStdErr(Report);
	}
	GLog->Serialize(*Report, ELogVerbosity::Error, LogOutputDevice.GetCategoryName());
}

bool FDebug::IsCrashing()
{
	return GFatalInProgress.load();
}
