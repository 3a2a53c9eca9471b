/*
 * Checks a half-open index range whose bounds are template arguments: how it starts empty, grows
 * with each included position, fills up and refuses positions outside. The bounds 3 to 8 are there
 * so that a lower bound other than zero shows.
 */
#include "Utilities/Range.h"

#include <gtest/gtest.h>

namespace
{
	using FRange = Utilities::TIndexRange<0, 512>;
	using FOffsetRange = Utilities::TIndexRange<3, 8>;
}

TEST(IndexRange, FirstIncludeOfTheDefaultFormCoversOnlyThatPosition)
{
	FRange Range;
	Range.Include(40);
	EXPECT_EQ(Range.GetBegin(), 40u);
	EXPECT_EQ(Range.GetEnd(), 41u);
}

TEST(IndexRange, IncludeAfterMakeEmptyStartsAtThePositionNotAtTheBound)
{
	FOffsetRange Range;
	Range.MakeEmpty();
	EXPECT_TRUE(Range.IsEmpty());
	EXPECT_EQ(Range.GetBegin(), 3u);
	EXPECT_EQ(Range.GetEnd(), 3u);

	// If growth started from the empty range's begin, this would give 3 to 7 instead of 6 to 7.
	Range.Include(6);
	EXPECT_FALSE(Range.IsEmpty());
	EXPECT_EQ(Range.GetBegin(), 6u);
	EXPECT_EQ(Range.GetEnd(), 7u);
}

TEST(IndexRange, GrowsToCoverEveryIncludedPositionAndWhatLiesBetween)
{
	FRange Range;
	Range.MakeEmpty();
	Range.Include(40);
	Range.Include(10);
	EXPECT_EQ(Range.GetBegin(), 10u);
	EXPECT_EQ(Range.GetEnd(), 41u);

	// Inside the span: nothing moves.
	Range.Include(20);
	EXPECT_EQ(Range.GetBegin(), 10u);
	EXPECT_EQ(Range.GetEnd(), 41u);

	// The last position allowed: the end becomes 511 + 1 = 512, the bound itself.
	Range.Include(511);
	EXPECT_EQ(Range.GetBegin(), 10u);
	EXPECT_EQ(Range.GetEnd(), 512u);
}

TEST(IndexRange, MakeFullSpansTheBounds)
{
	FOffsetRange Range;
	Range.MakeFull();
	EXPECT_EQ(Range.GetBegin(), 3u);
	EXPECT_EQ(Range.GetEnd(), 8u);

	// A full range stays full.
	Range.Include(5);
	EXPECT_EQ(Range.GetBegin(), 3u);
	EXPECT_EQ(Range.GetEnd(), 8u);
}

TEST(IndexRangeDeathTest, IncludeOutsideTheBoundsIsFatal)
{
	FOffsetRange Range;
	// The upper bound is exclusive, so 8 is already outside 3 to 8.
	EXPECT_DEATH(Range.Include(8), "Position >= BeginBound && Position < EndBound.*\\n?.*Position out of range\\.");
	EXPECT_DEATH(Range.Include(2), "Position out of range\\.");
}
