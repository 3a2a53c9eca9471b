// FStructuredValueText: splitting "(Field=Value,...)" and "(Item,...)" text at its outer level.
#include "Misc/StructuredValueText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
	// Converts to std::string, which gtest can compare with plain literals and print.
	std::string Utf8(const FString& Text) { return TCHAR_TO_UTF8(*Text); }

	using FFieldList = std::vector<std::pair<std::string, std::string>>;

	// The fields, or {{"<malformed>", ""}} when parsing fails; Rest gets what follows.
	FFieldList Fields(const TCHAR* Text, std::string* Rest = nullptr)
	{
		TArray<FStructuredValueText::FField> Parsed;
		// On success the result points into Text just behind the closing parenthesis, and on
		// failure it is null.
		const TCHAR* End = FStructuredValueText::ParseFields(Text, Parsed);
		if (!End)
		{
			// Returns before Rest is written, so a caller's Rest keeps its old content when
			// parsing fails.
			return {{"<malformed>", ""}};
		}
		if (Rest)
		{
			*Rest = Utf8(FString(End));
		}
		FFieldList Result;
		for (const FStructuredValueText::FField& Field : Parsed)
		{
			Result.emplace_back(Utf8(Field.Name), Utf8(Field.Value));
		}
		return Result;
	}

	struct FFieldsCase
	{
		const char* Name;
		const TCHAR* Text;
		FFieldList Expected;

		// gtest finds this by argument-dependent lookup and shows the case name instead of the raw
		// bytes of the structure.
		friend void PrintTo(const FFieldsCase& Case, std::ostream* Stream) { *Stream << Case.Name; }
	};

	class StructuredValueTextFieldsTest : public testing::TestWithParam<FFieldsCase> {};

	// Must stay equal to what Fields returns on failure, since the malformed cases compare against
	// it.
	const FFieldList Malformed = {{"<malformed>", ""}};
}

TEST_P(StructuredValueTextFieldsTest, SplitsFieldsAtTheOuterLevel)
{
	EXPECT_EQ(Fields(GetParam().Text), GetParam().Expected);
}

// Commas split only at depth one and outside quotes: in NestedKeptWhole the value of Key is
// "(Name=F1)", parentheses included. Quoted values keep their quotes and backslashes, because
// splitting does not unescape. In UnbalancedNested the single ")" closes the inner group, so the
// outer one is still open at the end of the text. The case names become test names, so they have
// to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, StructuredValueTextFieldsTest, testing::Values(
	FFieldsCase{"Flat", TEXT("(SizeType=Custom,Width=1920)"), {{"SizeType", "Custom"}, {"Width", "1920"}}},
	FFieldsCase{"Empty", TEXT("()"), {}},
	FFieldsCase{"BlanksAround", TEXT("  ( A = 1 , B=2 )"), {{"A", "1"}, {"B", "2"}}},
	FFieldsCase{"NestedKeptWhole", TEXT("(Key=(Name=F1),Shift=Checked)"), {{"Key", "(Name=F1)"}, {"Shift", "Checked"}}},
	FFieldsCase{"DeeplyNested", TEXT("(EditorCurveData=(Keys=((Time=0,Value=1),(Time=2160,Value=2))))"),
		{{"EditorCurveData", "(Keys=((Time=0,Value=1),(Time=2160,Value=2)))"}}},
	FFieldsCase{"QuotesHideSeparators", TEXT("(Name=\"a, (b) \\\"c\\\"\",X=1)"), {{"Name", "\"a, (b) \\\"c\\\"\""}, {"X", "1"}}},
	FFieldsCase{"EmptyValue", TEXT("(A=,B=1)"), {{"A", ""}, {"B", "1"}}},
	FFieldsCase{"NoOpeningParenthesis", TEXT("A=1"), Malformed},
	FFieldsCase{"NoClosingParenthesis", TEXT("(A=1,B=2"), Malformed},
	FFieldsCase{"UnbalancedNested", TEXT("(A=(B=1)"), Malformed},
	FFieldsCase{"UnterminatedQuote", TEXT("(A=\"open)"), Malformed},
	FFieldsCase{"FieldWithoutEquals", TEXT("(A=1,B)"), Malformed},
	FFieldsCase{"FieldWithoutName", TEXT("(=1)"), Malformed},
	FFieldsCase{"NameWithSpace", TEXT("(A B=1)"), Malformed},
	FFieldsCase{"TrailingComma", TEXT("(A=1,)"), Malformed}),
	[](const testing::TestParamInfo<FFieldsCase>& Info) { return std::string(Info.param.Name); });

TEST(StructuredValueTextTest, ParseReturnsWhereTheValueEnds)
{
	std::string Rest;
	EXPECT_EQ(Fields(TEXT("(A=1) trailing"), &Rest), (FFieldList{{"A", "1"}}));
	// The blank after the parenthesis is left to the caller. IsAtEnd skips blanks itself, so it
	// accepts "  " but not " trailing".
	EXPECT_EQ(Rest, " trailing");
	EXPECT_FALSE(FStructuredValueText::IsAtEnd(TEXT(" trailing")));
	EXPECT_TRUE(FStructuredValueText::IsAtEnd(TEXT("  ")));
}

TEST(StructuredValueTextTest, ListItemsKeepTheirInnerStructure)
{
	TArray<FString> Items;
	const TCHAR* End = FStructuredValueText::ParseList(TEXT("((Time=0,Value=1), (Time=2160,Value=2),Plain)"), Items);
	ASSERT_NE(End, nullptr);
	EXPECT_TRUE(FStructuredValueText::IsAtEnd(End));
	ASSERT_EQ(Items.Num(), 3);
	// The items keep their own parentheses, and the blank after the first comma is not part of the
	// second item.
	EXPECT_EQ(Utf8(Items[0]), "(Time=0,Value=1)");
	EXPECT_EQ(Utf8(Items[1]), "(Time=2160,Value=2)");
	EXPECT_EQ(Utf8(Items[2]), "Plain");

	// Items still holds three entries here, so the check below shows that a successful parse of an
	// empty list clears the array.
	EXPECT_NE(FStructuredValueText::ParseList(TEXT("()"), Items), nullptr);
	EXPECT_TRUE(Items.IsEmpty());
	// The last ")" closes "(b", which leaves the outer list open.
	EXPECT_EQ(FStructuredValueText::ParseList(TEXT("((a),(b)"), Items), nullptr);
}

TEST(StructuredValueTextTest, QuotedStringsUnescape)
{
	FString Out;
	const TCHAR* End = FStructuredValueText::ReadQuotedString(TEXT(" \"a \\\"b\\\" \\\\ \\n\",rest"), Out);
	ASSERT_NE(End, nullptr);
	EXPECT_EQ(Utf8(Out), "a \"b\" \\ \n");
	// Reading stops right behind the closing quote, so the comma is left for the caller.
	EXPECT_EQ(Utf8(FString(End)), ",rest");
	EXPECT_EQ(FStructuredValueText::ReadQuotedString(TEXT("\"open"), Out), nullptr);
	EXPECT_EQ(FStructuredValueText::ReadQuotedString(TEXT("bare"), Out), nullptr);
}
