// The layout of SVerticalBox and SHorizontalBox filling an 800 x 600 window: auto and fill slots
// along the box, maximum sizes, padding, collapsed children, and each slot's horizontal and
// vertical alignment of its child.
#include "SlateTestDriver.h"

#include "Widgets/SBoxPanel.h"

#include <vector>

namespace
{
	// Builds boxes out of recorder widgets of known size, shows them in the window and asks the
	// application where each one ended up. The expected rectangles are therefore window
	// coordinates worked out by hand from the slot settings.
	class BoxPanelTest : public FSlateTestDriver
	{
	protected:
		TSharedRef<STestRecorder> Leaf(float Width, float Height)
		{
			return SNew(STestRecorder).DesiredSize(FVector2D(Width, Height));
		}

		// Where the widget is arranged in the window (screen space; the window is at the origin).
		FSlateRect Placement(const TSharedRef<SWidget>& Widget) const
		{
			FWidgetPath Path;
			if (!FSlateApplication::Get().FindPathToWidget(Widget, Path))
			{
				// A widget without a path has not been arranged. The rectangle of -1s cannot be
				// mistaken for a real place here, since the layouts start at 0.
				return FSlateRect(-1.0f, -1.0f, -1.0f, -1.0f);
			}
			const FGeometry& Geometry = Path.GetLastArrangedWidget().Geometry;
			// Combines an absolute position with a local size, which fit together only as long as
			// the window is not scaled.
			return FSlateRect::FromPointAndExtent(Geometry.GetAbsolutePosition(), Geometry.GetLocalSize());
		}
	};

	struct FExpectedPlacement
	{
		const char* Name;
		TSharedRef<STestRecorder> Widget;
		FSlateRect Rect;
	};

	// A free function cannot call the fixture's protected Placement, so each test passes it in as
	// a lambda. Every edge is compared on its own, and the entry's name tells which widget failed.
	void ExpectPlacements(const std::vector<FExpectedPlacement>& Expected, const TFunction<FSlateRect(const TSharedRef<SWidget>&)>& Placement)
	{
		for (const FExpectedPlacement& Entry : Expected)
		{
			const FSlateRect Actual = Placement(Entry.Widget);
			EXPECT_FLOAT_EQ(Actual.Left, Entry.Rect.Left) << Entry.Name;
			EXPECT_FLOAT_EQ(Actual.Top, Entry.Rect.Top) << Entry.Name;
			EXPECT_FLOAT_EQ(Actual.Right, Entry.Rect.Right) << Entry.Name;
			EXPECT_FLOAT_EQ(Actual.Bottom, Entry.Rect.Bottom) << Entry.Name;
		}
	}
}

TEST_F(BoxPanelTest, VerticalBoxStacksAutoAndFillSlotsAndAlignsEachChildAcross)
{
	const TSharedRef<STestRecorder> PaddedLeft = Leaf(100.0f, 50.0f);
	const TSharedRef<STestRecorder> Collapsed = Leaf(300.0f, 300.0f);
	// At 300 x 300 this is the largest leaf, so it would show up at once in the positions and in
	// the desired size if collapsing did not remove it.
	Collapsed->SetVisibility(EVisibility::Collapsed);
	const TSharedRef<STestRecorder> FillOne = Leaf(100.0f, 50.0f);
	const TSharedRef<STestRecorder> CenteredInFillThree = Leaf(200.0f, 40.0f);
	const TSharedRef<STestRecorder> RightCapped = Leaf(120.0f, 30.0f);
	TSharedPtr<SVerticalBox> Box;
	Show(SAssignNew(Box, SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Left).Padding(10.0f)[PaddedLeft]
		+ SVerticalBox::Slot().AutoHeight().Padding(7.0f)[Collapsed]
		+ SVerticalBox::Slot().FillHeight(1.0f)[FillOne]
		+ SVerticalBox::Slot().FillHeight(3.0f).HAlign(HAlign_Center).VAlign(VAlign_Center)[CenteredInFillThree]
		+ SVerticalBox::Slot().AutoHeight().MaxHeight(20.0f).HAlign(HAlign_Right)[RightCapped]);

	// Auto slots take 50 + 20 (padding) and 20 (capped at the maximum); the collapsed child and its
	// padding take nothing; the fill slots share the remaining 510 by 1 : 3.
	ExpectPlacements({
			{"auto slot, padded, left", PaddedLeft, FSlateRect(10.0f, 10.0f, 110.0f, 60.0f)},
			{"fill 1, filling across", FillOne, FSlateRect(0.0f, 70.0f, 800.0f, 197.5f)},
			{"fill 3, centred both ways", CenteredInFillThree, FSlateRect(300.0f, 368.75f, 500.0f, 408.75f)},
			{"auto slot capped at its maximum, right", RightCapped, FSlateRect(680.0f, 580.0f, 800.0f, 600.0f)},
		},
		[this](const TSharedRef<SWidget>& Widget) { return Placement(Widget); });
	EXPECT_EQ(Placement(Collapsed), FSlateRect(-1.0f, -1.0f, -1.0f, -1.0f)) << "a collapsed child is not arranged";
	// The height is 70 + 50 + 40 + 20 = 180: fill slots count with their child's own height and
	// the capped one with 20 instead of 30. The width is the 200 of the centred child, as the
	// padded one needs only 120.
	EXPECT_EQ(Box->GetDesiredSize(), FVector2D(200.0f, 180.0f)) << "heights (capped, padded) add up, the widest child is the width";
}

TEST_F(BoxPanelTest, HorizontalBoxAlignsEachChildVerticallyAndWithinItsFillSlot)
{
	const TSharedRef<STestRecorder> Top = Leaf(100.0f, 50.0f);
	const TSharedRef<STestRecorder> Middle = Leaf(100.0f, 50.0f);
	const TSharedRef<STestRecorder> Bottom = Leaf(100.0f, 50.0f);
	const TSharedRef<STestRecorder> FilledPadded = Leaf(100.0f, 50.0f);
	const TSharedRef<STestRecorder> CenteredInCappedFill = Leaf(50.0f, 50.0f);
	const TSharedRef<STestRecorder> RightInFill = Leaf(50.0f, 50.0f);
	TSharedPtr<SHorizontalBox> Box;
	Show(SAssignNew(Box, SHorizontalBox)
		+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Top)[Top]
		+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)[Middle]
		+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Bottom).Padding(0.0f, 0.0f, 0.0f, 10.0f)[Bottom]
		+ SHorizontalBox::Slot().AutoWidth().Padding(5.0f)[FilledPadded]
		+ SHorizontalBox::Slot().FillWidth(1.0f).MaxWidth(100.0f).HAlign(HAlign_Center).VAlign(VAlign_Top)[CenteredInCappedFill]
		+ SHorizontalBox::Slot().FillWidth(1.0f).HAlign(HAlign_Right).VAlign(VAlign_Bottom)[RightInFill]);

	// The auto slots end at 410; the fill slots get 195 each, the first capped at 100.
	ExpectPlacements({
			{"top", Top, FSlateRect(0.0f, 0.0f, 100.0f, 50.0f)},
			{"centre", Middle, FSlateRect(100.0f, 275.0f, 200.0f, 325.0f)},
			{"bottom above its padding", Bottom, FSlateRect(200.0f, 540.0f, 300.0f, 590.0f)},
			{"fill across inside its padding", FilledPadded, FSlateRect(305.0f, 5.0f, 405.0f, 595.0f)},
			{"centred in a fill slot capped at 100", CenteredInCappedFill, FSlateRect(435.0f, 0.0f, 485.0f, 50.0f)},
			{"right in a fill slot", RightInFill, FSlateRect(655.0f, 550.0f, 705.0f, 600.0f)},
		},
		[this](const TSharedRef<SWidget>& Widget) { return Placement(Widget); });
	// The width adds the four auto children, the 10 of side padding and both fill children to 560.
	// The height of 60 is the tallest slot: a child of 50 with 10 of vertical padding.
	EXPECT_EQ(Box->GetDesiredSize(), FVector2D(100.0f * 4.0f + 10.0f + 50.0f + 50.0f, 60.0f));
}

TEST_F(BoxPanelTest, PointerEventsReachTheChildWhereTheSlotPlacedIt)
{
	// The slot fills the 800 x 600 window, so the child of 200 x 40 sits at 300 to 500 across and
	// 280 to 320 down.
	const TSharedRef<STestRecorder> Centered =
		SNew(STestRecorder).Name("centred").Log(&Log).DesiredSize(FVector2D(200.0f, 40.0f)).bHandleMouse(true);
	Show(SNew(SVerticalBox)
		+ SVerticalBox::Slot().FillHeight(1.0f).HAlign(HAlign_Center).VAlign(VAlign_Center)[Centered]);

	// The height is right for the child but the position is too far left, so only the horizontal
	// alignment decides this miss.
	Click(50.0f, 300.0f);
	EXPECT_TRUE(Log.empty()) << "left of the centred child is the slot, not the child";
	Click(400.0f, 300.0f);
	// Entering and moving come before the press because the pointer first has to arrive over the
	// child. The exact list also rules out events left over from the first click.
	EXPECT_EQ(EventsOf(Log, "centred"), (FEventLog{"centred:Enter", "centred:MouseMove", "centred:MouseDown", "centred:MouseUp"}));
}
