#include "Misc/AssertionMacros.h"

#include "DiagnosticsFormat.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
	std::atomic<bool> GAssertionInProgress{false};

	// "<Kind> <Expr> [File:<File>] [Line: <Line>]" and, on the next line, the formatted message.
	std::u16string FormatFailure(const char* Kind, const ANSICHAR* Expr, const ANSICHAR* File, int32 Line,
		const TCHAR* Format, va_list Args)
	{
		char Header[64];
		std::snprintf(Header, sizeof(Header), "] [Line: %d]\n", int(Line));
		std::u16string Text;
		for (const std::string& Part : {std::string(Kind), std::string(Expr ? Expr : ""), std::string(" [File:"),
				 std::string(File ? File : ""), std::string(Header)})
		{
			// Expressions and paths come from the source text, which is UTF-8 ASCII in practice.
			for (char Char : Part)
			{
				Text.push_back(static_cast<unsigned char>(Char));
			}
		}
		UE::Diagnostics::AppendVarArgs(Text, Format, Args);
		Text.push_back(u'\n');
		return Text;
	}

	void WriteToStdErr(const std::u16string& Text)
	{
		std::string Utf8;
		UE::Diagnostics::AppendUtf8(Utf8, Text.data(), Text.size());
		std::fwrite(Utf8.data(), 1, Utf8.size(), stderr);
		std::fflush(stderr);
	}
}

void FDebug::AssertFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format, ...)
{
	GAssertionInProgress.store(true);

	va_list Args;
	va_start(Args, Format);
	const std::u16string Text = FormatFailure("Assertion failed: ", Expr, File, Line, Format, Args);
	va_end(Args);

	WriteToStdErr(Text);
	std::abort();
}

void FDebug::EnsureFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format, ...)
{
	va_list Args;
	va_start(Args, Format);
	const std::u16string Text = FormatFailure("Ensure condition failed: ", Expr, File, Line, Format, Args);
	va_end(Args);

	WriteToStdErr(Text);
}

bool FDebug::IsCrashing()
{
	return GAssertionInProgress.load();
}
