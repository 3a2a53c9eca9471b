// Enter and leave follow the hovered path as the cursor moves; the cursor shape comes from the
// deepest hovered widget that has one.
#include "SlateTestDriver.h"
#include "Widgets/SBoxPanel.h"

namespace
{
	// The fixture nests two recorders in a container and gives a cursor shape to the container and
	// the left recorder only. Tests move between x 50 (left), x 150 (right) and x 900 (beyond the
	// 800 wide window) and check hover flags, log and cursor after each step.
	class HoverTest : public FSlateTestDriver
	{
	protected:
		void SetUp() override
		{
			FSlateTestDriver::SetUp();
			Show(SAssignNew(Row, STestContainer).Name("row").Log(&Log).Cursor(EMouseCursor::Crosshairs)
				[
					SNew(SHorizontalBox)
					+ SHorizontalBox::Slot().AutoWidth()[SAssignNew(Left, STestRecorder).Name("left").Log(&Log).Cursor(EMouseCursor::Hand)]
					+ SHorizontalBox::Slot().AutoWidth()[SAssignNew(Right, STestRecorder).Name("right").Log(&Log)]
				]);
			Log.clear();
		}

		TSharedPtr<STestContainer> Row;
		TSharedPtr<STestRecorder> Left;
		TSharedPtr<STestRecorder> Right;
	};
}

TEST_F(HoverTest, MovingBetweenSiblingsLeavesOneAndEntersTheOther)
{
	MoveMouse(50.0f, 50.0f);
	EXPECT_TRUE(Left->IsHovered());
	EXPECT_TRUE(Row->IsHovered());
	// Being hovered holds for the whole path under the cursor, being directly hovered only for its
	// deepest widget.
	EXPECT_TRUE(Left->IsDirectlyHovered());
	EXPECT_FALSE(Row->IsDirectlyHovered());

	Log.clear();
	MoveMouse(150.0f, 50.0f);

	// The leave comes before the enter; the row is on both paths and stays hovered.
	EXPECT_EQ(Log, (FEventLog{"left:Leave", "right:Enter", "right:MouseMove"}));
	EXPECT_FALSE(Left->IsHovered());
	EXPECT_TRUE(Right->IsHovered());
	EXPECT_TRUE(Row->IsHovered());
}

TEST_F(HoverTest, LeavingTheWindowLeavesEveryHoveredWidget)
{
	MoveMouse(50.0f, 50.0f);
	Log.clear();
	MoveMouse(900.0f, 50.0f);

	// The row's loss of hover shows in its flag, not in the log.
	EXPECT_EQ(Log, (FEventLog{"left:Leave"}));
	EXPECT_FALSE(Left->IsHovered());
	EXPECT_FALSE(Row->IsHovered());
}

TEST_F(HoverTest, CursorComesFromTheDeepestWidgetThatSetsOne)
{
	MoveMouse(50.0f, 50.0f);
	EXPECT_EQ(App().GetCurrentCursor(), EMouseCursor::Hand);

	MoveMouse(150.0f, 50.0f);
	// The right recorder sets no cursor, so the row's applies.
	EXPECT_EQ(App().GetCurrentCursor(), EMouseCursor::Crosshairs);

	MoveMouse(900.0f, 50.0f);
	EXPECT_EQ(App().GetCurrentCursor(), EMouseCursor::Default);
}

TEST_F(HoverTest, CursorChangeIsSeenAtTheNextFrameWithoutMoving)
{
	MoveMouse(150.0f, 50.0f);
	// None is a cursor that is set, not a missing one, so it hides the cursor instead of falling
	// back to the row's.
	Right->SetCursor(TOptional<EMouseCursor::Type>(EMouseCursor::None));
	// The frame asks for the cursor again, though the mouse has not moved.
	Tick();

	EXPECT_EQ(App().GetCurrentCursor(), EMouseCursor::None);
	EXPECT_FALSE(App().IsCursorVisible());
}
