// The process's command line, as one string of arguments without the program name:
// "Tarnwick.uproject -game -ResX=800 -ExecCmds=\"stat fps, r.Foo 1\"".
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

struct CORE_API FCommandLine
{
	// Replaces the command line. Always succeeds.
	static bool Set(const TCHAR* NewCommandLine);

	// The command line; empty until Set is called.
	static const TCHAR* Get();

	// The command line as first Set, before any Append.
	static const TCHAR* GetOriginal();

	// Appends text as given (include the leading space yourself).
	static void Append(const TCHAR* AppendString);

	static bool IsInitialized();

	// Builds a command line from a program's arguments (argv[1] onwards, UTF-8). An argument with
	// a space is quoted: -Key=a b becomes -Key="a b", anything else "a b". Prefix goes first and
	// Suffix last; the parts are joined with single spaces.
	static FString BuildFromArgV(const TCHAR* Prefix, int32 ArgC, const ANSICHAR* const* ArgV, const TCHAR* Suffix);

	// Forgets the command line (tests use it to start clean).
	static void Reset();
};
