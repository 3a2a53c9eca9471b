// The game viewport's own part of input: a click into a game world's viewport takes the mouse for
// the game by the client's capture mode, and the viewport is in the foreground while its window is
// the active one, whatever Slate focus does.
#include "GameViewportSlateTest.h"

#include "Slate/SceneViewport.h"

#include <algorithm>

namespace
{
	// Adds to the shared fixture a point to click and two probes: capture is asked of the
	// viewport's widget, the foreground state of the viewport behind it.
	class SceneViewportTest : public FGameViewportSlateTest
	{
	protected:
		// A point of the game with no widget over it.
		static constexpr float GameX = 400.0f;
		static constexpr float GameY = 300.0f;

		bool IsCaptured() const { return ViewportWidget->HasMouseCapture(); }
		bool IsInFront() const { return Viewport->GetViewport()->IsForegroundWindow(); }
	};
}

TEST_F(SceneViewportTest, ClickIntoTheGameTakesTheMouseByTheCaptureMode)
{
	// Each case clicks twice. The first click is checked while held and after its release, and the
	// count of presses is checked after both. Under CapturePermanently the press that captures is
	// kept from the game, so the first click adds 0 and the second, made with the mouse already
	// captured, adds 1. In the other modes both presses arrive, which gives 2.
	const struct
	{
		const char* Name;
		EMouseCaptureMode Mode;
		bool bGameShowsCursor;
		EMouseButtons::Type Button;
		bool bCapturedWhileHeld;
		bool bCapturedAfterRelease;
		// Presses the game sees of the two clicks.
		int32 PressesSeen;
	} Cases[] = {
		{"default: the first press already reaches the game, no cursor keeps the mouse",
			EMouseCaptureMode::CapturePermanently_IncludingInitialMouseDown, false, EMouseButtons::Left, true, true, 2},
		{"a game showing a cursor gets the mouse back with the button",
			EMouseCaptureMode::CapturePermanently_IncludingInitialMouseDown, true, EMouseButtons::Left, true, false, 2},
		{"permanent capture: the press that captures only takes the mouse",
			EMouseCaptureMode::CapturePermanently, false, EMouseButtons::Left, true, true, 1},
		{"capture during the press", EMouseCaptureMode::CaptureDuringMouseDown, false, EMouseButtons::Left, true, false, 2},
		{"capture during a right press, left button", EMouseCaptureMode::CaptureDuringRightMouseDown, false, EMouseButtons::Left, false, false, 2},
		{"capture during a right press, right button", EMouseCaptureMode::CaptureDuringRightMouseDown, false, EMouseButtons::Right, true, false, 2},
		{"no capture", EMouseCaptureMode::NoCapture, false, EMouseButtons::Left, false, false, 2},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The case before may have left the mouse captured and the game focused. Both are undone,
		// so that the first press of this case is the one that captures and focuses.
		App().ResetToDefaultPointerInputSettings();
		App().ClearKeyboardFocus();
		Viewport->SetMouseCaptureMode(Case.Mode);
		Player->PlayerController->bShowMouseCursor = Case.bGameShowsCursor;
		// The table uses the left and right buttons only; any other would be bound as the right
		// one.
		const FKey ButtonKey = Case.Button == EMouseButtons::Left ? EKeys::LeftMouseButton : EKeys::RightMouseButton;
		// Bindings of the case before are dropped, so one press runs the command once and Runs can
		// stand for the number of presses.
		PlayerInput->DebugExecBindings.Reset();
		Bind(ButtonKey, TEXT("Test.GamePress"));
		FTestConsoleCommand GamePresses(TEXT("Test.GamePress"));

		MoveMouse(GameX, GameY);
		Press(Case.Button);
		EXPECT_EQ(IsCaptured(), Case.bCapturedWhileHeld);
		EXPECT_EQ(App().GetKeyboardFocusedWidget(), TSharedPtr<SWidget>(ViewportWidget)) << "the press focuses the game";
		Release(Case.Button);
		EXPECT_EQ(IsCaptured(), Case.bCapturedAfterRelease);

		// This click starts from whatever capture state the first one left, which is what sets the
		// modes apart in the count.
		Click(GameX + 10.0f, GameY, Case.Button);
		EXPECT_EQ(GamePresses.Runs, Case.PressesSeen);
	}
}

TEST_F(SceneViewportTest, MouseStaysCapturedWhileAnyOfTheButtonsIsHeld)
{
	const struct
	{
		const char* Name;
		EMouseCaptureMode Mode;
		bool bGameShowsCursor;
		// Released first; the other button is released last.
		EMouseButtons::Type FirstUp;
	} Cases[] = {
		{"capture during the press, right up first", EMouseCaptureMode::CaptureDuringMouseDown, false, EMouseButtons::Right},
		{"capture during the press, left up first", EMouseCaptureMode::CaptureDuringMouseDown, false, EMouseButtons::Left},
		{"cursor shown, right up first", EMouseCaptureMode::CapturePermanently_IncludingInitialMouseDown, true, EMouseButtons::Right},
		{"cursor shown, left up first", EMouseCaptureMode::CapturePermanently_IncludingInitialMouseDown, true, EMouseButtons::Left},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		App().ResetToDefaultPointerInputSettings();
		Viewport->SetMouseCaptureMode(Case.Mode);
		Player->PlayerController->bShowMouseCursor = Case.bGameShowsCursor;
		// The table names the button that goes up first, and the last one follows from it: right
		// first means left last.
		const EMouseButtons::Type LastUp = Case.FirstUp == EMouseButtons::Left ? EMouseButtons::Right : EMouseButtons::Left;
		MoveMouse(GameX, GameY);
		Press(EMouseButtons::Left);
		Press(EMouseButtons::Right);
		ASSERT_TRUE(IsCaptured());
		Release(Case.FirstUp);
		EXPECT_TRUE(IsCaptured()) << "a button is still down";
		Release(LastUp);
		EXPECT_FALSE(IsCaptured()) << "the last button is up";
	}
}

TEST_F(SceneViewportTest, CapturedMouseGoesToTheGameEvenOverAWidgetAndIsReleasedWhenTheGameLosesFocus)
{
	// The child takes mouse input, so an empty log while the game has the mouse is due to the
	// capture and not to a child that ignores clicks. The later click at the same point, which the
	// child does log, shows that the point lies over it.
	const TSharedRef<STestRecorder> Child = SNew(STestRecorder).Name("child").Log(&Log).bFocusable(true).bHandleMouse(true);
	AddOverGame(Child);
	Click(GameX, GameY);
	ASSERT_TRUE(IsCaptured());
	Log.clear();

	Click(50.0f, 50.0f);
	EXPECT_TRUE(EventsOf(Log, "child").empty()) << "the captor gets the click";

	// Focus is moved by a call, because a click on the child would still go to the captor.
	App().SetKeyboardFocus(Child);
	EXPECT_FALSE(IsCaptured()) << "focus moved away from the game";
	Log.clear();
	Click(50.0f, 50.0f);
	const FEventLog ChildEvents = EventsOf(Log, "child");
	// Searched for one by one, as other events may be logged around the click.
	EXPECT_NE(std::find(ChildEvents.begin(), ChildEvents.end(), "child:MouseDown"), ChildEvents.end());
	EXPECT_NE(std::find(ChildEvents.begin(), ChildEvents.end(), "child:MouseUp"), ChildEvents.end());
}

TEST_F(SceneViewportTest, CaptureEndsWhenTheViewportsWindowLeavesTheFront)
{
	Click(GameX, GameY);
	ASSERT_TRUE(IsCaptured());
	// Capture and keyboard focus are separate states: losing the active window ends the first and
	// leaves the second.
	Blur();
	EXPECT_FALSE(IsCaptured());
	EXPECT_TRUE(ViewportWidget->HasKeyboardFocus()) << "the game keeps the keyboard";
}

TEST_F(SceneViewportTest, ViewportIsInFrontWhileItsWindowIsActiveWhateverHasFocus)
{
	ASSERT_TRUE(App().SetKeyboardFocus(ViewportWidget));
	ASSERT_EQ(App().GetActiveTopLevelWindow(), Window) << "the window was shown last";
	EXPECT_TRUE(IsInFront());

	const TSharedRef<SWindow> OtherWindow = SNew(SWindow).ScreenPosition(FVector2D(900.0f, 0.0f));
	// The new window becomes the active one while the keyboard focus stays in the game, so the two
	// checks below must differ.
	App().AddWindow(OtherWindow);
	EXPECT_FALSE(IsInFront()) << "another window came to the front";
	EXPECT_TRUE(ViewportWidget->HasKeyboardFocus());

	Focus();
	EXPECT_TRUE(IsInFront());
	Blur();
	EXPECT_FALSE(IsInFront()) << "no window is in front";

	// With no focus left anywhere in the game, the next result can come from the window's
	// activation alone.
	App().ClearKeyboardFocus();
	Focus();
	EXPECT_TRUE(IsInFront()) << "focus plays no part";
	App().DestroyWindowImmediately(OtherWindow);
}

TEST_F(SceneViewportTest, ClickIntoTheGameLocksTheMouseByTheLockModeAndHidesItForAGameWithoutCursor)
{
	// The cursor is hidden during capture if the game shows none or if the viewport is told to
	// hide it. The third case, shown and not hidden, is the only one without high precision; the
	// fourth shows a cursor but hides it while the button is held.
	const struct
	{
		const char* Name;
		bool bGameShowsCursor;
		EMouseLockMode LockMode;
		bool bHideCursorDuringCapture;
		bool bLockedWhileHeld;
		// Hidden, held still and steering by raw deltas.
		bool bHighPrecisionWhileHeld;
		// No case sets a capture mode, so this follows from bGameShowsCursor alone: a game without
		// a cursor keeps the mouse, one with a cursor gives it back.
		bool bCapturedAfterRelease;
	} Cases[] = {
		{"a game without a cursor steers with the mouse, locked on capture", false, EMouseLockMode::LockOnCapture, false, true, true, true},
		{"without a lock the mouse is still the game's, unlocked", false, EMouseLockMode::DoNotLock, false, false, true, true},
		{"a game showing its cursor keeps it visible and gets the mouse back", true, EMouseLockMode::LockOnCapture, false, true, false, false},
		{"a cursor hidden during capture", true, EMouseLockMode::LockOnCapture, true, true, true, false},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		App().ResetToDefaultPointerInputSettings();
		App().ClearKeyboardFocus();
		Player->PlayerController->bShowMouseCursor = Case.bGameShowsCursor;
		Viewport->SetMouseLockMode(Case.LockMode);
		Viewport->SetHideCursorDuringCapture(Case.bHideCursorDuringCapture);

		MoveMouse(GameX, GameY);
		Press();
		ASSERT_TRUE(IsCaptured());
		EXPECT_EQ(App().GetMouseLockWidget() == ViewportWidget, Case.bLockedWhileHeld);
		EXPECT_EQ(App().IsUsingHighPrecisionMouseMovment(), Case.bHighPrecisionWhileHeld);
		EXPECT_EQ(App().IsCursorVisible(), !Case.bHighPrecisionWhileHeld);
		if (Case.bHighPrecisionWhileHeld)
		{
			// The raw move steers the game without moving the cursor, which stays at 400, 300 and
			// does not go to 412, 305.
			App().OnRawMouseMove(12, 5);
			EXPECT_EQ(App().GetCursorPos(), FVector2D(GameX, GameY)) << "the hidden cursor is held where it was";
		}
		else
		{
			MoveMouse(GameX + 12.0f, GameY + 5.0f);
		}
		Release();
		EXPECT_EQ(IsCaptured(), Case.bCapturedAfterRelease);
		if (!Case.bCapturedAfterRelease)
		{
			EXPECT_FALSE(App().GetMouseLockWidget().IsValid()) << "the lock ends with the capture";
			EXPECT_FALSE(App().IsUsingHighPrecisionMouseMovment());
			// The shape is asked for again at the next frame.
			Tick();
			EXPECT_TRUE(App().IsCursorVisible());
		}
		// Only the last case comes here. Its raw move of 12, 5 must leave no trace once the button
		// is up.
		if (Case.bHideCursorDuringCapture)
		{
			EXPECT_EQ(App().GetCursorPos(), FVector2D(GameX, GameY)) << "the cursor comes back where it was hidden";
		}
	}
	// The last case leaves the hiding of the cursor switched on, so the viewport's settings are
	// put back.
	Viewport->SetMouseLockMode(EMouseLockMode::LockOnCapture);
	Viewport->SetHideCursorDuringCapture(false);
}

TEST_F(SceneViewportTest, ResettingThePointerSettingsShowsTheCursorAndFreesTheMouse)
{
	Click(GameX, GameY);
	ASSERT_TRUE(IsCaptured());
	ASSERT_TRUE(App().IsUsingHighPrecisionMouseMovment());
	ASSERT_EQ(App().GetMouseLockWidget(), TSharedPtr<SWidget>(ViewportWidget));

	// One call has to undo the three states asserted above: capture, lock and high precision.
	App().ResetToDefaultPointerInputSettings();
	EXPECT_FALSE(IsCaptured());
	EXPECT_FALSE(App().GetMouseLockWidget().IsValid());
	EXPECT_FALSE(App().IsUsingHighPrecisionMouseMovment());
	// The game keeps the keyboard; its hidden cursor is only hidden while it has the mouse.
	EXPECT_TRUE(ViewportWidget->HasKeyboardFocus());
	// Each check of the cursor follows a move of one pixel, so it reads the state after new
	// pointer input and not the one the reset left. Between the two moves only the keyboard focus
	// changes.
	MoveMouse(GameX + 1.0f, GameY);
	EXPECT_FALSE(App().IsCursorVisible()) << "the focused game still hides its cursor over itself";
	App().ClearKeyboardFocus();
	MoveMouse(GameX + 2.0f, GameY);
	EXPECT_TRUE(App().IsCursorVisible());
}

TEST_F(SceneViewportTest, FocusGivenToTheGameTakesTheMouseAsAClickWould)
{
	// No button is pressed here: under the fixture's capture mode, focus alone must bring capture,
	// lock and high precision.
	ASSERT_TRUE(App().SetKeyboardFocus(ViewportWidget));
	EXPECT_TRUE(IsCaptured());
	EXPECT_EQ(App().GetMouseLockWidget(), TSharedPtr<SWidget>(ViewportWidget));
	EXPECT_TRUE(App().IsUsingHighPrecisionMouseMovment());

	// Not when the mouse is kept only while a button is held.
	App().ResetToDefaultPointerInputSettings();
	// Focus is taken away first, so that setting it below is a real change and the missing capture
	// can only come from the new mode.
	App().ClearKeyboardFocus();
	Viewport->SetMouseCaptureMode(EMouseCaptureMode::CaptureDuringMouseDown);
	ASSERT_TRUE(App().SetKeyboardFocus(ViewportWidget));
	EXPECT_FALSE(IsCaptured());
}
