// Window runs, on SDL's dummy video driver: SDL events of a window reach the widgets of its
// viewport, focus follows the window, and closing the last window ends the run.
#include "EngineLoop.h"
#include "Engine/GameViewportClient.h"
#include "Framework/Application/SlateApplication.h"
#include "HostTestProject.h"
#include "HostTestWidgets.h"
#include "SlateSDLRenderer.h"
#include "Widgets/SWindow.h"

#include <SDL.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;

namespace
{
	class HostWindow : public testing::Test
	{
	protected:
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

		void TearDown() override { Loop.Exit(); }

		uint32 WindowId() const
		{
			const FSlateSDLRenderTarget* Target = Loop.GetRenderer()->FindRenderTarget(*Loop.GetViewports()[0].Window);
			return Target && Target->GetSDLWindow() ? SDL_GetWindowID(Target->GetSDLWindow()) : 0;
		}

		void PushWindowEvent(uint8 WindowEvent) const
		{
			SDL_Event Event{};
			Event.type = SDL_WINDOWEVENT;
			Event.window.windowID = WindowId();
			Event.window.event = WindowEvent;
			SDL_PushEvent(&Event);
		}

		FHostTestProject Project;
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
	TSharedRef<SHostTestTarget> Target = SNew(SHostTestTarget);
	Loop.GetViewports()[0].Client->AddViewportWidgetContent(Target, 1000);
	Loop.Tick();
	FSlateApplication::Get().ClearKeyboardFocus();

	PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
	Loop.Tick();
	EXPECT_TRUE(Loop.GetViewports()[0].Client->GetViewport()->IsForegroundWindow());
	EXPECT_TRUE(FSlateApplication::Get().GetKeyboardFocusedWidget().IsValid());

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
	EXPECT_THAT(Target->Events, ElementsAre("down 40 30", "up 40 30"));
}
