// Reading values out of command lines and console input.
//
// Matching ignores case. A match counts only where it does not continue a word (the character
// before it is no letter or digit) and not inside a quoted part of the stream, except that a
// quoted argument "-Key=a b" is searched like an unquoted one.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"


struct CORE_API FParse
{
	// Finds Match (usually "Key=") and reads the value after it: up to the next whitespace, or up
	// to the closing quote for -Key="a b" and "-Key=a b". bShouldStopOnSeparator also ends an
	// unquoted value at ',' or ')'. Says whether Match was found.
	static bool Value(const TCHAR* Stream, const TCHAR* Match, FString& Value, bool bShouldStopOnSeparator = true);
	// The numeric forms read a number after Match; they fail when there is none.
	static bool Value(const TCHAR* Stream, const TCHAR* Match, int32& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, uint32& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, int64& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, float& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, double& Value);
	// true/yes/on/false/no/off or a number; fails only when Match is absent.
	static bool Value(const TCHAR* Stream, const TCHAR* Match, bool& OnOff);
	static bool Bool(const TCHAR* Stream, const TCHAR* Match, bool& OnOff) { return Value(Stream, Match, OnOff); }

	// Whether the stream holds the switch -Param (or /Param) as a whole argument.
	static bool Param(const TCHAR* Stream, const TCHAR* Param);

	// When the stream (after leading blanks) starts with the word Match, moves the stream past it
	// and the blanks that follow, and says so; otherwise leaves the stream alone.
	static bool Command(const TCHAR** Stream, const TCHAR* Match, bool bParseMightTriggerExecution = true);

	// Reads the next whitespace-separated token, or a quoted one without its quotes (with UseEscape,
	// \" inside quotes is a quote), and moves the stream past it. False when no token is left.
	static bool Token(const TCHAR*& Stream, FString& Arg, bool UseEscape);
	static FString Token(const TCHAR*& Stream, bool UseEscape);

	// Reads up to the end of the line (or, with bExact false, the stream's next '|' separated
	// command) and moves the stream past the line break. False at the end of the stream.
	static bool Line(const TCHAR** Stream, FString& Result, bool bExact = false);

	// Where the value after Match starts, or null when Match is not in the stream.
	static const TCHAR* Find(const TCHAR* Stream, const TCHAR* Match);
};
