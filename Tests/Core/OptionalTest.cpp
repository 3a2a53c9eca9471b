/*
 * Checks that TOptional creates and destroys its value at the right times, using an element type
 * that counts live instances, and how it compares and fails when unset.
 */
#include "Misc/Optional.h"
#include "TrackedElement.h"

#include <gtest/gtest.h>

TEST(OptionalTest, HoldsAndDropsAValue)
{
	FTracked::ResetCounters();
	{
		TOptional<FTracked> Optional;
		EXPECT_FALSE(Optional.IsSet());
		EXPECT_EQ(Optional.GetPtrOrNull(), nullptr);
		EXPECT_EQ(Optional.Get(FTracked(5)).Value, 5);

		Optional = FTracked(7);
		EXPECT_TRUE(Optional.IsSet());
		EXPECT_EQ(Optional.GetValue().Value, 7);
		EXPECT_EQ(Optional->Value, 7);
		EXPECT_EQ(Optional.Get(FTracked(5)).Value, 7);
		// The temporary is already gone, so the one live instance is the optional's own.
		EXPECT_EQ(FTracked::Live, 1);

		Optional.Emplace(8);
		EXPECT_EQ((*Optional).Value, 8);
		EXPECT_EQ(FTracked::Live, 1);

		Optional.Reset();
		EXPECT_FALSE(Optional.IsSet());
		EXPECT_EQ(FTracked::Live, 0);

		// Left set on purpose, so that the optional's destructor has a value to destroy.
		Optional.Emplace(9);
	}
	EXPECT_EQ(FTracked::Live, 0);
	EXPECT_EQ(FTracked::Errors, 0);
}

TEST(OptionalTest, EqualityComparesPresenceThenValue)
{
	const TOptional<int32> Unset;
	const TOptional<int32> AlsoUnset(NullOpt);
	const TOptional<int32> Zero(0);
	const TOptional<int32> One(1);
	EXPECT_TRUE(Unset == AlsoUnset);
	// A held zero is still a value and must not equal unset.
	EXPECT_FALSE(Unset == Zero);
	EXPECT_TRUE(Zero != One);
	EXPECT_TRUE(TOptional<int32>(1) == One);
}

TEST(OptionalTest, GetValueOfAnUnsetOptionalIsFatal)
{
	TOptional<int32> Unset;
	// The parentheses are escaped because the expected message is a regular expression.
	EXPECT_DEATH(Unset.GetValue(), "GetValue\\(\\) on an unset TOptional");
}
