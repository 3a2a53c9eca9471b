// A requested drag starts once the pointer travelled past the trigger distance; the operation
// then enters, moves over and drops on the widgets under the cursor.
#include "Input/DragAndDrop.h"
#include "SlateTestDriver.h"
#include "Widgets/SBoxPanel.h"

namespace
{
	// The operation counts its drops and keeps the last result, while the fixture wires two
	// recorders, source at x 0..100 and target at x 100..200, into a full drag. A press on the
	// source asks for drag detection and capture, the detected drag begins the shared operation,
	// and the target accepts it on release. A test must therefore move onto the source, press, and
	// only then travel far enough.
	class FTestDragOperation : public FDragDropOperation
	{
	public:
		// Gives the class the type identity that GetOperationAs() checks before it casts.
		DRAG_DROP_OPERATOR_TYPE(FTestDragOperation, FDragDropOperation)

		FTestDragOperation() { MouseCursor = EMouseCursor::GrabHandClosed; }

		// Also runs when no widget took the drop, then with bDropWasHandled false.
		void OnDrop(bool bDropWasHandled, const FPointerEvent&) override
		{
			++DropCount;
			bLastDropHandled = bDropWasHandled;
		}

		FCursorReply OnCursorQuery() override { return FCursorReply::Cursor(EMouseCursor::GrabHandClosed); }

		int32 DropCount = 0;
		bool bLastDropHandled = false;
	};

	class DragDropTest : public FSlateTestDriver
	{
	protected:
		void SetUp() override
		{
			FSlateTestDriver::SetUp();
			Show(SNew(SHorizontalBox)
				+ SHorizontalBox::Slot().AutoWidth()[SAssignNew(Source, STestRecorder).Name("source").Log(&Log)]
				+ SHorizontalBox::Slot().AutoWidth()[SAssignNew(Target, STestRecorder).Name("target").Log(&Log).bHandleMouse(true)]);

			// SetUp() runs before each test, so the drop count starts at 0 every time.
			Operation = MakeShared<FTestDragOperation>();
			// This only arms the detection for the left button; no drag exists until the hook
			// below replies.
			Source->OnPress = [this](const FGeometry&, const FPointerEvent&)
			{ return FReply::Handled().DetectDrag(Source.ToSharedRef(), EKeys::LeftMouseButton).CaptureMouse(Source.ToSharedRef()); };
			Source->OnDragDetectedReply = [this](const FGeometry&, const FPointerEvent&)
			{ return FReply::Handled().BeginDragDrop(Operation.ToSharedRef()); };
			// An operation of another type gives an invalid pointer here, and the drop stays
			// unhandled.
			Target->OnDropReply = [](const FGeometry&, const FDragDropEvent& Event)
			{ return Event.GetOperationAs<FTestDragOperation>().IsValid() ? FReply::Handled() : FReply::Unhandled(); };
		}

		// Compares whole entries, so counting "source:Leave" does not pick up "source:DragLeave".
		int32 Count(const std::string& Entry) const { return static_cast<int32>(std::count(Log.begin(), Log.end(), Entry)); }

		TSharedPtr<STestRecorder> Source;
		TSharedPtr<STestRecorder> Target;
		TSharedPtr<FTestDragOperation> Operation;
	};
}

TEST_F(DragDropTest, DragIsNotDetectedWithinTheTriggerDistance)
{
	MoveMouse(50.0f, 50.0f);
	Press();
	// Stops one unit short of the trigger distance, measured from the press.
	MoveMouse(50.0f + App().GetDragTriggerDistance() - 1.0f, 50.0f);

	EXPECT_EQ(Count("source:DragDetected"), 0);
	EXPECT_FALSE(App().IsDragDropping());
}

TEST_F(DragDropTest, DragIsDetectedOncePastTheTriggerDistance)
{
	MoveMouse(50.0f, 50.0f);
	Press();
	MoveMouse(60.0f, 50.0f);
	MoveMouse(70.0f, 50.0f);

	// The second move takes the pointer still farther, to 20 units, but must not detect the drag
	// again.
	EXPECT_EQ(Count("source:DragDetected"), 1);
	EXPECT_TRUE(App().IsDragDropping());
	EXPECT_EQ(App().GetDragDroppingContent(), StaticCastSharedPtr<FDragDropOperation>(Operation));
	EXPECT_EQ(App().GetCurrentCursor(), EMouseCursor::GrabHandClosed);
}

TEST_F(DragDropTest, ReleaseBeforeTheDistanceCancelsTheDetection)
{
	MoveMouse(50.0f, 50.0f);
	Press();
	Release();
	// 40 units from the press, yet the release has already disarmed the detection.
	MoveMouse(90.0f, 50.0f);

	EXPECT_EQ(Count("source:DragDetected"), 0);
}

TEST_F(DragDropTest, OperationEntersMovesOverAndDropsOnTheTarget)
{
	MoveMouse(50.0f, 50.0f);
	Press();
	MoveMouse(70.0f, 50.0f);
	Log.clear();

	MoveMouse(150.0f, 50.0f);
	MoveMouse(160.0f, 50.0f);
	Release();

	// The move to 150 gives DragEnter and DragOver, the move to 160 another DragOver, and the
	// release Drop and DragLeave, then Enter as the mouse returns.
	EXPECT_EQ(EventsOf(Log, "target"),
		(FEventLog{"target:DragEnter", "target:DragOver", "target:DragOver", "target:Drop", "target:DragLeave", "target:Enter"}));
	EXPECT_EQ(Count("source:DragLeave"), 1);
	EXPECT_EQ(Operation->DropCount, 1);
	EXPECT_TRUE(Operation->bLastDropHandled);
	EXPECT_FALSE(App().IsDragDropping());
	// The capture taken with the press ends with the drag.
	EXPECT_FALSE(Source->HasMouseCapture());
	// The target handles the mouse, but a release that drops is delivered as a drop instead.
	EXPECT_EQ(Count("target:MouseUp"), 0);
}

TEST_F(DragDropTest, DropWhereNobodyAcceptsIsReportedUnhandled)
{
	MoveMouse(50.0f, 50.0f);
	Press();
	MoveMouse(70.0f, 50.0f);
	// Past both recorders, which end at x 200, so no widget can accept the drop.
	MoveMouse(500.0f, 50.0f);
	Release();

	EXPECT_EQ(Operation->DropCount, 1);
	EXPECT_FALSE(Operation->bLastDropHandled);
}

TEST_F(DragDropTest, HoveredWidgetSeesTheMouseLeaveForTheLengthOfTheDrag)
{
	MoveMouse(50.0f, 50.0f);
	Press();
	Log.clear();
	// 20 units are enough to start the drag while the cursor is still over the source.
	MoveMouse(70.0f, 50.0f);
	ASSERT_TRUE(App().IsDragDropping());
	EXPECT_EQ(Count("source:Leave"), 1) << "the drag takes the mouse's place";
	EXPECT_FALSE(Source->IsHovered());

	MoveMouse(80.0f, 50.0f);
	EXPECT_EQ(Count("source:Enter"), 0) << "moving over it during the drag is no mouse enter";
	Release();
	EXPECT_EQ(Count("source:Enter"), 1) << "the drop gives the mouse back";
}
