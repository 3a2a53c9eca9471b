// FSlateRect: intersection, containment and construction helpers.
#include "Layout/SlateRect.h"

#include <gtest/gtest.h>

namespace
{
	// One table row: two rectangles, their common part and whether they count as overlapping. The
	// flag is needed because the rectangle alone cannot tell a zero result from a real one.
	struct FIntersectionCase
	{
		const char* Name;
		FSlateRect A;
		FSlateRect B;
		FSlateRect Expected;
		bool bOverlap;
	};

	class SlateRectIntersection : public testing::TestWithParam<FIntersectionCase>
	{
	};
}

TEST_P(SlateRectIntersection, GivesTheCommonPartOrTheZeroRect)
{
	const FIntersectionCase& Case = GetParam();
	// Starts as the opposite of the expected value, so a call that never writes the flag fails.
	bool bOverlap = !Case.bOverlap;
	EXPECT_EQ(Case.A.IntersectionWith(Case.B, bOverlap), Case.Expected) << Case.Name;
	EXPECT_EQ(bOverlap, Case.bOverlap) << Case.Name;
	// Swapped operands must give the same result; the flag is optional and left out here.
	EXPECT_EQ(Case.B.IntersectionWith(Case.A), Case.Expected) << Case.Name << " (symmetric)";
}

// Edges are inclusive: rectangles that meet at x = 10 overlap in a strip of zero width, while a
// gap from 10 to 11 gives the zero rectangle. The names become part of the test names, so they
// must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Cases, SlateRectIntersection,
	testing::Values(FIntersectionCase{"Overlap", FSlateRect(0, 0, 10, 10), FSlateRect(5, 2, 20, 8), FSlateRect(5, 2, 10, 8), true},
		FIntersectionCase{"Contained", FSlateRect(0, 0, 100, 100), FSlateRect(10, 20, 30, 40), FSlateRect(10, 20, 30, 40), true},
		FIntersectionCase{"Disjoint", FSlateRect(0, 0, 10, 10), FSlateRect(11, 0, 20, 10), FSlateRect(0, 0, 0, 0), false},
		FIntersectionCase{"TouchingEdges", FSlateRect(0, 0, 10, 10), FSlateRect(10, 0, 20, 10), FSlateRect(10, 0, 10, 10), true},
		FIntersectionCase{"DisjointVertically", FSlateRect(0, 0, 10, 10), FSlateRect(0, 12, 10, 20), FSlateRect(0, 0, 0, 0), false}),
	[](const testing::TestParamInfo<FIntersectionCase>& Info) { return std::string(Info.param.Name); });

TEST(SlateRect, FromPointAndExtentAndSize)
{
	const FSlateRect Rect = FSlateRect::FromPointAndExtent(FVector2D(3.0f, 4.0f), FVector2D(10.0f, 20.0f));
	EXPECT_EQ(Rect, FSlateRect(3.0f, 4.0f, 13.0f, 24.0f));
	EXPECT_EQ(Rect.GetSize(), FVector2D(10.0f, 20.0f));
	EXPECT_TRUE(Rect.ContainsPoint(FVector2D(13.0f, 24.0f))) << "edges are inside";
	// The height 10 lies within 4 to 24, so only x = 13.1 beyond the right edge 13 decides.
	EXPECT_FALSE(Rect.ContainsPoint(FVector2D(13.1f, 10.0f)));
}

TEST(SlateRect, DefaultIsNotValidAndInvertedIsNotValid)
{
	EXPECT_FALSE(FSlateRect().IsValid());
	EXPECT_FALSE(FSlateRect(10.0f, 0.0f, 5.0f, 5.0f).IsValid());
	// An empty rectangle at the origin is valid, so a default rectangle is not the same as an
	// all-zero one.
	EXPECT_TRUE(FSlateRect(0.0f, 0.0f, 0.0f, 0.0f).IsValid());
}
