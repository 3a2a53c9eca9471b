// The containers' fatal assertions. They use checkf from the diagnostics headers; a build without
// those headers gets a local stand-in with the same output and the same abort.
#pragma once

#if __has_include("Misc/AssertionMacros.h")
#include "Misc/AssertionMacros.h"
#else
#include "CoreTypes.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace UE::Containers::Private
{
	// Formats a TCHAR printf pattern (ASCII pattern, integer arguments) to stderr and aborts.
	[[noreturn]] inline void FailCheck(const char* Expression, const char* File, int Line, const TCHAR* Format, ...)
	{
		char Narrow[512];
		SIZE_T Length = 0;
		for (; Format[Length] && Length + 1 < sizeof(Narrow); ++Length)
		{
			Narrow[Length] = Format[Length] < 128 ? static_cast<char>(Format[Length]) : '?';
		}
		Narrow[Length] = 0;
		std::fprintf(stderr, "Assertion failed: %s [File:%s] [Line: %d]\n", Expression, File, Line);
		va_list Args;
		va_start(Args, Format);
		std::vfprintf(stderr, Narrow, Args);
		va_end(Args);
		std::fprintf(stderr, "\n");
		std::fflush(stderr);
		std::abort();
	}
}

#ifndef checkf
#define checkf(Expr, Format, ...) \
	((Expr) ? (void)0 : ::UE::Containers::Private::FailCheck(#Expr, __FILE__, __LINE__, Format, ##__VA_ARGS__))
#endif
#endif
