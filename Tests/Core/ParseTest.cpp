/*
 * Pins down how FParse reads keyed values, switches, words, tokens and lines out of a command
 * line, and how FCommandLine stores and rebuilds one. Table rows pair an input stream with the
 * expected result, and the loops print that input when a check fails. Command, Token and Line move
 * the caller's stream pointer, so in their tests a call starts where the last successful one
 * stopped, and reordering the calls changes the results. FCommandLine keeps process-wide state, so
 * the test that sets it resets it before and after.
 */
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
	// Returning std::string copies the converted bytes, so the result outlives the temporary
	// buffer behind TCHAR_TO_UTF8 and can be compared by content and printed by gtest.
	std::string Utf8(const FString& Text)
	{
		return TCHAR_TO_UTF8(*Text);
	}
}

TEST(ParseValue, ReadsKeyedValuesLikeTheEngine)
{
	struct FCase
	{
		const TCHAR* Stream;
		const TCHAR* Match;
		bool bFound;
		// Used only when bFound is true; on a miss the loop expects the sentinel text instead.
		const char* Value;
	};
	// A key counts only at the start of a word, so "ResX=" is not found in "-MyResX=800" or inside
	// another key's quoted value. An unquoted value ends at a space, comma or closing parenthesis:
	// "a,b" gives "a" and "(1)" gives "(1". Quotes around the value or around the whole switch
	// keep spaces and commas in it.
	const FCase Cases[] = {
		{TEXT("-ResX=800 -ResY=600"), TEXT("ResY="), true, "600"},
		{TEXT("-resx=800"), TEXT("ResX="), true, "800"},
		{TEXT("-MyResX=800"), TEXT("ResX="), false, ""},
		{TEXT("-Name=\"a b\" -Other=1"), TEXT("Name="), true, "a b"},
		{TEXT("-Name=\"a b\" -Other=1"), TEXT("Other="), true, "1"},
		{TEXT("\"-ExecCmds=stat fps, r.Foo 1\" -game"), TEXT("ExecCmds="), true, "stat fps, r.Foo 1"},
		{TEXT("\"ExecCmds=stat fps\""), TEXT("ExecCmds="), true, "stat fps"},
		{TEXT("-ExecCmds=\"-ResX=5\" -x"), TEXT("ResX="), false, ""},
		{TEXT("-List=a,b -X=(1)"), TEXT("List="), true, "a"},
		{TEXT("-List=a,b -X=(1)"), TEXT("X="), true, "(1"},
		{TEXT("-Key= spaced"), TEXT("Key="), true, "spaced"},
		{TEXT("-Key="), TEXT("Key="), true, ""},
		{TEXT("-A=1 -B=2"), TEXT("C="), false, ""},
		{TEXT("Map=Entry?Listen"), TEXT("map="), true, "Entry?Listen"},
	};
	for (const FCase& Case : Cases)
	{
		FString Value(TEXT("untouched"));
		const bool bFound = FParse::Value(Case.Stream, Case.Match, Value);
		EXPECT_EQ(bFound, Case.bFound) << Utf8(Case.Stream) << " / " << Utf8(Case.Match);
		// A miss must leave the output as it was, while a hit must overwrite it even when the
		// value is empty, as with "-Key=".
		EXPECT_EQ(Utf8(Value), Case.bFound ? Case.Value : "untouched") << Utf8(Case.Stream) << " / " << Utf8(Case.Match);
	}

	FString Whole;
	// With the last argument false, commas and parentheses no longer end the value, so it runs on
	// to the next space.
	EXPECT_TRUE(FParse::Value(TEXT("-List=a,b) -Next"), TEXT("List="), Whole, false));
	EXPECT_EQ(Utf8(Whole), "a,b)");
}

TEST(ParseValue, NumbersAndBoolsFailWithoutANumberAndLeaveTheOutputAlone)
{
	const TCHAR* Stream = TEXT("-Count=42 -Neg=-7 -Zero=0 -Word=abc -Scale=1.5 -Big=4000000000 -On=yes -Off=off -One=1");
	int32 Count = -1;
	EXPECT_TRUE(FParse::Value(Stream, TEXT("Count="), Count));
	EXPECT_EQ(Count, 42);
	EXPECT_TRUE(FParse::Value(Stream, TEXT("Neg="), Count));
	EXPECT_EQ(Count, -7);
	EXPECT_TRUE(FParse::Value(Stream, TEXT("Zero="), Count));
	EXPECT_EQ(Count, 0);
	Count = 5;
	// A value without digits is a failure, not a zero; the return value is what tells "abc" from
	// the genuine "-Zero=0" above.
	EXPECT_FALSE(FParse::Value(Stream, TEXT("Word="), Count));
	EXPECT_FALSE(FParse::Value(Stream, TEXT("Missing="), Count));
	EXPECT_EQ(Count, 5);

	// 4000000000 is above the int32 maximum of 2147483647, so this checks that the unsigned read
	// does not pass through a signed one.
	uint32 Big = 0;
	EXPECT_TRUE(FParse::Value(Stream, TEXT("Big="), Big));
	EXPECT_EQ(Big, 4000000000u);

	float Scale = 0.f;
	EXPECT_TRUE(FParse::Value(Stream, TEXT("Scale="), Scale));
	EXPECT_FLOAT_EQ(Scale, 1.5f);
	EXPECT_FALSE(FParse::Value(Stream, TEXT("Word="), Scale));
	EXPECT_FLOAT_EQ(Scale, 1.5f);

	// The first three flags start at the opposite of what is expected, so a call that returns true
	// without writing is caught. bUnset starts true to show that a missing key does not clear it.
	bool bOn = false;
	bool bOff = true;
	bool bOne = false;
	bool bUnset = true;
	EXPECT_TRUE(FParse::Value(Stream, TEXT("On="), bOn));
	EXPECT_TRUE(FParse::Bool(Stream, TEXT("Off="), bOff));
	EXPECT_TRUE(FParse::Value(Stream, TEXT("One="), bOne));
	EXPECT_FALSE(FParse::Value(Stream, TEXT("Unset="), bUnset));
	EXPECT_TRUE(bOn);
	EXPECT_FALSE(bOff);
	EXPECT_TRUE(bOne);
	EXPECT_TRUE(bUnset);
}

TEST(ParseParam, FindsWholeSwitchesOnly)
{
	struct FCase
	{
		const TCHAR* Stream;
		bool bFound;
	};
	// A switch needs a leading "-" or "/" at the start of a word and must end right after the
	// name, which rules out "-gamex" and "-game=1". Quotes may wrap the bare switch, but not a
	// switch with more text, and a switch inside another key's value does not count.
	const FCase Cases[] = {
		{TEXT("-game -PIE=2"), true},
		{TEXT("Tarnwick.uproject -GAME"), true},
		{TEXT("/game"), true},
		{TEXT("\"-game\""), true},
		{TEXT("-gamex"), false},
		{TEXT("-game=1"), false},
		{TEXT("mygame -x"), false},
		{TEXT("x-game"), false},
		{TEXT("-ExecCmds=\"a -game\""), false},
		{TEXT("-ExecCmds=\"-game\""), false},
		{TEXT("\"-game x\""), false},
		{TEXT(""), false},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FParse::Param(Case.Stream, TEXT("game")), Case.bFound) << Utf8(Case.Stream);
	}
}

TEST(ParseCommand, AdvancesPastAWholeWordAndLeavesTheStreamOnMismatch)
{
	const TCHAR* Stream = TEXT("  module   Load ImGui");
	// A mismatch may not even consume the leading spaces, so the caller can try one command name
	// after another on the same stream.
	EXPECT_FALSE(FParse::Command(&Stream, TEXT("Unload")));
	EXPECT_EQ(Utf8(Stream), "  module   Load ImGui");
	// Success skips the leading spaces, the word in either case, and the spaces after it, leaving
	// the stream on the next word.
	EXPECT_TRUE(FParse::Command(&Stream, TEXT("Module")));
	EXPECT_EQ(Utf8(Stream), "Load ImGui");
	EXPECT_TRUE(FParse::Command(&Stream, TEXT("LOAD")));
	EXPECT_EQ(Utf8(Stream), "ImGui");

	// Letters, underscores and dots carry a word on, so "Module" must not match the front of
	// these.
	for (const TCHAR* Longer : {TEXT("ModuleList"), TEXT("Module_X"), TEXT("Module.X")})
	{
		const TCHAR* Other = Longer;
		EXPECT_FALSE(FParse::Command(&Other, TEXT("Module"))) << Utf8(Longer);
		// Compares the addresses, not the text, to show that the cursor did not move.
		EXPECT_EQ(Other, Longer);
	}
}

TEST(ParseToken, SplitsOnWhitespaceKeepingQuotedParts)
{
	const TCHAR* Stream = TEXT("  one \"two three\" -Key=\"a b\"\t\"say \\\"hi\\\"\"  ");
	FString Token;
	EXPECT_TRUE(FParse::Token(Stream, Token, false));
	EXPECT_EQ(Utf8(Token), "one");
	EXPECT_TRUE(FParse::Token(Stream, Token, false));
	EXPECT_EQ(Utf8(Token), "two three");
	// Quotes that begin partway through a token stay in it but still protect the space, whereas a
	// token that is quoted as a whole loses its quotes.
	EXPECT_EQ(Utf8(FParse::Token(Stream, false)), "-Key=\"a b\"");
	// Passing true turns on backslash escapes, so \" inside the quotes becomes a plain quote and
	// does not end the token.
	EXPECT_TRUE(FParse::Token(Stream, Token, true));
	EXPECT_EQ(Utf8(Token), "say \"hi\"");
	// Only trailing spaces remain, which yields no token and clears the output rather than keeping
	// the last one.
	EXPECT_FALSE(FParse::Token(Stream, Token, false));
	EXPECT_TRUE(Token.IsEmpty());
}

TEST(ParseLine, ReadsLinesAndOptionallyPipeSeparatedCommands)
{
	const TCHAR* Stream = TEXT("first\r\nsecond|third\nlast");
	FString Line;
	ASSERT_TRUE(FParse::Line(&Stream, Line));
	EXPECT_EQ(Utf8(Line), "first");
	// By default a pipe ends a line just as a line break does; passing true, as below, makes it
	// ordinary text.
	ASSERT_TRUE(FParse::Line(&Stream, Line));
	EXPECT_EQ(Utf8(Line), "second");
	ASSERT_TRUE(FParse::Line(&Stream, Line, true));
	EXPECT_EQ(Utf8(Line), "third");
	ASSERT_TRUE(FParse::Line(&Stream, Line, true));
	EXPECT_EQ(Utf8(Line), "last");
	EXPECT_FALSE(FParse::Line(&Stream, Line));

	const TCHAR* Exact = TEXT("a|b");
	ASSERT_TRUE(FParse::Line(&Exact, Line, true));
	EXPECT_EQ(Utf8(Line), "a|b");
}

TEST(CommandLine, SetAppendAndOriginal)
{
	FCommandLine::Reset();
	EXPECT_FALSE(FCommandLine::IsInitialized());
	EXPECT_EQ(Utf8(FCommandLine::Get()), "");

	FCommandLine::Set(TEXT("Tarnwick.uproject -game"));
	// Append adds no separator of its own, hence the leading space. It changes only the current
	// line; GetOriginal still returns what Set stored.
	FCommandLine::Append(TEXT(" -ResX=640"));
	EXPECT_TRUE(FCommandLine::IsInitialized());
	EXPECT_EQ(Utf8(FCommandLine::Get()), "Tarnwick.uproject -game -ResX=640");
	EXPECT_EQ(Utf8(FCommandLine::GetOriginal()), "Tarnwick.uproject -game");
	int32 ResX = 0;
	EXPECT_TRUE(FParse::Value(FCommandLine::Get(), TEXT("ResX="), ResX));
	EXPECT_EQ(ResX, 640);
	FCommandLine::Reset();
}

TEST(CommandLine, BuildFromArgVQuotesArgumentsWithSpacesSoValuesParseBack)
{
	const ANSICHAR* ArgV[] = {"TarnwickEditor", "Tarnwick.uproject", "-game", "-ExecCmds=stat fps, quit", "two words",
		"-Caf\xc3\xa9"};
	const FString Built = FCommandLine::BuildFromArgV(nullptr, 6, ArgV, TEXT("-Frames=3"));
	// Entry 0, the program name, is left out. An argument with spaces is quoted after its "=" if
	// it has one, otherwise as a whole, so FParse::Value can read it back. The suffix goes last.
	EXPECT_EQ(Utf8(Built), "Tarnwick.uproject -game -ExecCmds=\"stat fps, quit\" \"two words\" -Caf\xc3\xa9 -Frames=3");

	FString ExecCmds;
	EXPECT_TRUE(FParse::Value(*Built, TEXT("ExecCmds="), ExecCmds));
	EXPECT_EQ(Utf8(ExecCmds), "stat fps, quit");
	EXPECT_TRUE(FParse::Param(*Built, TEXT("game")));
	// The two UTF-8 bytes c3 a9 must have become the single character U+00E9 for this to match.
	EXPECT_TRUE(FParse::Param(*Built, TEXT("caf\u00e9")));

	// A count of 2 takes in only entry 1 after the skipped program name; the prefix goes first and
	// a null suffix adds nothing.
	const FString Prefixed = FCommandLine::BuildFromArgV(TEXT("Game.uproject"), 2, ArgV, nullptr);
	EXPECT_EQ(Utf8(Prefixed), "Game.uproject Tarnwick.uproject");
}
