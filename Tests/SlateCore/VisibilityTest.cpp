// EVisibility: which visibilities paint, take input themselves, and let children take input.
#include "Layout/ArrangedChildren.h"
#include "Layout/Visibility.h"

#include <gtest/gtest.h>

namespace
{
	// One table row: a visibility with the expected answer to each of the three queries.
	struct FVisibilityCase
	{
		EVisibility Visibility;
		const char* Name;
		bool bVisible;
		bool bHitTestVisible;
		bool bChildrenHitTestVisible;
	};

	class VisibilityFlags : public testing::TestWithParam<FVisibilityCase>
	{
	};
}

TEST_P(VisibilityFlags, QueriesMatchTheTable)
{
	const FVisibilityCase& Case = GetParam();
	// The queries are checked separately because painting, taking input and letting children take
	// input vary independently of one another in part.
	EXPECT_EQ(Case.Visibility.IsVisible(), Case.bVisible) << Case.Name;
	EXPECT_EQ(Case.Visibility.IsHitTestVisible(), Case.bHitTestVisible) << Case.Name;
	EXPECT_EQ(Case.Visibility.AreChildrenHitTestVisible(), Case.bChildrenHitTestVisible) << Case.Name;
}

// The last two rows both paint and take no input themselves; they differ only in whether the
// children may. The names must be unique and alphanumeric, as they become part of the test names.
INSTANTIATE_TEST_SUITE_P(AllVisibilities, VisibilityFlags,
	testing::Values(FVisibilityCase{EVisibility::Visible, "Visible", true, true, true},
		FVisibilityCase{EVisibility::Collapsed, "Collapsed", false, false, false},
		FVisibilityCase{EVisibility::Hidden, "Hidden", false, false, false},
		FVisibilityCase{EVisibility::HitTestInvisible, "HitTestInvisible", true, false, false},
		FVisibilityCase{EVisibility::SelfHitTestInvisible, "SelfHitTestInvisible", true, false, true}),
	[](const testing::TestParamInfo<FVisibilityCase>& Info) { return std::string(Info.param.Name); });

TEST(Visibility, FilterOfVisibleAcceptsEverythingPaintedAndAllAcceptsAll)
{
	// The filter is not an exact match: Visible also lets through the two kinds that paint but do
	// not take input themselves.
	const FArrangedChildren Painted(EVisibility::Visible);
	EXPECT_TRUE(Painted.Accepts(EVisibility::Visible));
	EXPECT_TRUE(Painted.Accepts(EVisibility::HitTestInvisible));
	EXPECT_TRUE(Painted.Accepts(EVisibility::SelfHitTestInvisible));
	EXPECT_FALSE(Painted.Accepts(EVisibility::Hidden));
	EXPECT_FALSE(Painted.Accepts(EVisibility::Collapsed));

	// With All even collapsed children are accepted, so code using this filter sees children that
	// take no space.
	const FArrangedChildren Everything(EVisibility::All);
	EXPECT_TRUE(Everything.Accepts(EVisibility::Hidden));
	EXPECT_TRUE(Everything.Accepts(EVisibility::Collapsed));
}

TEST(Visibility, NamesForLogs)
{
	// The text equals the constant's name, so log lines can be searched by it.
	EXPECT_EQ(EVisibility::SelfHitTestInvisible.ToString(), FString(TEXT("SelfHitTestInvisible")));
	EXPECT_EQ(EVisibility::Collapsed.ToString(), FString(TEXT("Collapsed")));
}
