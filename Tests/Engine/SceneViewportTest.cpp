// The game viewport's own part of input: a click into a game world's viewport takes the mouse for
// the game by the client's capture mode, and the viewport is in the foreground while its window is
// the active one, whatever Slate focus does.
#include "GameViewportSlateTest.h"

#include "Slate/SceneViewport.h"

#include <algorithm>

namespace
{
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
		App().ResetToDefaultPointerInputSettings();
		App().ClearKeyboardFocus();
		Viewport->SetMouseCaptureMode(Case.Mode);
		Player->PlayerController->bShowMouseCursor = Case.bGameShowsCursor;
		const FKey ButtonKey = Case.Button == EMouseButtons::Left ? EKeys::LeftMouseButton : EKeys::RightMouseButton;
		PlayerInput->DebugExecBindings.Reset();
		Bind(ButtonKey, TEXT("Test.GamePress"));
		FTestConsoleCommand GamePresses(TEXT("Test.GamePress"));

		MoveMouse(GameX, GameY);
		Press(Case.Button);
		EXPECT_EQ(IsCaptured(), Case.bCapturedWhileHeld);
		EXPECT_EQ(App().GetKeyboardFocusedWidget(), TSharedPtr<SWidget>(ViewportWidget)) << "the press focuses the game";
		Release(Case.Button);
		EXPECT_EQ(IsCaptured(), Case.bCapturedAfterRelease);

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
	const TSharedRef<STestRecorder> Child = SNew(STestRecorder).Name("child").Log(&Log).bFocusable(true).bHandleMouse(true);
	AddOverGame(Child);
	Click(GameX, GameY);
	ASSERT_TRUE(IsCaptured());
	Log.clear();

	Click(50.0f, 50.0f);
	EXPECT_TRUE(EventsOf(Log, "child").empty()) << "the captor gets the click";

	App().SetKeyboardFocus(Child);
	EXPECT_FALSE(IsCaptured()) << "focus moved away from the game";
	Log.clear();
	Click(50.0f, 50.0f);
	const FEventLog ChildEvents = EventsOf(Log, "child");
	EXPECT_NE(std::find(ChildEvents.begin(), ChildEvents.end(), "child:MouseDown"), ChildEvents.end());
	EXPECT_NE(std::find(ChildEvents.begin(), ChildEvents.end(), "child:MouseUp"), ChildEvents.end());
}

TEST_F(SceneViewportTest, CaptureEndsWhenTheViewportsWindowLeavesTheFront)
{
	Click(GameX, GameY);
	ASSERT_TRUE(IsCaptured());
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
	App().AddWindow(OtherWindow);
	EXPECT_FALSE(IsInFront()) << "another window came to the front";
	EXPECT_TRUE(ViewportWidget->HasKeyboardFocus());

	Focus();
	EXPECT_TRUE(IsInFront());
	Blur();
	EXPECT_FALSE(IsInFront()) << "no window is in front";

	App().ClearKeyboardFocus();
	Focus();
	EXPECT_TRUE(IsInFront()) << "focus plays no part";
	App().DestroyWindowImmediately(OtherWindow);
}
