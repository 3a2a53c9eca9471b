// Window runs, on SDL's dummy video driver: SDL events of a window reach the widgets of its
// viewport, the foreground follows SDL's window focus, the pointer follows Slate's cursor and
// mouse lock, and closing the last window ends the run.
#include "EngineLoop.h"
#include "Engine/GameViewportClient.h"
#include "Framework/Application/SlateApplication.h"
#include "HostTestProject.h"
#include "HostTestWidgets.h"
#include "SDLSystemCursor.h"
#include "SlateSDLRenderer.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SWindow.h"

#include <SDL.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;

namespace
{
	// Locks the mouse to itself while a button is held on it.
	class SLockingTarget : public STestRecorder
	{
	public:
		// Keeps the recorder's own handling and adds the lock to the reply it returns, so the
		// press is still recorded. The lock is a request that Slate acts on once the handler has
		// returned.
		FReply OnMouseButtonDown(const FGeometry& Geometry, const FPointerEvent& Event) override
		{
			return STestRecorder::OnMouseButtonDown(Geometry, Event).LockMouseToWidget(SharedThis(this));
		}
		FReply OnMouseButtonUp(const FGeometry& Geometry, const FPointerEvent& Event) override
		{
			return STestRecorder::OnMouseButtonUp(Geometry, Event).ReleaseMouseLock();
		}
	};

	// Gives each test a host loop of its own with one 320 x 200 window. The Push helpers do no
	// more than queue an SDL event, so a test must call Loop.Tick before it looks for the effect.
	class HostWindow : public testing::Test
	{
	protected:
		// The video driver has to be chosen before the loop starts, because SDL reads the variable
		// when its video starts. A failed ASSERT here skips the test body, so tests may index the
		// first viewport unchecked.
		void SetUp() override
		{
			::setenv("SDL_VIDEODRIVER", "dummy", 1);
			TArray<FString> Args;
			Args.Add(FHostTestProject::ToFString(Project.ProjectFile()));
			Args.Add(TEXT("-game"));
			Args.Add(TEXT("-Window"));
			Args.Add(TEXT("-ResX=320"));
			Args.Add(TEXT("-ResY=200"));
			FHostOptions Options;
			FString Error;
			ASSERT_TRUE(FHostOptions::Parse(Args, Options, Error));
			ASSERT_EQ(Loop.PreInit(Options), 0);
			ASSERT_EQ(Loop.Init(), 0);
			ASSERT_EQ(Loop.GetRenderer()->GetWindowTargetType(), ESlateSDLTargetType::Window);
			ASSERT_EQ(Loop.GetViewports().Num(), 1);
		}

		// GoogleTest calls this after a failed SetUp as well.
		void TearDown() override { Loop.Exit(); }

		// Looked up anew on each call. Gives 0, which SDL uses for no window, when the viewport
		// has no render target or the target has no window.
		uint32 WindowId() const
		{
			const FSlateSDLRenderTarget* Target = Loop.GetRenderer()->FindRenderTarget(*Loop.GetViewports()[0].Window);
			return Target && Target->GetSDLWindow() ? SDL_GetWindowID(Target->GetSDLWindow()) : 0;
		}

		SDL_Window* GetSDLWindow() const
		{
			const FSlateSDLRenderTarget* Target = Loop.GetRenderer()->FindRenderTarget(*Loop.GetViewports()[0].Window);
			return Target ? Target->GetSDLWindow() : nullptr;
		}

		// The position is relative to the window. xrel and yrel stay 0, so a test that needs
		// movement deltas builds its own event.
		void PushMouseMotion(int32 X, int32 Y) const
		{
			SDL_Event Event{};
			Event.type = SDL_MOUSEMOTION;
			Event.motion.windowID = WindowId();
			Event.motion.x = X;
			Event.motion.y = Y;
			SDL_PushEvent(&Event);
		}

		void PushMouseButton(bool bDown, int32 X, int32 Y) const
		{
			SDL_Event Event{};
			Event.type = bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
			Event.button.windowID = WindowId();
			Event.button.button = SDL_BUTTON_LEFT;
			Event.button.state = bDown ? SDL_PRESSED : SDL_RELEASED;
			Event.button.clicks = 1;
			Event.button.x = X;
			Event.button.y = Y;
			SDL_PushEvent(&Event);
		}

		// SDL_QUERY reads the state without changing it.
		static bool IsPointerShown() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

		void PushWindowEvent(uint8 WindowEvent) const
		{
			SDL_Event Event{};
			Event.type = SDL_WINDOWEVENT;
			Event.window.windowID = WindowId();
			Event.window.event = WindowEvent;
			SDL_PushEvent(&Event);
		}

		// Members are destroyed in reverse order, so the project folder declared first is still
		// there while the loop is being destroyed.
		FHostTestProject Project;
		// What reaches the widgets a test puts into the viewport; it outlives them, which go with the loop.
		FEventLog Log;
		FEngineLoop Loop;
	};
}

TEST_F(HostWindow, WindowRunLastsUntilItsLastWindowCloses)
{
	for (int32 Frame = 0; Frame < 3; ++Frame)
	{
		Loop.Tick();
	}
	EXPECT_FALSE(Loop.ShouldExit()) << "a window run has no frame limit";
	PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
	Loop.Tick();
	EXPECT_TRUE(Loop.ShouldExit());
}

TEST_F(HostWindow, MouseButtonOfAWindowReachesTheWidgetUnderItAndFocusMakesItsViewportForeground)
{
	TSharedRef<STestRecorder> Target = HostTestWidgets::MakeTarget(&Log);
	Loop.GetViewports()[0].Client->AddViewportWidgetContent(Target, 1000);
	Loop.Tick();
	// With focus cleared here, the focused widget found after the window gains focus can't be left
	// over from startup.
	FSlateApplication::Get().ClearKeyboardFocus();

	// Focus is lost first so that the gain below has to change the viewport's state.
	PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
	Loop.Tick();
	EXPECT_FALSE(Loop.GetViewports()[0].Client->GetViewport()->IsForegroundWindow());

	PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
	Loop.Tick();
	EXPECT_TRUE(Loop.GetViewports()[0].Client->GetViewport()->IsForegroundWindow());
	EXPECT_TRUE(FSlateApplication::Get().GetKeyboardFocusedWidget().IsValid());

	// SDL_PushEvent copies the event, so one struct serves for press and release with just type
	// and state changed. Both wait in the queue and a single Tick handles them in order.
	SDL_Event Event{};
	Event.type = SDL_MOUSEBUTTONDOWN;
	Event.button.windowID = WindowId();
	Event.button.button = SDL_BUTTON_LEFT;
	Event.button.state = SDL_PRESSED;
	Event.button.clicks = 1;
	Event.button.x = 40;
	Event.button.y = 30;
	SDL_PushEvent(&Event);
	Event.type = SDL_MOUSEBUTTONUP;
	Event.button.state = SDL_RELEASED;
	SDL_PushEvent(&Event);
	Loop.Tick();
	EXPECT_THAT(HostTestWidgets::ButtonsKeysAndCharacters(Log), ElementsAre("target:MouseDown 40 30", "target:MouseUp 40 30"));
}

TEST_F(HostWindow, PointerTakesSlatesCursorShapeAndHidesWhenSlateAsksForNone)
{
	// 64 x 64 pixels in the viewport's top-left corner.
	TSharedRef<STestRecorder> Target = HostTestWidgets::MakeTarget();
	Target->SetCursor(TOptional<EMouseCursor::Type>(EMouseCursor::Hand));
	// The box fills the viewport and keeps the target at its desired size in the corner.
	// SelfHitTestInvisible lets the pointer miss the box itself but still hit the target, so
	// points beside the target belong to the game.
	Loop.GetViewports()[0].Client->AddViewportWidgetContent(
		SNew(SBox).HAlign(HAlign_Left).VAlign(VAlign_Top).Visibility(EVisibility::SelfHitTestInvisible)[Target], 1000);
	Loop.Tick();
	ASSERT_NE(Loop.GetSystemCursor(), nullptr);

	PushMouseMotion(20, 20);
	Loop.Tick();
	EXPECT_EQ(Loop.GetSystemCursor()->GetAppliedCursor(), EMouseCursor::Hand);
	EXPECT_TRUE(IsPointerShown());

	// A widget that draws its own cursor asks for none.
	Target->SetCursor(TOptional<EMouseCursor::Type>(EMouseCursor::None));
	// No motion is pushed: the new cursor must be picked up by a Tick while the pointer rests.
	Loop.Tick();
	EXPECT_EQ(Loop.GetSystemCursor()->GetAppliedCursor(), EMouseCursor::None);
	EXPECT_FALSE(IsPointerShown());

	PushMouseMotion(200, 150);
	Loop.Tick();
	EXPECT_EQ(Loop.GetSystemCursor()->GetAppliedCursor(), EMouseCursor::Default) << "the game beside the widget";
	EXPECT_TRUE(IsPointerShown());
}

TEST_F(HostWindow, MouseLockConfinesThePointerToTheLockedWidget)
{
	// The widget's 64 x 64 pixels sit in the middle of the 320 x 200 viewport.
	TSharedRef<SLockingTarget> Target = HostTestWidgets::MakeTarget<SLockingTarget>();
	Loop.GetViewports()[0].Client->AddViewportWidgetContent(
		SNew(SBox).HAlign(HAlign_Center).VAlign(VAlign_Center).Visibility(EVisibility::SelfHitTestInvisible)[Target], 1000);
	Loop.Tick();
	ASSERT_NE(GetSDLWindow(), nullptr);
	EXPECT_EQ(SDL_GetWindowMouseRect(GetSDLWindow()), nullptr);

	PushMouseButton(true, 160, 100);
	Loop.Tick();
	// The rectangle belongs to SDL's window, so it is asked for again after the release instead of
	// being kept.
	const SDL_Rect* Confined = SDL_GetWindowMouseRect(GetSDLWindow());
	ASSERT_NE(Confined, nullptr);
	// Centred: (320 - 64) / 2 = 128 across and (200 - 64) / 2 = 68 down.
	EXPECT_EQ(Confined->x, 128);
	EXPECT_EQ(Confined->y, 68);
	EXPECT_EQ(Confined->w, 64);
	EXPECT_EQ(Confined->h, 64);

	PushMouseButton(false, 160, 100);
	Loop.Tick();
	EXPECT_EQ(SDL_GetWindowMouseRect(GetSDLWindow()), nullptr) << "the lock ended with the button";
}

TEST_F(HostWindow, ClickIntoAGameWithoutCursorHoldsThePointerAndHandsOnlyItsDeltasToSlate)
{
	Loop.Tick();
	// Puts the pointer at a known place, from which the last check measures.
	PushMouseMotion(100, 80);
	Loop.Tick();
	const FVector2D Before = FSlateApplication::Get().GetCursorPos();
	// The game hides its cursor: the click takes the mouse for it in high precision.
	PushMouseButton(true, 100, 80);
	PushMouseButton(false, 100, 80);
	Loop.Tick();
	ASSERT_TRUE(FSlateApplication::Get().IsUsingHighPrecisionMouseMovment());
	EXPECT_FALSE(IsPointerShown());

	// Built by hand because the held mouse is followed through xrel and yrel. The absolute
	// position moves by the same 50 and 10, so a host that still used it would shift the cursor.
	SDL_Event Event{};
	Event.type = SDL_MOUSEMOTION;
	Event.motion.windowID = WindowId();
	Event.motion.x = 150;
	Event.motion.y = 90;
	Event.motion.xrel = 50;
	Event.motion.yrel = 10;
	SDL_PushEvent(&Event);
	Loop.Tick();
	EXPECT_EQ(FSlateApplication::Get().GetCursorPos(), Before) << "the held pointer does not move";

	// Slate lets go of the mouse: SDL's pointer moves and shows again.
	FSlateApplication::Get().ResetToDefaultPointerInputSettings();
	FSlateApplication::Get().ClearKeyboardFocus();
	// Checked before the next Tick, so relative mode must already have ended with the calls above.
	EXPECT_NE(SDL_GetRelativeMouseMode(), SDL_TRUE);
	PushMouseMotion(160, 95);
	Loop.Tick();
	// From (100, 80) to (160, 95) is 60 and 15: the 50 and 10 moved while the pointer was held add
	// nothing. Comparing with Before also cancels out where the window lies on the desktop.
	EXPECT_EQ(FSlateApplication::Get().GetCursorPos(), Before + FVector2D(60.0f, 15.0f));
	EXPECT_TRUE(IsPointerShown());
}
