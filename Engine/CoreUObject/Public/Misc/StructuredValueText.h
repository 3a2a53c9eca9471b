// Reading the text form that structures and lists take in configuration files and property text:
//
//   (SizeType=Custom,Width=1920,Height=(Nested=1))     fields, in any order, nested freely
//   ((Time=0,Value=1),(Time=2160,Value=2))             a list of items
//   (Name="a, b (c)",Other=1)                          quoted strings hide ',' '(' and ')'
//
// It only splits text; what a field's text means is up to the property that imports it.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

struct COREUOBJECT_API FStructuredValueText
{
	struct FField
	{
		FString Name;
		FString Value; // the field's text, trimmed; nested parentheses and quotes kept as written
	};

	// Reads "(Name=Value,...)" starting at Text (leading whitespace allowed). Returns the position
	// after the closing ')' or null when the text is malformed: no '(' to start, an unbalanced
	// parenthesis or quote, a field without '=' or without a name.
	static const TCHAR* ParseFields(const TCHAR* Text, TArray<FField>& OutFields);
	// Reads "(Item,Item,...)" likewise; "()" is an empty list.
	static const TCHAR* ParseList(const TCHAR* Text, TArray<FString>& OutItems);
	// Reads one item up to the ',' or ')' that ends it at the outer level (not consumed) or the
	// end of the text; OutItem is trimmed. Null on an unbalanced parenthesis or quote.
	static const TCHAR* ReadItem(const TCHAR* Text, FString& OutItem);
	// Reads a "quoted string" with \" \\ \n \t escapes starting at Text's first non-blank. Returns
	// the position after the closing quote, or null if Text holds no complete quoted string.
	static const TCHAR* ReadQuotedString(const TCHAR* Text, FString& OutString);
	// Whether nothing but whitespace remains.
	static bool IsAtEnd(const TCHAR* Text);
	static const TCHAR* SkipWhitespace(const TCHAR* Text);
};
