/*
 * Exercises the string type through its public operations: reading, comparing, hashing, ordering,
 * printf-style formatting and conversion to and from UTF-8 and ANSI. Values are built from
 * literals in place, so the tests share no state and can run in any order. Failed comparisons of
 * strings are shown through the PrintTo overload in StringPrinters.h. Expected characters beyond
 * ASCII are written as escapes, which keeps them independent of the encoding of the source.
 */
#include "Containers/UnrealString.h"
#include "StringPrinters.h"

#include <gtest/gtest.h>

#include <string>

TEST(FString, EmptyStringGivesAnEmptyTerminatedPointer)
{
	const FString Empty;
	// An ASSERT rather than an EXPECT, because the next line dereferences this pointer and must
	// not run if it is null.
	ASSERT_NE(*Empty, nullptr);
	EXPECT_EQ(**Empty, u'\0');
	EXPECT_TRUE(Empty.IsEmpty());
	// The cast gives the null a TCHAR pointer type so that it selects that constructor; a null
	// source counts as an empty string.
	EXPECT_EQ(FString(static_cast<const TCHAR*>(nullptr)).Len(), 0);
}

TEST(FStringDeathTest, IndexOutOfRangeIsFatalAndNamesTheIndex)
{
	const FString Short(TEXT("abc"));
	// Index 3 is one past the last character, where the terminator sits, and operator[] rejects it
	// too. The pattern is a regular expression, so its parentheses need escaping.
	EXPECT_DEATH((void)Short[3], "index 3 out of bounds \\(Len 3\\)");
	EXPECT_DEATH((void)Short[-1], "index -1 out of bounds");
}

TEST(FString, EqualityIsCaseSensitiveUnlessAskedOtherwise)
{
	const FString Lower(TEXT("hello"));
	const FString Mixed(TEXT("HeLLo"));
	EXPECT_FALSE(Lower == Mixed);
	EXPECT_TRUE(Lower != Mixed);
	EXPECT_FALSE(Lower.Equals(Mixed));
	EXPECT_TRUE(Lower.Equals(Mixed, ESearchCase::IgnoreCase));
	// "hell" is a prefix of "hello", so this fails if the comparison stops at the end of the
	// shorter string.
	EXPECT_FALSE(Lower.Equals(TEXT("hell"), ESearchCase::IgnoreCase));
	EXPECT_TRUE(Lower == TEXT("hello"));
	EXPECT_TRUE(TEXT("hello") == Lower);
	// Case folding has to reach beyond ASCII: U+00E9 and U+00C9 are the two cases of one letter.
	EXPECT_EQ(FString(TEXT("\u00e9t\u00e9")).Equals(TEXT("\u00c9T\u00c9"), ESearchCase::IgnoreCase), true);
	EXPECT_LT(FString(TEXT("apple")).Compare(TEXT("banana")), 0);
	EXPECT_EQ(FString(TEXT("Apple")).Compare(TEXT("aPPLE"), ESearchCase::IgnoreCase), 0);
	EXPECT_NE(FString(TEXT("Apple")).Compare(TEXT("aPPLE")), 0);
}

TEST(FString, HashAgreesWithCaseInsensitiveEquality)
{
	// Strings that are equal when case is ignored must hash alike, or a hashed lookup that ignores
	// case would search the wrong bucket. The operator== above still tells such strings apart.
	EXPECT_EQ(GetTypeHash(FString(TEXT("ImGui.Input"))), GetTypeHash(FString(TEXT("imgui.INPUT"))));
	EXPECT_NE(GetTypeHash(FString(TEXT("ab"))), GetTypeHash(FString(TEXT("ba"))));
	EXPECT_NE(GetTypeHash(FString(TEXT("a"))), GetTypeHash(FString(TEXT("a "))));
}

TEST(FString, OrderingIgnoresCase)
{
	EXPECT_TRUE(FString(TEXT("apple")) < FString(TEXT("Banana")));
	EXPECT_TRUE(FString(TEXT("Apple")) < FString(TEXT("banana")));
	// Neither string is less than the other, so a sort or ordered lookup based on operator< treats
	// them as equivalent although operator== does not.
	EXPECT_FALSE(FString(TEXT("ABC")) < FString(TEXT("abc")));
	EXPECT_FALSE(FString(TEXT("abc")) < FString(TEXT("ABC")));
}

// One row of the formatting table. Actual is already formatted when the row is built, so the loop
// only compares.
struct FPrintfCase
{
	const char* Name;
	FString Actual;
	const TCHAR* Expected;
};

TEST(FStringPrintf, FollowsEngineConversions)
{
	const FString Name(TEXT("World"));
	// %s reads TCHARs while %hs reads UTF-8 chars, so the bytes C3 A9 become the single character
	// U+00E9. The %u and %llu values exceed the signed maximum of their width and would turn
	// negative if read as signed. In the %.*f row 2.25 is exact in binary, so it is a true tie and
	// rounds to the even digit, giving 2.2.
	const FPrintfCase Cases[] = {
		{"plain", FString::Printf(TEXT("no conversions")), TEXT("no conversions")},
		{"%s takes TCHAR", FString::Printf(TEXT("Hello %s!"), *Name), TEXT("Hello World!")},
		{"%s null", FString::Printf(TEXT("[%s]"), static_cast<const TCHAR*>(nullptr)), TEXT("[(null)]")},
		{"%s width", FString::Printf(TEXT("[%8s]"), TEXT("ab")), TEXT("[      ab]")},
		{"%s left", FString::Printf(TEXT("[%-5s]"), TEXT("ab")), TEXT("[ab   ]")},
		{"%s precision", FString::Printf(TEXT("[%.3s]"), TEXT("abcdef")), TEXT("[abc]")},
		{"%hs utf8", FString::Printf(TEXT("%hs"), "caf\xc3\xa9"), TEXT("caf\u00e9")},
		{"%d", FString::Printf(TEXT("%d"), -42), TEXT("-42")},
		{"%i", FString::Printf(TEXT("%i"), 7), TEXT("7")},
		{"%u", FString::Printf(TEXT("%u"), 4000000000u), TEXT("4000000000")},
		{"%x", FString::Printf(TEXT("%x"), 255), TEXT("ff")},
		{"%X", FString::Printf(TEXT("%X"), 0xBEEF), TEXT("BEEF")},
		{"%08X", FString::Printf(TEXT("%08X"), 0xBEEF), TEXT("0000BEEF")},
		{"%5d", FString::Printf(TEXT("[%5d]"), 42), TEXT("[   42]")},
		{"%-5d", FString::Printf(TEXT("[%-5d]"), 42), TEXT("[42   ]")},
		{"%+d", FString::Printf(TEXT("%+d"), 5), TEXT("+5")},
		{"%03d", FString::Printf(TEXT("%03d"), 7), TEXT("007")},
		{"%*d", FString::Printf(TEXT("[%*d]"), 4, 1), TEXT("[   1]")},
		{"%lld", FString::Printf(TEXT("%lld"), -9000000000LL), TEXT("-9000000000")},
		{"%llu", FString::Printf(TEXT("%llu"), 18000000000000000000ULL), TEXT("18000000000000000000")},
		{"%f", FString::Printf(TEXT("%f"), 1.5f), TEXT("1.500000")},
		{"%.3f", FString::Printf(TEXT("%.3f"), 3.14159), TEXT("3.142")},
		{"%8.2f", FString::Printf(TEXT("[%8.2f]"), -2.5), TEXT("[   -2.50]")},
		{"%.*f", FString::Printf(TEXT("%.*f"), 1, 2.25), TEXT("2.2")},
		{"%g", FString::Printf(TEXT("%g"), 0.0001), TEXT("0.0001")},
		{"%e", FString::Printf(TEXT("%e"), 12345.0), TEXT("1.234500e+04")},
		{"%c", FString::Printf(TEXT("%c%c"), TEXT('o'), TEXT('k')), TEXT("ok")},
		{"%c wide", FString::Printf(TEXT("%c"), TEXT('\u00e9')), TEXT("\u00e9")},
		{"%%", FString::Printf(TEXT("100%%")), TEXT("100%")},
		{"mixed", FString::Printf(TEXT("PIEContext%d: %s=%.1f%%"), 2, TEXT("Load"), 99.5f), TEXT("PIEContext2: Load=99.5%")},
		{"unknown conversion kept", FString::Printf(TEXT("%k")), TEXT("%k")},
		{"dangling percent kept", FString::Printf(TEXT("50%")), TEXT("50%")},
	};
	for (const FPrintfCase& Case : Cases)
	{
		EXPECT_EQ(Case.Actual, FString(Case.Expected)) << Case.Name;
	}
}

TEST(FStringPrintf, PointersAndEnumsFormat)
{
	enum class ESmall : uint8 { A = 3 };
	// A scoped enum has no implicit conversion to an integer, so Printf itself must turn it into
	// its value, 3.
	EXPECT_EQ(FString::Printf(TEXT("%d"), ESmall::A), FString(TEXT("3")));
	int Local = 0;
	const FString Pointer = FString::Printf(TEXT("%p"), &Local);
	char Expected[64];
	// The text for %p is implementation-defined, so the expected value comes from the C library
	// instead of a literal.
	std::snprintf(Expected, sizeof(Expected), "%p", static_cast<void*>(&Local));
	EXPECT_EQ(Pointer, FString(Expected));
}

TEST(FStringPrintf, LongOutputIsNotTruncated)
{
	const FString Long = FString::ChrN(1000, TEXT('x'));
	const FString Result = FString::Printf(TEXT("<%s|%300d>"), *Long, 1);
	// The parts are '<', 1000 x's, '|', a field of 299 spaces and the digit 1, and '>', or 1303
	// characters in all.
	EXPECT_EQ(Result.Len(), 1 + 1000 + 1 + 300 + 1);
	EXPECT_TRUE(Result.EndsWith(TEXT("1>")));
}

TEST(FStringConversion, UTF8RoundTripKeepsCharactersOutsideTheBasicPlane)
{
	// 'A', e-acute (2 bytes), euro sign (3 bytes), G clef U+1D11E (4 bytes, a surrogate pair).
	const TCHAR* Original = TEXT("A\u00e9\u20ac\U0001D11E");
	// Five code units for four characters, because the G clef takes a surrogate pair. The length
	// checks below rely on this count.
	ASSERT_EQ(FCString::Strlen(Original), 5);

	const FTCHARToUTF8 Utf8(Original);
	// Length() counts bytes without the terminator, here 10.
	EXPECT_EQ(Utf8.Length(), 1 + 2 + 3 + 4);
	EXPECT_EQ(std::string(Utf8.Get()), std::string("A\xc3\xa9\xe2\x82\xac\xf0\x9d\x84\x9e"));

	const FUTF8ToTCHAR Back(Utf8.Get());
	EXPECT_EQ(Back.Length(), 5);
	EXPECT_EQ(FString(Back.Get()), FString(Original));
	EXPECT_EQ(FString(Utf8.Get()), FString(Original));
	EXPECT_EQ(FString(UTF8_TO_TCHAR(TCHAR_TO_UTF8(Original))), FString(Original));
}

TEST(FStringConversion, MalformedInputBecomesPlaceholders)
{
	// A lone high surrogate, then a lone low one.
	const TCHAR Lone[] = {u'a', 0xD800, u'b', 0xDC00, 0};
	// Each lone surrogate costs one '?', and the ordinary character after 0xD800 must survive
	// instead of being swallowed as the second half of a pair.
	EXPECT_EQ(std::string(TCHAR_TO_UTF8(Lone)), std::string("a?b?"));
	// A truncated 3-byte sequence (each byte then stands alone), an overlong '/' (one character,
	// so one placeholder), and a stray continuation byte.
	EXPECT_EQ(FString(UTF8_TO_TCHAR("x\xe2\x82")), FString(TEXT("x??")));
	EXPECT_EQ(FString(UTF8_TO_TCHAR("\xc0\xaf")), FString(TEXT("?")));
	EXPECT_EQ(FString(UTF8_TO_TCHAR("\x80z")), FString(TEXT("?z")));
}

TEST(FStringConversion, ANSIReplacesCharactersAboveLatin1)
{
	const TCHAR* Source = TEXT("caf\u00e9 \u20ac \U0001F600!");
	const FTCHARToANSI Ansi(Source);
	// U+00E9 fits in one Latin-1 byte, E9. U+1F600 occupies two code units but yields one '?', so
	// replacement works per character, not per unit.
	EXPECT_EQ(std::string(Ansi.Get()), std::string("caf\xe9 ? ?!"));
	EXPECT_EQ(std::string(TCHAR_TO_ANSI(TEXT("plain"))), std::string("plain"));
	// The byte E9 alone would be malformed UTF-8; the ANSI route maps it straight to U+00E9.
	EXPECT_EQ(FString(ANSI_TO_TCHAR("caf\xe9")), FString(TEXT("caf\u00e9")));
}
