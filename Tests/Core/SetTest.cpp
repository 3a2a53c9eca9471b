/*
 * Checks that TSet keeps one of each value, iterates in insertion order, and finds the right
 * elements after removals and resets. The last test uses FTracked's global counters to show that
 * elements are constructed and destroyed in balance.
 */
#include "Containers/Set.h"
#include "TrackedElement.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
	std::vector<int32> InOrder(const TSet<int32>& Set)
	{
		std::vector<int32> Result;
		for (int32 Value : Set)
		{
			Result.push_back(Value);
		}
		return Result;
	}
}

TEST(SetTest, AddKeepsOneOfEachInInsertionOrder)
{
	TSet<int32> Set;
	// Starts true so that the first Add has to write false.
	bool bAlreadyInSet = true;
	Set.Add(40, &bAlreadyInSet);
	EXPECT_FALSE(bAlreadyInSet);
	Set.Add(10);
	Set.Add(30);
	Set.Add(10, &bAlreadyInSet);
	EXPECT_TRUE(bAlreadyInSet);
	EXPECT_EQ(Set.Num(), 3);
	EXPECT_EQ(InOrder(Set), (std::vector<int32>{40, 10, 30}));
	EXPECT_EQ(Set.Array(), (TArray<int32>{40, 10, 30}));

	TSet<int32> Large;
	for (int32 Value = 0; Value < 1000; ++Value)
	{
		// 31 and 1000 share no factor, so this yields each of 0 to 999 once in scrambled order;
		// 33, for example, gives 1023 % 1000 = 23.
		Large.Add(Value * 31 % 1000);
	}
	EXPECT_EQ(Large.Num(), 1000);
	int32 Expected = 0;
	for (int32 Value : Large)
	{
		ASSERT_EQ(Value, Expected * 31 % 1000);
		++Expected;
	}
}

TEST(SetTest, ContainsFindAndRemove)
{
	TSet<int32> Set = {1, 2, 3, 4};
	EXPECT_TRUE(Set.Contains(3));
	EXPECT_FALSE(Set.Contains(5));
	ASSERT_NE(Set.Find(2), nullptr);
	EXPECT_EQ(*Set.Find(2), 2);
	EXPECT_EQ(Set.Find(9), nullptr);

	EXPECT_EQ(Set.Remove(1), 1);
	EXPECT_EQ(Set.Remove(1), 0);
	EXPECT_EQ(Set.Num(), 3);
	for (int32 Value : {2, 3, 4})
	{
		EXPECT_TRUE(Set.Contains(Value)) << Value;
	}

	Set.Reset();
	EXPECT_TRUE(Set.IsEmpty());
	EXPECT_FALSE(Set.Contains(2));
	Set.Add(7);
	EXPECT_TRUE(Set.Contains(7));
	Set.Empty();
	EXPECT_EQ(Set.Num(), 0);
	EXPECT_FALSE(Set.Contains(7));
}

TEST(SetTest, ElementsLiveExactlyAsLongAsTheSetHoldsThem)
{
	FTracked::ResetCounters();
	{
		TSet<FTracked> Set;
		for (int32 Value = 0; Value < 64; ++Value)
		{
			// 64 adds give 0 to 39 and then 0 to 23 again, so 24 are duplicates and 40 stay.
			Set.Add(FTracked(Value % 40));
		}
		EXPECT_EQ(Set.Num(), 40);
		EXPECT_EQ(FTracked::Live, 40);
		for (auto It = Set.CreateIterator(); It; ++It)
		{
			if (It->Value >= 20)
			{
				// Removing through the iterator must leave it usable for the next ++It.
				It.RemoveCurrent();
			}
		}
		EXPECT_EQ(Set.Num(), 20);
		EXPECT_EQ(FTracked::Live, 20);
		EXPECT_TRUE(Set.Contains(FTracked(19)));
		EXPECT_FALSE(Set.Contains(FTracked(20)));

		TSet<FTracked> Copy = Set;
		// Two sets of 20 hold separate copies.
		EXPECT_EQ(FTracked::Live, 40);
		Copy.Append(TArray<FTracked>{FTracked(100)});
		EXPECT_TRUE(Copy.Contains(FTracked(100)));
	}
	EXPECT_EQ(FTracked::Live, 0);
	EXPECT_EQ(FTracked::Errors, 0);
}
