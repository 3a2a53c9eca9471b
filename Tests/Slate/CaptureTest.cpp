// Mouse capture sends every pointer event to the captor until it lets go; a mouse lock keeps the
// cursor inside the locking widget until it is released.
#include "SlateTestDriver.h"
#include "Types/SlateConstants.h"
#include "Widgets/SBoxPanel.h"

#include <algorithm>

namespace
{
	// Places two recorders side by side and checks who receives the mouse, and where the cursor
	// may go, as capture, lock and high precision mode begin and end. The captor is 100 units wide
	// at the window's origin, so (50, 50) is over it and (150, 50) is over the other widget, which
	// handles presses by itself. A test gives the captor an OnPress handler whose reply asks for a
	// mode, presses once to enter it, then moves or presses elsewhere and reads the log and the
	// application's state.
	class CaptureTest : public FSlateTestDriver
	{
	protected:
		void SetUp() override
		{
			FSlateTestDriver::SetUp();
			Show(SNew(SHorizontalBox)
				+ SHorizontalBox::Slot().AutoWidth()[SAssignNew(Captor, STestRecorder).Name("captor").Log(&Log)]
				+ SHorizontalBox::Slot().AutoWidth()[SAssignNew(Other, STestRecorder).Name("other").Log(&Log).bHandleMouse(true)]);
		}

		TSharedPtr<STestRecorder> Captor;
		TSharedPtr<STestRecorder> Other;
	};
}

TEST_F(CaptureTest, CaptorGetsPointerEventsAwayFromIt)
{
	Captor->OnPress = [this](const FGeometry&, const FPointerEvent&) { return FReply::Handled().CaptureMouse(Captor.ToSharedRef()); };
	MoveMouse(50.0f, 50.0f);
	Press();
	ASSERT_TRUE(Captor->HasMouseCapture());
	Log.clear();

	// Over the other widget, far from the captor.
	MoveMouse(150.0f, 50.0f);
	Release();

	// Nothing but the captor is hovered while it holds the capture, and it stays hovered.
	EXPECT_TRUE(EventsOf(Log, "other").empty());
	// There is no Leave entry, although the cursor went well past the captor's right edge at x
	// 100.
	EXPECT_EQ(EventsOf(Log, "captor"), (FEventLog{"captor:MouseMove", "captor:MouseUp"}));
	EXPECT_TRUE(Captor->IsHovered());
	// The captor sits at the window's origin, so its local point equals the cursor position. It is
	// not clamped to the captor's width.
	EXPECT_EQ(Captor->LastMoveLocal, FVector2D(150.0f, 50.0f));
}

TEST_F(CaptureTest, CapturedPressesStayWithTheCaptorAndNeverReachItsParents)
{
	TSharedPtr<STestRecorder> Inner;
	Show(SNew(STestContainer).Name("outer").Log(&Log).bHandleMouse(true)
		[
			SAssignNew(Inner, STestRecorder).Name("inner").Log(&Log)
		]);
	// Captures the local pointer by reference, so the handler must not run after this test body
	// ends.
	Inner->OnPress = [&Inner](const FGeometry&, const FPointerEvent&) { return FReply::Handled().CaptureMouse(Inner.ToSharedRef()); };
	MoveMouse(50.0f, 50.0f);
	Press();
	ASSERT_TRUE(Inner->HasMouseCapture());
	// Without the handler the captor leaves later presses unhandled, which is the case where
	// bubbling to the outer container would show.
	Inner->OnPress = nullptr;
	Log.clear();

	// The captor leaves these unhandled, and its parent would take them: they are the captor's alone.
	Press(EMouseButtons::Right);
	Release(EMouseButtons::Right);
	Release();

	// The right button's down and up come first, then the release of the left button held since
	// the capture began.
	EXPECT_EQ(Log, (FEventLog{"inner:MouseDown", "inner:MouseUp", "inner:MouseUp"}));
}

TEST_F(CaptureTest, ReleasingCaptureRoutesByHitTestAgainAndTellsTheCaptor)
{
	Captor->OnPress = [this](const FGeometry&, const FPointerEvent&) { return FReply::Handled().CaptureMouse(Captor.ToSharedRef()); };
	MoveMouse(50.0f, 50.0f);
	Press();
	Log.clear();

	App().ReleaseMouseCapture();
	MoveMouse(150.0f, 50.0f);

	EXPECT_FALSE(Captor->HasMouseCapture());
	// CaptureLost comes from the release itself. Leave follows with the next move, when hit
	// testing finds the other widget under the cursor.
	EXPECT_EQ(EventsOf(Log, "captor"), (FEventLog{"captor:CaptureLost", "captor:Leave"}));
	EXPECT_EQ(EventsOf(Log, "other"), (FEventLog{"other:Enter", "other:MouseMove"}));
}

TEST_F(CaptureTest, CaptureTakenByAnotherWidgetTellsTheLoserOnceAndTakingItAgainTellsNobody)
{
	Captor->OnPress = [this](const FGeometry&, const FPointerEvent&) { return FReply::Handled().CaptureMouse(Captor.ToSharedRef()); };
	MoveMouse(50.0f, 50.0f);
	Press();
	Release();
	// Letting go of the button does not end the capture; it lasts until it is released or passes
	// to another widget.
	ASSERT_TRUE(Captor->HasMouseCapture());

	// The captor's next press hands the mouse to the other widget, whose presses then keep it.
	Captor->OnPress = [this](const FGeometry&, const FPointerEvent&) { return FReply::Handled().CaptureMouse(Other.ToSharedRef()); };
	// Every press on the other widget asks again for the capture it already has, which must not
	// count as a loss.
	Other->OnPress = [this](const FGeometry&, const FPointerEvent&) { return FReply::Handled().CaptureMouse(Other.ToSharedRef()); };
	Log.clear();
	Press();
	Release();
	EXPECT_TRUE(Other->HasMouseCapture());
	EXPECT_FALSE(Captor->HasMouseCapture());
	EXPECT_EQ(std::count(Log.begin(), Log.end(), "captor:CaptureLost"), 1) << testing::PrintToString(Log);

	Log.clear();
	// The cursor is still at (50, 50), over the captor, so these presses reach the other widget
	// through the capture alone.
	Press();
	Release();
	Press(EMouseButtons::Right);
	Release(EMouseButtons::Right);
	EXPECT_TRUE(Other->HasMouseCapture());
	EXPECT_EQ(std::count(Log.begin(), Log.end(), "captor:CaptureLost"), 0) << testing::PrintToString(Log);
	EXPECT_EQ(std::count(Log.begin(), Log.end(), "other:CaptureLost"), 0) << testing::PrintToString(Log);
}

TEST_F(CaptureTest, LockKeepsTheCursorInsideTheWidgetUntilReleased)
{
	Captor->OnPress = [this](const FGeometry&, const FPointerEvent&) { return FReply::Handled().LockMouseToWidget(Captor.ToSharedRef()); };
	MoveMouse(50.0f, 50.0f);
	Press();
	ASSERT_TRUE(App().GetMouseLockRect().IsSet());

	// The captor fills the row's height: x 0..100, y 0..600.
	MoveMouse(500.0f, 700.0f);
	// The right and bottom edges are exclusive: 500 is cut to 99 in a width of 100, and 700 to 599
	// in a height of 600.
	EXPECT_EQ(App().GetCursorPos(), FVector2D(99.0f, 599.0f));
	MoveMouse(-20.0f, 30.0f);
	// Each axis is clamped separately, so -20 becomes 0 while 30 is within range and stays.
	EXPECT_EQ(App().GetCursorPos(), FVector2D(0.0f, 30.0f));

	// The cursor rests at (0, 30), still over the captor, so the next press runs this handler and
	// its reply lifts the lock.
	Captor->OnPress = [this](const FGeometry&, const FPointerEvent&) { return FReply::Handled().ReleaseMouseLock(); };
	Press();
	MoveMouse(500.0f, 300.0f);
	EXPECT_EQ(App().GetCursorPos(), FVector2D(500.0f, 300.0f));
}

// One reply sets both capture and lock, so a reset that clears just one of them fails here.
TEST_F(CaptureTest, ResetToDefaultPointerInputSettingsReleasesCaptureAndLock)
{
	Captor->OnPress = [this](const FGeometry&, const FPointerEvent&)
	{ return FReply::Handled().CaptureMouse(Captor.ToSharedRef()).LockMouseToWidget(Captor.ToSharedRef()); };
	MoveMouse(50.0f, 50.0f);
	Press();
	ASSERT_TRUE(Captor->HasMouseCapture());

	App().ResetToDefaultPointerInputSettings();

	EXPECT_FALSE(App().HasAnyMouseCaptor());
	EXPECT_FALSE(App().GetMouseLockRect().IsSet());
	MoveMouse(500.0f, 300.0f);
	EXPECT_EQ(App().GetCursorPos(), FVector2D(500.0f, 300.0f));
	EXPECT_TRUE(App().IsCursorVisible());
}

TEST_F(CaptureTest, PressedButtonsAreKnownWhileHandlersRun)
{
	MoveMouse(150.0f, 50.0f);
	Press(EMouseButtons::Left);
	Press(EMouseButtons::Right);
	EXPECT_EQ(App().GetPressedMouseButtons().Num(), 2);

	Release(EMouseButtons::Left);
	EXPECT_TRUE(App().GetPressedMouseButtons().Contains(EKeys::RightMouseButton));
	EXPECT_FALSE(App().GetPressedMouseButtons().Contains(EKeys::LeftMouseButton));
	Release(EMouseButtons::Right);
	EXPECT_EQ(App().GetPressedMouseButtons().Num(), 0);
}

TEST_F(CaptureTest, ReadyMadeEventsLeaveThePressedButtonsToThePlatformEntryPoints)
{
	MoveMouse(150.0f, 50.0f);
	TSet<FKey> Held;
	Held.Add(EKeys::LeftMouseButton);
	// The event itself says the left button is held, yet the application's own set of pressed
	// buttons must not take that over.
	const FPointerEvent Down(0, SlateConstants::CursorPointerIndex, FVector2D(150.0f, 50.0f), FVector2D(150.0f, 50.0f), Held,
		EKeys::LeftMouseButton, 0.0f, FModifierKeysState());
	App().ProcessMouseButtonDownEvent(Window, Down);
	EXPECT_EQ(EventsOf(Log, "other"), (FEventLog{"other:Enter", "other:MouseMove", "other:MouseDown"}));
	EXPECT_EQ(App().GetPressedMouseButtons().Num(), 0) << "only OnMouseDown presses a button";

	// A real press puts the button in the set, so the hand-made release below has something it
	// could wrongly remove.
	Press(EMouseButtons::Left);
	const FPointerEvent Up(0, SlateConstants::CursorPointerIndex, FVector2D(150.0f, 50.0f), FVector2D(150.0f, 50.0f), TSet<FKey>(),
		EKeys::LeftMouseButton, 0.0f, FModifierKeysState());
	App().ProcessMouseButtonUpEvent(Up);
	EXPECT_TRUE(App().GetPressedMouseButtons().Contains(EKeys::LeftMouseButton)) << "only OnMouseUp releases it";
	Release(EMouseButtons::Left);
}

// Runs the same entry and checks for three ways of ending the mode. The handler asks for high
// precision movement alone, yet the captor must hold the capture afterwards, so losing the capture
// is what ends the mode.
TEST_F(CaptureTest, HighPrecisionMouseHidesAndHoldsTheCursorAndEndsWithTheCapture)
{
	const struct
	{
		const char* Name;
		TFunction<void()> End;
	} Cases[] = {
		{"the captor's capture is released", [this] { App().ReleaseMouseCapture(); }},
		{"the pointer settings are reset", [this] { App().ResetToDefaultPointerInputSettings(); }},
		{"another widget takes the mouse", [this]
			{
				// The captor hands the mouse on (without asking for high precision).
				Captor->OnPress = [this](const FGeometry&, const FPointerEvent&)
					{ return FReply::Handled().CaptureMouse(Other.ToSharedRef()); };
				// The captor still has the capture, so the right press goes to it and its new
				// reply passes the mouse on.
				Press(EMouseButtons::Right);
				Release(EMouseButtons::Right);
				Captor->OnPress = nullptr;
				// A failure here returns from the lambda only, so the checks after Case.End()
				// still run.
				ASSERT_TRUE(Other->HasMouseCapture());
			}},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Clears any capture or mode left by the previous case, so that each one starts from the
		// same state.
		App().ResetToDefaultPointerInputSettings();
		Captor->OnPress = [this](const FGeometry&, const FPointerEvent&)
			{ return FReply::Handled().UseHighPrecisionMouseMovement(Captor.ToSharedRef()); };
		MoveMouse(50.0f, 50.0f);
		Press();
		Release();
		// Removed so that a later press cannot enter the mode again.
		Captor->OnPress = nullptr;
		ASSERT_TRUE(Captor->HasMouseCapture());
		EXPECT_TRUE(App().IsUsingHighPrecisionMouseMovment());
		EXPECT_FALSE(App().IsCursorVisible());

		// The platform reports raw deltas; the cursor stays where it was hidden.
		Captor->SyntheticMoves = 0;
		App().OnRawMouseMove(7, -3);
		// The raw delta arrives as given, though the cursor itself has not moved.
		EXPECT_EQ(Captor->LastMoveDelta, FVector2D(7.0f, -3.0f));
		EXPECT_EQ(App().GetCursorPos(), FVector2D(50.0f, 50.0f));
		// Nothing under a hidden cursor is synthesised a move.
		App().QueueSynthesizedMouseMove();
		// The queued move would be delivered during a tick, so the count means nothing before
		// this.
		Tick();
		EXPECT_EQ(Captor->SyntheticMoves, 0);

		Case.End();
		EXPECT_FALSE(App().IsUsingHighPrecisionMouseMovment());
		EXPECT_TRUE(App().IsCursorVisible());
	}
}
