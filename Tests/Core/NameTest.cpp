/*
 * Checks how FName turns text into a shared table entry plus a number, and how names compare,
 * hash, sort and print. Registered names stay in one table for the whole process, and the first
 * spelling registered is the one printed. Tests that check the printed spelling therefore use
 * texts of their own, and some depend on the order in which they create names.
 */
#include "UObject/NameTypes.h"
#include "StringPrinters.h"

#include <gtest/gtest.h>

#include <thread>
#include <unordered_set>
#include <vector>

TEST(FName, DefaultEmptyAndNoneStringsAreAllNone)
{
	EXPECT_TRUE(FName().IsNone());
	EXPECT_TRUE(FName(NAME_None).IsNone());
	EXPECT_TRUE(FName(TEXT("")).IsNone());
	EXPECT_TRUE(FName(static_cast<const TCHAR*>(nullptr)).IsNone());
	EXPECT_TRUE(FName(TEXT("none")).IsNone());
	EXPECT_EQ(FName(), NAME_None);
	EXPECT_EQ(FName().ToString(), FString(TEXT("None")));
	EXPECT_FALSE(FName(TEXT("Something")).IsNone());
	// The suffix makes this a numbered name, so it differs from None even though its text part is
	// None.
	EXPECT_FALSE(FName(TEXT("None_0")).IsNone());
}

TEST(FName, ComparisonIgnoresCaseAndDisplayKeepsFirstSpelling)
{
	// Must be created before the other two, because the first spelling is the one that gets
	// printed.
	const FName First(TEXT("NameTestMixedCase"));
	const FName Upper(TEXT("NAMETESTMIXEDCASE"));
	const FName Lower("nametestmixedcase");
	EXPECT_EQ(First, Upper);
	EXPECT_EQ(First, Lower);
	EXPECT_EQ(First.GetComparisonIndex(), Upper.GetComparisonIndex());
	EXPECT_EQ(Upper.ToString(), FString(TEXT("NameTestMixedCase")));
	EXPECT_EQ(Lower.GetPlainNameString(), FString(TEXT("NameTestMixedCase")));
	EXPECT_NE(FName(TEXT("NameTestMixedCase")), FName(TEXT("NameTestMixedCas")));
}

// One input with its expected split. Number is the stored value, one more than the printed suffix,
// so that 0 can mean no suffix.
struct FNumberCase
{
	const TCHAR* Text;
	const TCHAR* Plain;
	int32 Number;
};

TEST(FName, SplitsNumberSuffixAsTheEngineDoes)
{
	// A suffix is split off only if printing can restore it: Foo_01 stays whole because its number
	// would print as Foo_1. Foo_2147483646 is stored as 2147483647, the int32 maximum, so one
	// higher no longer fits and stays text. The suffix also needs text before it, which _5 lacks.
	const FNumberCase Cases[] = {
		{TEXT("Foo"), TEXT("Foo"), 0},
		{TEXT("Foo_0"), TEXT("Foo"), 1},
		{TEXT("Foo_1"), TEXT("Foo"), 2},
		{TEXT("Foo_123"), TEXT("Foo"), 124},
		{TEXT("Foo_01"), TEXT("Foo_01"), 0},
		{TEXT("Foo_00"), TEXT("Foo_00"), 0},
		{TEXT("Foo_"), TEXT("Foo_"), 0},
		{TEXT("Foo1"), TEXT("Foo1"), 0},
		{TEXT("Foo_-1"), TEXT("Foo_-1"), 0},
		{TEXT("_5"), TEXT("_5"), 0},
		{TEXT("A_B_7"), TEXT("A_B"), 8},
		{TEXT("Foo_2147483646"), TEXT("Foo"), 2147483647},
		{TEXT("Foo_2147483647"), TEXT("Foo_2147483647"), 0},
		{TEXT("Foo_99999999999"), TEXT("Foo_99999999999"), 0},
	};
	for (const FNumberCase& Case : Cases)
	{
		const FName Name(Case.Text);
		EXPECT_EQ(Name.GetPlainNameString(), FString(Case.Plain)) << TCHAR_TO_UTF8(Case.Text);
		EXPECT_EQ(Name.GetNumber(), Case.Number) << TCHAR_TO_UTF8(Case.Text);
		EXPECT_EQ(Name.ToString(), FString(Case.Text)) << TCHAR_TO_UTF8(Case.Text);
	}
	EXPECT_EQ(FName(TEXT("Foo_3")).GetComparisonIndex(), FName(TEXT("Foo")).GetComparisonIndex());
	EXPECT_NE(FName(TEXT("Foo_3")), FName(TEXT("Foo")));
}

TEST(FName, ExplicitNumberKeepsTheWholeString)
{
	// The macro turns the printed number 4 into the stored 5, the same value that parsing Widget_4
	// yields.
	const FName Numbered(TEXT("Widget"), NAME_EXTERNAL_TO_INTERNAL(4));
	EXPECT_EQ(Numbered, FName(TEXT("Widget_4")));
	EXPECT_EQ(Numbered.ToString(), FString(TEXT("Widget_4")));

	// No suffix is split off: this is a different name that merely prints the same.
	const FName Unsplit(TEXT("Widget_4"), NAME_NO_NUMBER_INTERNAL);
	EXPECT_EQ(Unsplit.GetPlainNameString(), FString(TEXT("Widget_4")));
	EXPECT_NE(Unsplit, Numbered);

	// Here the number is given in stored form, so 2 prints as _1.
	EXPECT_EQ(FName(FName(TEXT("Widget")), 2), FName(TEXT("Widget_1")));
}

TEST(FName, ToStringOverloadsReplaceOrAppend)
{
	// Starts with text in it to show that ToString replaces the contents, while AppendString below
	// adds to them.
	FString Out(TEXT("old"));
	FName(TEXT("Slot_12")).ToString(Out);
	EXPECT_EQ(Out, FString(TEXT("Slot_12")));
	FName(TEXT("Tail")).AppendString(Out);
	EXPECT_EQ(Out, FString(TEXT("Slot_12Tail")));
}

TEST(FName, FindDoesNotAddAndStringComparisonDoesNotAdd)
{
	EXPECT_TRUE(FName(TEXT("NameTestNeverRegistered_x"), FNAME_Find).IsNone());
	EXPECT_FALSE(FName() == TEXT("NameTestNeverRegistered_y"));
	// Finding nothing here proves that the comparison one line up did not register its text.
	EXPECT_TRUE(FName(TEXT("NameTestNeverRegistered_y"), FNAME_Find).IsNone());

	const FName Added(TEXT("NameTestRegistered"));
	EXPECT_EQ(FName(TEXT("nametestregistered"), FNAME_Find), Added);
	EXPECT_TRUE(FName(TEXT("NameTestRegistered_5")) == TEXT("NAMETESTREGISTERED_5"));
	EXPECT_FALSE(FName(TEXT("NameTestRegistered_5")) == TEXT("NameTestRegistered_6"));
	EXPECT_TRUE(FName() == TEXT(""));
}

TEST(FName, HashAgreesWithEquality)
{
	EXPECT_EQ(GetTypeHash(FName(TEXT("HashName_3"))), GetTypeHash(FName(TEXT("HASHNAME_3"))));
	// Unequal names may share a hash in general. These pairs check that both the number and the
	// text go into it.
	EXPECT_NE(GetTypeHash(FName(TEXT("HashName_3"))), GetTypeHash(FName(TEXT("HashName_4"))));
	EXPECT_NE(GetTypeHash(FName(TEXT("HashName"))), GetTypeHash(FName(TEXT("HashName_0"))));
	EXPECT_NE(GetTypeHash(FName(TEXT("HashNameA"))), GetTypeHash(FName(TEXT("HashNameB"))));
}

TEST(FName, LexicalOrderIsAlphabeticalThenByNumber)
{
	// Registered out of order, so index order differs from alphabetical order.
	const FName Zebra(TEXT("OrderZebra"));
	const FName Apple(TEXT("orderApple"));
	EXPECT_TRUE(Apple.LexicalLess(Zebra));
	EXPECT_FALSE(Zebra.LexicalLess(Apple));
	EXPECT_TRUE(FName(TEXT("OrderApple_1")).LexicalLess(FName(TEXT("OrderApple_2"))));
	// A name without a suffix stores 0 and OrderApple_0 stores 1, so the plain name sorts first.
	EXPECT_TRUE(Apple.LexicalLess(FName(TEXT("OrderApple_0"))));
	EXPECT_EQ(Apple.Compare(FName(TEXT("ORDERAPPLE"))), 0);
	// FastLess goes by index, not by spelling, so Zebra comes first because it was registered
	// first.
	EXPECT_TRUE(Zebra.FastLess(Apple));
	EXPECT_FALSE(Apple.FastLess(Apple));
}

TEST(FName, Utf8NamesMatchTheirTCHARSpelling)
{
	// The two bytes are the UTF-8 form of é. The match with the capital É shows that case is
	// ignored beyond ASCII as well.
	const FName FromUtf8("Caf\xc3\xa9");
	EXPECT_EQ(FromUtf8, FName(TEXT("CAF\u00c9")));
	EXPECT_EQ(FName(TEXT("CAF\u00c9")).ToString(), FString(TEXT("Caf\u00e9")));
}

TEST(FName, ConcurrentRegistrationGivesOneEntryPerName)
{
	constexpr int32 NumThreads = 8;
	constexpr int32 NumNames = 2000;
	// Sized up front so that each thread writes only to its own row and nothing is reallocated,
	// which makes a lock unnecessary.
	std::vector<std::vector<int32>> Indices(NumThreads, std::vector<int32>(NumNames));
	std::vector<std::thread> Threads;
	for (int32 Thread = 0; Thread < NumThreads; ++Thread)
	{
		Threads.emplace_back([Thread, &Indices]()
		{
			for (int32 Index = 0; Index < NumNames; ++Index)
			{
				// Alternate case per thread: all must land on one entry anyway.
				const FString Text = FString::Printf(Thread % 2 ? TEXT("CONCURRENT%d") : TEXT("concurrent%d"), Index);
				Indices[Thread][Index] = FName(Text).GetComparisonIndex();
			}
		});
	}
	for (std::thread& Thread : Threads)
	{
		// The results may be read only after every thread has finished.
		Thread.join();
	}

	std::unordered_set<int32> Distinct;
	for (int32 Index = 0; Index < NumNames; ++Index)
	{
		for (int32 Thread = 1; Thread < NumThreads; ++Thread)
		{
			ASSERT_EQ(Indices[Thread][Index], Indices[0][Index]) << "name " << Index << " thread " << Thread;
		}
		Distinct.insert(Indices[0][Index]);
		// Either spelling may have been registered first, depending on thread timing, so the
		// printed text is compared without case.
		EXPECT_TRUE(FName(FString::Printf(TEXT("Concurrent%d"), Index)).GetPlainNameString().Equals(
			FString::Printf(TEXT("concurrent%d"), Index), ESearchCase::IgnoreCase));
	}
	// Together with the check above, 2000 distinct indices show that no two names share an entry.
	EXPECT_EQ(static_cast<int32>(Distinct.size()), NumNames);
}
