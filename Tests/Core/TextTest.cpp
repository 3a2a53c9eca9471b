/*
 * Checks localizable and plain texts: the identity they carry, how they compare, and how arguments
 * and numbers are turned into display strings. Texts come either from the LOCTEXT macros, which
 * attach a namespace and key, or from FromString, which attaches neither. Results are mostly
 * compared after ToString(), so a failure prints readable strings through StringPrinters.h.
 */
#include "Internationalization/Text.h"
#include "StringPrinters.h"

#include <gtest/gtest.h>

// LOCTEXT takes its namespace from this macro, so it must be defined before the first use. The
// #undef at the end keeps it from reaching code that follows in the same translation unit.
#define LOCTEXT_NAMESPACE "TextTestNamespace"

TEST(FText, LocTextMacrosKeepNamespaceKeyAndSource)
{
	// NSLOCTEXT names its own namespace, so the macro defined above has no effect here.
	const FText Explicit = NSLOCTEXT("ImGuiSettings", "InputTitle", "Input");
	EXPECT_EQ(Explicit.GetNamespace(), FString(TEXT("ImGuiSettings")));
	EXPECT_EQ(Explicit.GetKey(), FString(TEXT("InputTitle")));
	EXPECT_EQ(Explicit.GetSourceString(), FString(TEXT("Input")));
	EXPECT_EQ(Explicit.ToString(), FString(TEXT("Input")));
	EXPECT_TRUE(Explicit.IsLocalizable());

	const FText FromNamespace = LOCTEXT("Greeting", "Hello");
	EXPECT_EQ(FromNamespace.GetNamespace(), FString(TEXT("TextTestNamespace")));
	EXPECT_EQ(FromNamespace.GetKey(), FString(TEXT("Greeting")));
	EXPECT_EQ(FromNamespace.ToString(), FString(TEXT("Hello")));
}

TEST(FText, LocTextCallSiteSharesOneText)
{
	// The lambda holds a single LOCTEXT call site, so calling it twice must return the same shared
	// data. The separate LOCTEXT below has the same key and source but is another call site: equal
	// by EqualTo, yet not identical. IdenticalTo therefore cannot stand in for a comparison of
	// content.
	auto Make = []() { return LOCTEXT("Shared", "Same every time"); };
	EXPECT_TRUE(Make().IdenticalTo(Make()));
	EXPECT_FALSE(LOCTEXT("Shared", "Same every time").IdenticalTo(Make()));
	EXPECT_TRUE(LOCTEXT("Shared", "Same every time").EqualTo(Make()));
}

TEST(FText, FromStringHasNoKeyAndKeepsTheString)
{
	const FText Text = FText::FromString(FString(TEXT("Free text")));
	EXPECT_EQ(Text.ToString(), FString(TEXT("Free text")));
	EXPECT_TRUE(Text.GetKey().IsEmpty());
	EXPECT_TRUE(Text.GetNamespace().IsEmpty());
	EXPECT_FALSE(Text.IsLocalizable());
	// Having no key does not make a text culture invariant; that mark is added only by
	// AsCultureInvariant.
	EXPECT_FALSE(Text.IsCultureInvariant());
	EXPECT_TRUE(FText::AsCultureInvariant(Text).IsCultureInvariant());
	EXPECT_EQ(FText::AsCultureInvariant(Text).ToString(), Text.ToString());
	// The numeric suffix belongs to the name's text and has to come through the conversion.
	EXPECT_EQ(FText::FromName(FName(TEXT("Slot_3"))).ToString(), FString(TEXT("Slot_3")));
}

TEST(FText, EmptyTextsAndComparison)
{
	EXPECT_TRUE(FText().IsEmpty());
	EXPECT_TRUE(FText::GetEmpty().IsEmpty());
	EXPECT_TRUE(FText().ToString().IsEmpty());
	EXPECT_TRUE(FText::FromString(FString(TEXT(" \t"))).IsEmptyOrWhitespace());
	EXPECT_FALSE(FText::FromString(FString(TEXT(" x"))).IsEmptyOrWhitespace());
	EXPECT_TRUE(FText().EqualTo(FText::FromString(FString())));

	const FText Lower = FText::FromString(FString(TEXT("abc")));
	const FText Upper = FText::FromString(FString(TEXT("ABC")));
	EXPECT_FALSE(Lower.EqualTo(Upper));
	EXPECT_TRUE(Lower.EqualToCaseIgnored(Upper));
	EXPECT_TRUE(Lower.ToUpper().EqualTo(Upper));
	// A copy shares the data; an equal text made separately does not.
	const FText Copy = Lower;
	EXPECT_TRUE(Copy.IdenticalTo(Lower));
	EXPECT_FALSE(FText::FromString(FString(TEXT("abc"))).IdenticalTo(Lower));
}

// One row of the formatting table; Actual is formatted while the table is being built.
struct FFormatCase
{
	const char* Name;
	FText Actual;
	const TCHAR* Expected;
};

TEST(FText, FormatFillsOrderedArguments)
{
	const FText Name = FText::FromString(FString(TEXT("Viewport")));
	// Numbers are grouped in threes and keep at most three decimals with trailing zeros dropped,
	// so 3.14159 gives 3.142 and 2.0 gives 2. A placeholder that cannot be filled stays as
	// written, as {3} does with one argument. A backtick makes the next brace literal, so only the
	// second {0} of the escape row is replaced.
	const FFormatCase Cases[] = {
		{"one text", FText::Format(LOCTEXT("One", "Hello {0}!"), Name), TEXT("Hello Viewport!")},
		{"reordered and repeated", FText::Format(LOCTEXT("Order", "{1}-{0}-{1}"), Name, FText::FromString(FString(TEXT("x")))),
			TEXT("x-Viewport-x")},
		{"integer grouped", FText::Format(LOCTEXT("Int", "{0} items"), 1234567), TEXT("1,234,567 items")},
		{"negative", FText::Format(LOCTEXT("Neg", "{0}"), -1234), TEXT("-1,234")},
		{"small int", FText::Format(LOCTEXT("Small", "{0}"), 12), TEXT("12")},
		{"unsigned", FText::Format(LOCTEXT("UInt", "{0}"), 4000000000u), TEXT("4,000,000,000")},
		{"float three decimals", FText::Format(LOCTEXT("Float", "{0}"), 3.14159), TEXT("3.142")},
		{"float trimmed", FText::Format(LOCTEXT("Half", "{0}"), 0.5f), TEXT("0.5")},
		{"float whole", FText::Format(LOCTEXT("Whole", "{0}"), 2.0), TEXT("2")},
		{"missing argument kept", FText::Format(LOCTEXT("Missing", "{0} {3}"), Name), TEXT("Viewport {3}")},
		{"named placeholder kept", FText::Format(LOCTEXT("Named", "{Who} {0}"), Name), TEXT("{Who} Viewport")},
		{"escaped brace", FText::Format(LOCTEXT("Escape", "`{0} is {0}"), Name), TEXT("{0} is Viewport")},
		{"unclosed brace", FText::Format(LOCTEXT("Open", "{0"), Name), TEXT("{0")},
		{"no arguments", FText::Format(LOCTEXT("None", "plain")), TEXT("plain")},
	};
	for (const FFormatCase& Case : Cases)
	{
		EXPECT_EQ(Case.Actual.ToString(), FString(Case.Expected)) << Case.Name;
	}
}

TEST(FText, AsNumberMatchesFormatting)
{
	EXPECT_EQ(FText::AsNumber(1000).ToString(), FString(TEXT("1,000")));
	EXPECT_EQ(FText::AsNumber(999).ToString(), FString(TEXT("999")));
	// Rounding to three decimals leaves zero, and the minus sign must go with the lost digits.
	EXPECT_EQ(FText::AsNumber(-0.0001).ToString(), FString(TEXT("0")));
	// The nearest float is 12345.677734375, which still rounds to .678 at three decimals.
	EXPECT_EQ(FText::AsNumber(12345.678f).ToString(), FString(TEXT("12,345.678")));
}

#undef LOCTEXT_NAMESPACE
