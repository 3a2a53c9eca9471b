// FString searches, substrings, splitting, editing and number conversions, plus FCString/FChar.
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "StringPrinters.h"

#include <gtest/gtest.h>

#include <cmath>

#include <limits>

namespace
{
	// Builds the expected arrays for the splitting tests from plain literals.
	TArray<FString> Strings(std::initializer_list<const TCHAR*> Items)
	{
		TArray<FString> Result;
		for (const TCHAR* Item : Items)
		{
			Result.Add(FString(Item));
		}
		return Result;
	}
}

TEST(FStringSearch, DefaultsIgnoreCaseAndHonourDirectionAndStart)
{
	const FString Text(TEXT("abcABCabc"));
	// The text is "abc" at 0, "ABC" at 3 and "abc" at 6. Ignoring case, the first match is at 0;
	// with case it is at 3.
	EXPECT_EQ(Text.Find(TEXT("ABC")), 0);
	EXPECT_EQ(Text.Find(TEXT("ABC"), ESearchCase::CaseSensitive), 3);
	EXPECT_EQ(Text.Find(TEXT("abc"), ESearchCase::IgnoreCase, ESearchDir::FromEnd), 6);
	// Starting at 1 passes over the match at 0, and the one at 3 differs in case, so 6 is next.
	EXPECT_EQ(Text.Find(TEXT("abc"), ESearchCase::CaseSensitive, ESearchDir::FromStart, 1), 6);
	// From the end, a match must end before the start position.
	EXPECT_EQ(Text.Find(TEXT("abc"), ESearchCase::IgnoreCase, ESearchDir::FromEnd, 8), 3);
	// The only candidate covers 0 to 2 and so ends at 3, past the start position.
	EXPECT_EQ(Text.Find(TEXT("abc"), ESearchCase::IgnoreCase, ESearchDir::FromEnd, 2), INDEX_NONE);
	EXPECT_EQ(Text.Find(TEXT("abcd")), INDEX_NONE);
	EXPECT_EQ(Text.Find(TEXT("c"), ESearchCase::CaseSensitive, ESearchDir::FromStart, 100), INDEX_NONE);

	EXPECT_TRUE(Text.Contains(TEXT("CAB")));
	EXPECT_FALSE(Text.Contains(TEXT("CAB"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Text.StartsWith(TEXT("ABCa")));
	EXPECT_FALSE(Text.StartsWith(TEXT("ABCa"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Text.EndsWith(TEXT("CABC")));
	// The suffix is longer than the text, so the check must not reach back before its first
	// character.
	EXPECT_FALSE(Text.EndsWith(TEXT("abcabcabcabc")));
	// An empty prefix or suffix counts as no match here, unlike in many string libraries.
	EXPECT_FALSE(Text.StartsWith(TEXT("")));
	EXPECT_FALSE(Text.EndsWith(TEXT("")));

	int32 Index = 0;
	// Character searches respect case: this finds the capital at 4, not the "b" at 1.
	EXPECT_TRUE(Text.FindChar(TEXT('B'), Index));
	EXPECT_EQ(Index, 4);
	EXPECT_TRUE(Text.FindLastChar(TEXT('a'), Index));
	EXPECT_EQ(Index, 6);
	EXPECT_FALSE(Text.FindChar(TEXT('z'), Index));
	// A miss overwrites the output with INDEX_NONE, so an earlier index doesn't survive.
	EXPECT_EQ(Index, INDEX_NONE);
}

TEST(FStringSubstrings, ClampToTheString)
{
	const FString Text(TEXT("Hello"));
	EXPECT_EQ(Text.Left(2), FString(TEXT("He")));
	// Counts beyond the length give the whole string, and negative ones give an empty string.
	EXPECT_EQ(Text.Left(99), Text);
	EXPECT_EQ(Text.Left(-1), FString());
	EXPECT_EQ(Text.Right(3), FString(TEXT("llo")));
	EXPECT_EQ(Text.Right(99), Text);
	EXPECT_EQ(Text.Mid(1, 3), FString(TEXT("ell")));
	EXPECT_EQ(Text.Mid(3), FString(TEXT("lo")));
	EXPECT_EQ(Text.Mid(9), FString());
	// The range covers positions -2 to 1; only 0 and 1 exist, so two characters come back, not
	// four.
	EXPECT_EQ(Text.Mid(-2, 4), FString(TEXT("He")));
	// LeftChop drops characters from the end and RightChop from the start, so each keeps the side
	// it is named after.
	EXPECT_EQ(Text.LeftChop(2), FString(TEXT("Hel")));
	EXPECT_EQ(Text.LeftChop(9), FString());
	EXPECT_EQ(Text.RightChop(2), FString(TEXT("llo")));
	EXPECT_EQ(Text.RightChop(9), FString());

	FString Edited = Text;
	Edited.MidInline(1, 2);
	EXPECT_EQ(Edited, FString(TEXT("el")));
}

TEST(FStringSplit, CutsAtFirstOrLastDelimiter)
{
	const FString Text(TEXT("Key=Value=More"));
	FString Left, Right;
	ASSERT_TRUE(Text.Split(TEXT("="), &Left, &Right));
	EXPECT_EQ(Left, FString(TEXT("Key")));
	EXPECT_EQ(Right, FString(TEXT("Value=More")));
	// FromEnd cuts at the last delimiter, so the extra "=" stays in the left half.
	ASSERT_TRUE(Text.Split(TEXT("="), &Left, &Right, ESearchCase::IgnoreCase, ESearchDir::FromEnd));
	EXPECT_EQ(Left, FString(TEXT("Key=Value")));
	EXPECT_EQ(Right, FString(TEXT("More")));

	// Null skips a half the caller doesn't want. The search ignores case by default, so "value"
	// finds "Value".
	ASSERT_TRUE(Text.Split(TEXT("value"), nullptr, &Right));
	EXPECT_EQ(Right, FString(TEXT("=More")));
	EXPECT_FALSE(Text.Split(TEXT("value"), nullptr, &Right, ESearchCase::CaseSensitive));

	Left = TEXT("untouched");
	// Without a delimiter the outputs are not written, so defaults set beforehand survive.
	EXPECT_FALSE(Text.Split(TEXT(";"), &Left, nullptr));
	EXPECT_EQ(Left, FString(TEXT("untouched")));

	// The output may be the string itself.
	FString InPlace(TEXT("a.b"));
	// Both halves have to be taken before either output is written, or storing "a" would destroy
	// the text that "b" comes from.
	ASSERT_TRUE(InPlace.Split(TEXT("."), &InPlace, &Right));
	EXPECT_EQ(InPlace, FString(TEXT("a")));
	EXPECT_EQ(Right, FString(TEXT("b")));
}

TEST(FStringParse, IntoArrayCullsEmptyPiecesOnRequest)
{
	TArray<FString> Pieces;
	// The pieces are "a", "", "b" and "", the last one from the trailing comma. Culling drops the
	// two empty ones; passing false keeps all four.
	EXPECT_EQ(FString(TEXT("a,,b,")).ParseIntoArray(Pieces, TEXT(",")), 2);
	EXPECT_EQ(Pieces, Strings({TEXT("a"), TEXT("b")}));

	EXPECT_EQ(FString(TEXT("a,,b,")).ParseIntoArray(Pieces, TEXT(","), false), 4);
	EXPECT_EQ(Pieces, Strings({TEXT("a"), TEXT(""), TEXT("b"), TEXT("")}));

	EXPECT_EQ(FString(TEXT("one::two::three")).ParseIntoArray(Pieces, TEXT("::")), 3);
	EXPECT_EQ(Pieces, Strings({TEXT("one"), TEXT("two"), TEXT("three")}));

	// Delimiters are case-sensitive; the previous contents are replaced.
	EXPECT_EQ(FString(TEXT("aXbxc")).ParseIntoArray(Pieces, TEXT("x")), 2);
	EXPECT_EQ(Pieces, Strings({TEXT("aXb"), TEXT("c")}));

	// An empty string gives no pieces even without culling, not one empty piece.
	EXPECT_EQ(FString().ParseIntoArray(Pieces, TEXT(","), false), 0);
	// An empty delimiter can't cut anything, so the whole string is one piece.
	EXPECT_EQ(FString(TEXT("whole")).ParseIntoArray(Pieces, TEXT("")), 1);
}

TEST(FStringParse, WhitespaceAndLines)
{
	TArray<FString> Pieces;
	EXPECT_EQ(FString(TEXT("  Module  Load\tImGui \n")).ParseIntoArrayWS(Pieces), 3);
	EXPECT_EQ(Pieces, Strings({TEXT("Module"), TEXT("Load"), TEXT("ImGui")}));

	// The extra delimiter works alongside whitespace, not in its place.
	EXPECT_EQ(FString(TEXT("a b,c")).ParseIntoArrayWS(Pieces, TEXT(",")), 3);
	EXPECT_EQ(Pieces, Strings({TEXT("a"), TEXT("b"), TEXT("c")}));

	// "\r\n" counts as one line break, and a lone "\r" or "\n" as one each, so the only empty line
	// comes from "\n\n".
	EXPECT_EQ(FString(TEXT("l1\r\nl2\rl3\n\nl4")).ParseIntoArrayLines(Pieces, false), 5);
	EXPECT_EQ(Pieces, Strings({TEXT("l1"), TEXT("l2"), TEXT("l3"), TEXT(""), TEXT("l4")}));

	EXPECT_EQ(FString::Join(Strings({TEXT("a"), TEXT("b"), TEXT("c")}), TEXT(", ")), FString(TEXT("a, b, c")));
	EXPECT_EQ(FString::Join(TArray<FString>(), TEXT(", ")), FString());
}

TEST(FStringEditing, TrimCaseReplaceAndPaths)
{
	// Only the ends are trimmed; the space between "x" and "y" stays.
	EXPECT_EQ(FString(TEXT(" \t x y \r\n")).TrimStartAndEnd(), FString(TEXT("x y")));
	EXPECT_EQ(FString(TEXT("  x ")).TrimStart(), FString(TEXT("x ")));
	EXPECT_EQ(FString(TEXT("  x ")).TrimEnd(), FString(TEXT("  x")));
	EXPECT_EQ(FString(TEXT("   ")).TrimStartAndEnd(), FString());

	// Case mapping reaches beyond ASCII: U+00E9 and U+00C9 are the two cases of one letter.
	EXPECT_EQ(FString(TEXT("MiXed \u00e9")).ToUpper(), FString(TEXT("MIXED \u00c9")));
	EXPECT_EQ(FString(TEXT("MiXed \u00c9")).ToLower(), FString(TEXT("mixed \u00e9")));

	EXPECT_EQ(FString(TEXT("a.b.A")).Replace(TEXT("a"), TEXT("xy")), FString(TEXT("xy.b.xy")));
	EXPECT_EQ(FString(TEXT("a.b.A")).Replace(TEXT("a"), TEXT("xy"), ESearchCase::CaseSensitive), FString(TEXT("xy.b.A")));
	// The first two letters become "a" and the scan continues after them, so the result is not
	// searched again; otherwise it would shrink to "a".
	EXPECT_EQ(FString(TEXT("aaa")).Replace(TEXT("aa"), TEXT("a")), FString(TEXT("aa")));
	// An empty search text matches nothing, which also avoids an endless loop of insertions.
	EXPECT_EQ(FString(TEXT("abc")).Replace(TEXT(""), TEXT("x")), FString(TEXT("abc")));
	FString Counted(TEXT("x-x-x"));
	EXPECT_EQ(Counted.ReplaceInline(TEXT("-"), TEXT("")), 2);
	EXPECT_EQ(Counted, FString(TEXT("xxx")));

	FString Edited(TEXT("Prefix.Name.Suffix"));
	EXPECT_TRUE(Edited.RemoveFromStart(TEXT("prefix.")));
	// The prefix is already gone, so a second call reports false and changes nothing.
	EXPECT_FALSE(Edited.RemoveFromStart(TEXT("prefix.")));
	EXPECT_TRUE(Edited.RemoveFromEnd(TEXT(".Suffix")));
	EXPECT_EQ(Edited, FString(TEXT("Name")));
	// "Name" becomes "_Name"; index 99 is clamped to the end, giving "_Name!"; removing two
	// characters at 1 takes out "Na" and leaves "_me!".
	Edited.InsertAt(0, TEXT('_'));
	Edited.InsertAt(99, FString(TEXT("!")));
	Edited.RemoveAt(1, 2);
	EXPECT_EQ(Edited, FString(TEXT("_me!")));

	EXPECT_EQ(FString(TEXT("Saved")) / TEXT("Logs"), FString(TEXT("Saved/Logs")));
	EXPECT_EQ(FString(TEXT("Saved/")) / TEXT("Logs"), FString(TEXT("Saved/Logs")));
	EXPECT_EQ(FString(TEXT("Saved")) / TEXT("/Logs"), FString(TEXT("Saved/Logs")));
	// An empty left side adds no slash, as that would turn a relative path into an absolute one.
	EXPECT_EQ(FString() / TEXT("Logs"), FString(TEXT("Logs")));

	FString Concat = FString(TEXT("a")) + TEXT("b") + FString(TEXT("c"));
	Concat += TEXT('d');
	// The count of 2 takes only "fg" from the literal.
	Concat.AppendChar(TEXT('e')).Append(TEXT("fgh"), 2);
	EXPECT_EQ(TEXT("<") + Concat, FString(TEXT("<abcdefg")));
	EXPECT_EQ(FString(TEXT("abc")).Reverse(), FString(TEXT("cba")));
	// The argument is the total width, not the number of spaces added.
	EXPECT_EQ(FString(TEXT("ab")).LeftPad(4), FString(TEXT("  ab")));
}

TEST(FStringEditing, ResetKeepsCapacityAndEmptyReleasesIt)
{
	FString Text = FString::ChrN(500, TEXT('x'));
	// Kept only to compare addresses; it must not be read once Empty has released the block.
	const TCHAR* Before = *Text;
	Text.Reset();
	EXPECT_TRUE(Text.IsEmpty());
	// Refilling up to the old size reuses the same block.
	const FString Refill = FString::ChrN(400, TEXT('z'));
	Text.Append(Refill);
	EXPECT_EQ(*Text, Before);
	Text.Empty();
	EXPECT_TRUE(Text.IsEmpty());
	// An empty string still dereferences to a terminator rather than null, so it can go to code
	// that expects a C string.
	EXPECT_EQ(**Text, u'\0');
}

TEST(FStringNumbers, FromIntSanitizeFloatAndIsNumeric)
{
	EXPECT_EQ(FString::FromInt(-123), FString(TEXT("-123")));
	// The lowest int32 has no positive counterpart, so a conversion that negates first would
	// overflow here.
	EXPECT_EQ(FString::FromInt(std::numeric_limits<int32>::min()), FString(TEXT("-2147483648")));

	EXPECT_EQ(FString::SanitizeFloat(1.0), FString(TEXT("1.0")));
	EXPECT_EQ(FString::SanitizeFloat(0.25f), FString(TEXT("0.25")));
	EXPECT_EQ(FString::SanitizeFloat(-3.5), FString(TEXT("-3.5")));
	// At most six digits follow the point, and zeros at the end are dropped down to the minimum,
	// which is one by default.
	EXPECT_EQ(FString::SanitizeFloat(1.0 / 3.0), FString(TEXT("0.333333")));
	// The second argument is the least number of decimals: 0 drops the point altogether, and 3
	// pads 2.5 to "2.500".
	EXPECT_EQ(FString::SanitizeFloat(2.0, 0), FString(TEXT("2")));
	EXPECT_EQ(FString::SanitizeFloat(2.5, 3), FString(TEXT("2.500")));
	// Negative zero loses its sign.
	EXPECT_EQ(FString::SanitizeFloat(-0.0), FString(TEXT("0.0")));

	struct FNumericCase
	{
		const TCHAR* Text;
		bool bNumeric;
	};
	// Accepted are an optional sign, digits and at most one point, with at least one digit. Spaces
	// are not skipped, unlike in the Lex functions below.
	const FNumericCase Cases[] = {
		{TEXT("123"), true}, {TEXT("-1.5"), true}, {TEXT("+7"), true}, {TEXT(".5"), true},
		{TEXT(""), false}, {TEXT("-"), false}, {TEXT("1.2.3"), false}, {TEXT("12a"), false}, {TEXT(" 1"), false},
	};
	for (const FNumericCase& Case : Cases)
	{
		EXPECT_EQ(FString(Case.Text).IsNumeric(), Case.bNumeric) << TCHAR_TO_UTF8(Case.Text);
	}
}

TEST(FStringNumbers, LexConversions)
{
	EXPECT_EQ(LexToString(42), FString(TEXT("42")));
	EXPECT_EQ(LexToString(1.5f), FString(TEXT("1.5")));
	EXPECT_EQ(LexToString(true), FString(TEXT("true")));
	// This value is above the int64 maximum of about 9.22e18, so it would come out negative if
	// handled as signed.
	EXPECT_EQ(LexToString(uint64(18000000000000000000ULL)), FString(TEXT("18000000000000000000")));

	int32 Int = -1;
	// LexFromString is lenient: it skips leading spaces and stops at the first character that
	// doesn't fit. With no number at all it writes 0 instead of keeping the old value.
	LexFromString(Int, TEXT("  17xyz"));
	EXPECT_EQ(Int, 17);
	LexFromString(Int, TEXT("nonsense"));
	EXPECT_EQ(Int, 0);
	float Float = 0.0f;
	LexFromString(Float, TEXT("2.25"));
	EXPECT_FLOAT_EQ(Float, 2.25f);
	bool bValue = false;
	LexFromString(bValue, TEXT("True"));
	EXPECT_TRUE(bValue);
	LexFromString(bValue, TEXT("off"));
	EXPECT_FALSE(bValue);
	LexFromString(bValue, TEXT("1"));
	EXPECT_TRUE(bValue);

	// LexTryParseString is strict: spaces around the number are fine, but the rest must be one
	// complete number, so "12abc" and "1.0f" fail.
	EXPECT_TRUE(LexTryParseString(Int, TEXT(" -12 ")));
	EXPECT_EQ(Int, -12);
	EXPECT_FALSE(LexTryParseString(Int, TEXT("12abc")));
	EXPECT_FALSE(LexTryParseString(Int, TEXT("")));
	// Well formed, but larger than an int32 can hold.
	EXPECT_FALSE(LexTryParseString(Int, TEXT("99999999999")));
	EXPECT_TRUE(LexTryParseString(Float, TEXT("1e3")));
	EXPECT_FLOAT_EQ(Float, 1000.0f);
	EXPECT_FALSE(LexTryParseString(Float, TEXT("1.0f")));
	EXPECT_TRUE(LexTryParseString(bValue, TEXT("YES")));
	EXPECT_TRUE(bValue);
	EXPECT_FALSE(LexTryParseString(bValue, TEXT("maybe")));
}

// A number is refused when the type it is read into cannot hold it, rather than saturated,
// narrowed to infinity or flushed to zero.
TEST(LexTryParseString, RefusesNumbersOutsideTheRangeOfTheirType)
{
	// Each flag says whether that type accepts the text. 1e39 is above the float maximum of about
	// 3.4e38 but fits a double, and 1e-50 is too small for a float. Twenty nines exceed an int64,
	// yet both floating types take them, rounded to the nearest value they have.
	const struct
	{
		const TCHAR* Text;
		bool bFloat;
		bool bDouble;
		bool bInt64;
	} Cases[] = {
		{TEXT("nan"), false, false, false},
		{TEXT("inf"), false, false, false},
		{TEXT("-infinity"), false, false, false},
		{TEXT("1e39"), false, true, false},
		{TEXT("-1e39"), false, true, false},
		{TEXT("1e-50"), false, true, false},
		{TEXT("1e999"), false, false, false},
		{TEXT("3.4e38"), true, true, false},
		{TEXT("0"), true, true, true},
		{TEXT("99999999999999999999"), true, true, false},
		{TEXT("-9223372036854775808"), true, true, true},
	};
	for (const auto& Case : Cases)
	{
		float Float = 7.0f;
		double Double = 7.0;
		int64 Int64 = 7;
		EXPECT_EQ(LexTryParseString(Float, Case.Text), Case.bFloat) << TCHAR_TO_UTF8(Case.Text);
		EXPECT_EQ(LexTryParseString(Double, Case.Text), Case.bDouble) << TCHAR_TO_UTF8(Case.Text);
		EXPECT_EQ(LexTryParseString(Int64, Case.Text), Case.bInt64) << TCHAR_TO_UTF8(Case.Text);
		// Whether or not the text was accepted, the outputs must not end up infinite or NaN.
		EXPECT_TRUE(std::isfinite(Float) && std::isfinite(Double));
	}
}

TEST(FCString, ComparesSearchesAndParses)
{
	EXPECT_EQ(FCString::Strlen(TEXT("four")), 4);
	// Null counts as an empty string.
	EXPECT_EQ(FCString::Strlen(nullptr), 0);
	EXPECT_LT(FCString::Strcmp(TEXT("abc"), TEXT("abd")), 0);
	EXPECT_GT(FCString::Strcmp(TEXT("abc"), TEXT("ab")), 0);
	EXPECT_NE(FCString::Strcmp(TEXT("abc"), TEXT("ABC")), 0);
	EXPECT_EQ(FCString::Stricmp(TEXT("abc"), TEXT("ABC")), 0);
	// The limit of 3 stops the comparison before the differing fourth character; the limit of 4
	// further down reaches it.
	EXPECT_EQ(FCString::Strncmp(TEXT("abcX"), TEXT("abcY"), 3), 0);
	EXPECT_EQ(FCString::Strnicmp(TEXT("ABCx"), TEXT("abcy"), 3), 0);
	EXPECT_NE(FCString::Strnicmp(TEXT("ABCx"), TEXT("abcy"), 4), 0);

	const TCHAR* Haystack = TEXT("one Two three");
	// Searches return a pointer into the text they were given, so results are checked as offsets
	// from Haystack.
	EXPECT_EQ(FCString::Strstr(Haystack, TEXT("Two")), Haystack + 4);
	EXPECT_EQ(FCString::Strstr(Haystack, TEXT("two")), nullptr);
	EXPECT_EQ(FCString::Stristr(Haystack, TEXT("TWO")), Haystack + 4);
	EXPECT_EQ(FCString::Strchr(Haystack, TEXT('e')), Haystack + 2);
	EXPECT_EQ(FCString::Strrchr(Haystack, TEXT('e')), Haystack + 12);

	EXPECT_EQ(FCString::Atoi(TEXT(" -42abc")), -42);
	EXPECT_EQ(FCString::Atoi(TEXT("abc")), 0);
	EXPECT_EQ(FCString::Atoi64(TEXT("9000000000")), 9000000000LL);
	EXPECT_FLOAT_EQ(FCString::Atof(TEXT("3.5e1")), 35.0f);
	TCHAR* End = nullptr;
	const TCHAR* Hex = TEXT("0x1F rest");
	EXPECT_EQ(FCString::Strtoi(Hex, &End, 16), 31);
	// End is set just past the last character used; here the "0x" prefix and both digits are
	// consumed.
	EXPECT_EQ(End, Hex + 4);
	// Base 0 picks the base from the prefix, and a null end pointer is allowed.
	EXPECT_EQ(FCString::Strtoi(TEXT("0x10"), nullptr, 0), 16);
	// A non-ASCII character ends a number rather than being misread.
	EXPECT_EQ(FCString::Atoi(TEXT("12\u0663")), 12);

	TCHAR Buffer[4];
	// The size includes the terminator, so a buffer of 4 receives three characters and a zero.
	FCString::Strncpy(Buffer, TEXT("abcdef"), 4);
	EXPECT_EQ(FString(Buffer), FString(TEXT("abc")));
}

TEST(FChar, ClassifiesAndMapsCase)
{
	EXPECT_TRUE(FChar::IsDigit(TEXT('7')));
	EXPECT_FALSE(FChar::IsDigit(TEXT('a')));
	EXPECT_TRUE(FChar::IsAlpha(TEXT('Q')));
	EXPECT_TRUE(FChar::IsAlpha(TEXT('\u00e9')));
	EXPECT_FALSE(FChar::IsAlpha(TEXT('_')));
	for (TCHAR Space : {TEXT(' '), TEXT('\t'), TEXT('\n'), TEXT('\r'), TEXT('\u00a0'), TEXT('\u3000')})
	{
		// The cast prints the character code, since a blank would be invisible in the failure
		// message.
		EXPECT_TRUE(FChar::IsWhitespace(Space)) << int(Space);
	}
	EXPECT_FALSE(FChar::IsWhitespace(TEXT('x')));
	EXPECT_EQ(FChar::ToUpper(TEXT('a')), TEXT('A'));
	EXPECT_EQ(FChar::ToUpper(TEXT('\u00e9')), TEXT('\u00c9'));
	// U+00F7 is the division sign. It sits among the lower-case Latin-1 letters, so shifting by
	// the usual 0x20 would wrongly turn it into U+00D7, the multiplication sign.
	EXPECT_EQ(FChar::ToUpper(TEXT('\u00f7')), TEXT('\u00f7'));
	EXPECT_EQ(FChar::ToLower(TEXT('Z')), TEXT('z'));
	EXPECT_EQ(FChar::ToLower(TEXT('1')), TEXT('1'));
	// 8-bit strings may be UTF-8: their case mapping never touches bytes above ASCII.
	EXPECT_EQ(FCharAnsi::ToUpper('\xe9'), '\xe9');
	EXPECT_EQ(FCharAnsi::ToUpper('q'), 'Q');
}
