// Synthetic mouse moves: when what lies under a still cursor may have changed (a window appears
// under it, the wheel scrolled or zoomed something), the application sends the widgets there a
// move of its own at the next ticks, marked synthetic, with no delta, and detects no drag from it.
#include "SlateTestDriver.h"
#include "Widgets/SBoxPanel.h"

namespace
{
	// Takes the wheel (as a scrolled list or a zoomed view does) and records the moves it gets.
	class SWheelTarget : public SLeafWidget
	{
	public:
		SLATE_BEGIN_ARGS(SWheelTarget) {}
		SLATE_END_ARGS()

		void Construct(const FArguments&) {}

		FVector2D ComputeDesiredSize(float) const override { return FVector2D(100.0f, 100.0f); }
		int32 OnPaint(const FPaintArgs&, const FGeometry&, const FSlateRect&, FSlateWindowElementList&, int32 LayerId,
			const FWidgetStyle&, bool) const override
		{
			return LayerId;
		}
		FReply OnMouseWheel(const FGeometry&, const FPointerEvent&) override
		{
			return bTakesWheel ? FReply::Handled() : FReply::Unhandled();
		}
		FReply OnMouseMove(const FGeometry&, const FPointerEvent& Event) override
		{
			(Event.IsSynthetic() ? SyntheticMoves : Moves) += 1;
			return FReply::Unhandled();
		}

		bool bTakesWheel = true;
		int32 Moves = 0;
		int32 SyntheticMoves = 0;
	};

	class SyntheticMouseMoveTest : public FSlateTestDriver
	{
	};
}

TEST_F(SyntheticMouseMoveTest, WindowAppearingUnderAStillCursorSendsItAMoveAtTheCursor)
{
	// The cursor rests where the window will open; it does not move again.
	App().SetCursorPos(FVector2D(30.0f, 40.0f));
	const TSharedRef<STestRecorder> Target = SNew(STestRecorder).Name("target").Log(&Log);
	Show(Target);

	EXPECT_GE(Target->SyntheticMoves, 1) << "the widget under the cursor learns where it is";
	EXPECT_EQ(Target->LastMoveLocal, FVector2D(30.0f, 40.0f));
	EXPECT_EQ(Target->LastMoveDelta, FVector2D::ZeroVector);
	EXPECT_TRUE(Target->IsHovered());

	// Once the window has settled, a still cursor gets nothing more.
	Tick();
	Tick();
	const int32 Settled = Target->SyntheticMoves;
	Tick();
	EXPECT_EQ(Target->SyntheticMoves, Settled);
}

TEST_F(SyntheticMouseMoveTest, WheelThatAWidgetTookIsFollowedByMovesAtTheNextTicksOnly)
{
	const struct
	{
		const char* Name;
		bool bTakesWheel;
		int32 Expected;
	} Cases[] = {
		{"taken: the next two ticks send a move", true, 2},
		{"nobody took it: nothing changed under the cursor", false, 0},
	};
	TSharedPtr<SWheelTarget> Target;
	Show(SAssignNew(Target, SWheelTarget));
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Tick();
		Tick();
		MoveMouse(50.0f, 50.0f);
		Target->bTakesWheel = Case.bTakesWheel;
		Target->SyntheticMoves = 0;
		App().OnMouseWheel(1.0f);
		EXPECT_EQ(Target->SyntheticMoves, 0) << "not before the tick";
		for (int32 Index = 0; Index < 4; ++Index)
		{
			Tick();
		}
		EXPECT_EQ(Target->SyntheticMoves, Case.Expected);
		MoveMouse(60.0f, 50.0f);
	}
}

TEST_F(SyntheticMouseMoveTest, SyntheticMoveDetectsNoDragAndARealMoveStillDoes)
{
	const TSharedRef<STestRecorder> Source = SNew(STestRecorder).Name("source").Log(&Log);
	Source->OnPress = [&Source](const FGeometry&, const FPointerEvent&)
		{ return FReply::Handled().DetectDrag(Source, EKeys::LeftMouseButton); };
	Show(Source);
	MoveMouse(10.0f, 10.0f);
	Press();
	Log.clear();

	// The cursor is put past the drag distance without a move being reported.
	App().SetCursorPos(FVector2D(10.0f + App().GetDragTriggerDistance() + 5.0f, 10.0f));
	App().QueueSynthesizedMouseMove();
	Tick();
	EXPECT_GE(Source->SyntheticMoves, 1);
	EXPECT_TRUE(std::find(Log.begin(), Log.end(), "source:DragDetected") == Log.end());

	App().SetCursorPos(FVector2D(10.0f + App().GetDragTriggerDistance() + 6.0f, 10.0f));
	App().OnMouseMove();
	EXPECT_TRUE(std::find(Log.begin(), Log.end(), "source:DragDetected") != Log.end());
	Release();
}
