#include "Misc/Parse.h"

#include "Misc/CString.h"
#include "Misc/Char.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace
{
	// A match may start where a word does not continue: after a non-alphanumeric or at the start.
	bool IsWordStart(const TCHAR* Stream, const TCHAR* At)
	{
		return At == Stream || !FChar::IsAlnum(At[-1]);
	}

	// A quote that opens a whole argument ("-Key=a b"), as opposed to one opening a value (-Key="a b").
	bool OpensArgument(const TCHAR* Stream, const TCHAR* Quote)
	{
		return Quote && (Quote == Stream || FChar::IsWhitespace(Quote[-1]));
	}

	// Finds Match outside quoted text. Inside quotes it only counts at the start of a quoted
	// argument ("Key=..." or "-Key=..."), so values such as -ExecCmds="-Key=1" stay values.
	// bOutInQuotes says whether the match sits inside such a quoted argument.
	const TCHAR* FindMatch(const TCHAR* Stream, const TCHAR* Match, bool& bOutInQuotes)
	{
		bOutInQuotes = false;
		if (!Stream || !Match || !*Match)
		{
			return nullptr;
		}
		const int32 MatchLen = FCString::Strlen(Match);
		const TCHAR* OpeningQuote = nullptr;
		for (const TCHAR* At = Stream; *At; ++At)
		{
			if (*At == TEXT('"'))
			{
				OpeningQuote = OpeningQuote ? nullptr : At;
				continue;
			}
			const bool bAtQuotedArgument = OpensArgument(Stream, OpeningQuote)
				&& (At == OpeningQuote + 1 || (At == OpeningQuote + 2 && (At[-1] == TEXT('-') || At[-1] == TEXT('/'))));
			if ((!OpeningQuote || bAtQuotedArgument) && IsWordStart(Stream, At) && FCString::Strnicmp(At, Match, MatchLen) == 0)
			{
				bOutInQuotes = OpeningQuote != nullptr;
				return At;
			}
		}
		return nullptr;
	}

	// The text of a number value, narrowed for the C library's parsers.
	bool NumberText(const TCHAR* Stream, const TCHAR* Match, std::string& OutText)
	{
		FString Text;
		if (!FParse::Value(Stream, Match, Text))
		{
			return false;
		}
		OutText.clear();
		for (TCHAR Char : Text)
		{
			OutText.push_back(Char < 128 ? char(Char) : '?');
		}
		return !OutText.empty();
	}

	template<typename IntType>
	bool ParseInteger(const TCHAR* Stream, const TCHAR* Match, IntType& OutValue)
	{
		std::string Text;
		if (!NumberText(Stream, Match, Text))
		{
			return false;
		}
		char* End = nullptr;
		errno = 0;
		const long long Parsed = std::strtoll(Text.c_str(), &End, 10);
		if (End == Text.c_str())
		{
			return false;
		}
		OutValue = static_cast<IntType>(Parsed);
		return true;
	}

	template<typename FloatType>
	bool ParseFloat(const TCHAR* Stream, const TCHAR* Match, FloatType& OutValue)
	{
		std::string Text;
		if (!NumberText(Stream, Match, Text))
		{
			return false;
		}
		char* End = nullptr;
		const double Parsed = std::strtod(Text.c_str(), &End);
		if (End == Text.c_str())
		{
			return false;
		}
		OutValue = static_cast<FloatType>(Parsed);
		return true;
	}

	void SkipBlanks(const TCHAR*& Stream)
	{
		while (*Stream == TEXT(' ') || *Stream == TEXT('\t'))
		{
			++Stream;
		}
	}
}

const TCHAR* FParse::Find(const TCHAR* Stream, const TCHAR* Match)
{
	bool bInQuotes = false;
	const TCHAR* Found = FindMatch(Stream, Match, bInQuotes);
	return Found ? Found + FCString::Strlen(Match) : nullptr;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, FString& OutValue, bool bShouldStopOnSeparator)
{
	bool bInQuotes = false;
	const TCHAR* Found = FindMatch(Stream, Match, bInQuotes);
	if (!Found)
	{
		return false;
	}
	const TCHAR* Start = Found + FCString::Strlen(Match);
	const TCHAR* End = Start;
	if (!bInQuotes && *Start == TEXT('"'))
	{
		// -Key="a b"
		End = ++Start;
		bInQuotes = true;
	}
	if (bInQuotes)
	{
		// The value runs to the closing quote ("-Key=a b" or -Key="a b").
		while (*End && *End != TEXT('"'))
		{
			++End;
		}
	}
	else
	{
		while (FChar::IsWhitespace(*Start))
		{
			++Start;
		}
		End = Start;
		while (*End && !FChar::IsWhitespace(*End) && !(bShouldStopOnSeparator && (*End == TEXT(',') || *End == TEXT(')'))))
		{
			++End;
		}
	}
	OutValue = FString(int32(End - Start), Start);
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, int32& OutValue)
{
	return ParseInteger(Stream, Match, OutValue);
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, uint32& OutValue)
{
	return ParseInteger(Stream, Match, OutValue);
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, int64& OutValue)
{
	return ParseInteger(Stream, Match, OutValue);
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, float& OutValue)
{
	return ParseFloat(Stream, Match, OutValue);
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, double& OutValue)
{
	return ParseFloat(Stream, Match, OutValue);
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, bool& OnOff)
{
	FString Text;
	if (!Value(Stream, Match, Text))
	{
		return false;
	}
	OnOff = FCString::ToBool(*Text);
	return true;
}

bool FParse::Param(const TCHAR* Stream, const TCHAR* InParam)
{
	if (!Stream || !InParam || !*InParam)
	{
		return false;
	}
	const int32 ParamLen = FCString::Strlen(InParam);
	const TCHAR* OpeningQuote = nullptr;
	for (const TCHAR* At = Stream; *At; ++At)
	{
		if (*At == TEXT('"'))
		{
			OpeningQuote = OpeningQuote ? nullptr : At;
			continue;
		}
		// -Param or /Param as a whole argument: after whitespace, at the stream's start, or
		// right inside a quote that opens an argument ("-Param").
		const bool bSwitch = At > Stream && (At[-1] == TEXT('-') || At[-1] == TEXT('/'));
		if (!bSwitch || FCString::Strnicmp(At, InParam, ParamLen) != 0)
		{
			continue;
		}
		const bool bQuotedArgument = OpeningQuote == At - 2 && OpensArgument(Stream, OpeningQuote);
		const bool bArgumentStart = !OpeningQuote && (At - 1 == Stream || FChar::IsWhitespace(At[-2]));
		const TCHAR Next = At[ParamLen];
		const bool bArgumentEnd = Next == 0 || (!OpeningQuote && FChar::IsWhitespace(Next)) || (bQuotedArgument && Next == TEXT('"'));
		if ((bQuotedArgument || bArgumentStart) && bArgumentEnd)
		{
			return true;
		}
	}
	return false;
}

bool FParse::Command(const TCHAR** Stream, const TCHAR* Match, bool bParseMightTriggerExecution)
{
	if (!Stream || !*Stream || !Match)
	{
		return false;
	}
	const TCHAR* At = *Stream;
	SkipBlanks(At);
	const int32 MatchLen = FCString::Strlen(Match);
	if (FCString::Strnicmp(At, Match, MatchLen) != 0)
	{
		return false;
	}
	// The word must end where Match does: "Module" is no match for "ModuleList" or "r.Foo".
	const TCHAR Next = At[MatchLen];
	if (FChar::IsAlnum(Next) || Next == TEXT('_') || Next == TEXT('.'))
	{
		return false;
	}
	At += MatchLen;
	SkipBlanks(At);
	*Stream = At;
	return true;
}

bool FParse::Token(const TCHAR*& Stream, FString& Arg, bool UseEscape)
{
	Arg.Reset();
	if (!Stream)
	{
		return false;
	}
	while (FChar::IsWhitespace(*Stream))
	{
		++Stream;
	}
	if (*Stream == TEXT('"'))
	{
		// A quoted token loses its quotes.
		++Stream;
		while (*Stream && *Stream != TEXT('"'))
		{
			if (UseEscape && *Stream == TEXT('\\') && Stream[1])
			{
				++Stream;
			}
			Arg.AppendChar(*Stream++);
		}
		if (*Stream == TEXT('"'))
		{
			++Stream;
		}
	}
	else
	{
		// An unquoted token ends at whitespace outside quotes, so -Key="a b" stays one token with
		// its quotes.
		bool bInQuotes = false;
		while (*Stream && (bInQuotes || !FChar::IsWhitespace(*Stream)))
		{
			if (UseEscape && bInQuotes && *Stream == TEXT('\\') && Stream[1])
			{
				Arg.AppendChar(*Stream++);
			}
			else if (*Stream == TEXT('"'))
			{
				bInQuotes = !bInQuotes;
			}
			Arg.AppendChar(*Stream++);
		}
	}
	return !Arg.IsEmpty();
}

FString FParse::Token(const TCHAR*& Stream, bool UseEscape)
{
	FString Arg;
	Token(Stream, Arg, UseEscape);
	return Arg;
}

bool FParse::Line(const TCHAR** Stream, FString& Result, bool bExact)
{
	Result.Reset();
	if (!Stream || !*Stream || !**Stream)
	{
		return false;
	}
	const TCHAR* At = *Stream;
	while (*At && *At != TEXT('\n') && *At != TEXT('\r') && (bExact || *At != TEXT('|')))
	{
		Result.AppendChar(*At++);
	}
	if (*At == TEXT('\r') && At[1] == TEXT('\n'))
	{
		At += 2;
	}
	else if (*At)
	{
		++At;
	}
	*Stream = At;
	return true;
}
