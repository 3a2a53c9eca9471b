// Story: window layouts last. A window dragged in PIEContext0 is where it was dragged to when the
// Play-In-Editor session is stopped and a new one started, and when the host is started again: the
// first run leaves the layout in the context's ini file, and a second host process, started as a
// person starts it, draws the window there in the picture it writes.
// The story does not depend on the desktop: it runs on the host's headless default (1920 x 1080),
// which is larger than its viewports.
#include "HostTestImage.h"
#include "HostTestProcess.h"
#include "ImGuiStoryRun.h"

#if TARNWICK_HOST_WITH_EDITOR_ENGINE
#include "Editor/EditorEngine.h"
#endif

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::HasSubstr;

namespace
{
	const FVector2D MovedTo(300.0f, 200.0f);

	bool IsTitleBar(const FColor& Pixel)
	{
		return FStoryFrame::IsNear(Pixel, FImGuiStoryRun::TitleBarActive) || FStoryFrame::IsNear(Pixel, FImGuiStoryRun::TitleBar);
	}

#if TARNWICK_HOST_WITH_EDITOR_ENGINE
	// Drags the test game's window by its title bar so that its top-left corner lands there (in a
	// Play-In-Editor session, which a game build has not).
	void DragGameWindow(FImGuiStoryRun& Run, const FVector2D& To)
	{
		const FImGuiTestGameRect Title = Run.Draw("PIEContext0").TitleBar;
		const FVector2D Grip = Title.Min + FVector2D(8.0f, (Title.Max.Y - Title.Min.Y) * 0.5f);
		Run.Drag("PIEContext0", FImGuiStoryRun::OnScreen(Grip), FImGuiStoryRun::OnScreen(To + (Grip - Title.Min)));
		Run.Frames(1);
	}
#endif

	// A point near the right end of the title bar, on screen: the window's title is at the left.
	FVector2D TitleBarProbe(const FImGuiTestGameRect& TitleBar)
	{
		return FImGuiStoryRun::OnScreen(FVector2D(TitleBar.Max.X - 4.0f, TitleBar.GetCenter().Y));
	}

	// The window's title bar at the moved place, none where it started.
	void ExpectTitleBarMoved(const std::function<FColor(const FVector2D&)>& PixelAt, const FImGuiTestGameRect& MovedTitle, const FVector2D& Start)
	{
		const FVector2D Moved = TitleBarProbe(MovedTitle);
		EXPECT_TRUE(IsTitleBar(PixelAt(Moved))) << "no title bar where the window was moved to";
		EXPECT_FALSE(IsTitleBar(PixelAt(Moved - MovedTo + Start))) << "a title bar where the window started";
	}
}

TEST(ImGuiPersistenceStory, WindowMovedInOneSessionIsThereInTheNextSession)
{
	SKIP_STORY_WITHOUT_EDITOR();
#if TARNWICK_HOST_WITH_EDITOR_ENGINE
	ImGuiStory::RunInOwnProcess([]
	{
		FImGuiStoryRun Run;
		if (!Run.Start({"-PIE=1", "-ResX=640", "-ResY=480"}))
		{
			return;
		}
		Run.Frames(2);
		Run.Hands("PIEContext0 console ImGui.ToggleInput");
		Run.Frames(2);
		const FVector2D Start = Run.Draw("PIEContext0").WindowPosition;
		DragGameWindow(Run, MovedTo);
		ASSERT_EQ(Run.Draw("PIEContext0").WindowPosition, MovedTo);
		const FImGuiTestGameRect MovedTitle = Run.Draw("PIEContext0").TitleBar;

		// Stopped as a person stops it, with the editor's stop key, and started again as the editor's
		// play button starts it.
		Run.Hands("PIEContext0 key Escape");
		Run.Frames(2);
		ASSERT_EQ(Run.Loop->FindViewport(TEXT("PIEContext0")), nullptr) << "the session did not stop";
		const uint32 Stopped = GFrameNumber;
		FRequestPlaySessionParams Params;
		Params.NumInstances = 1;
		Params.WindowSize = FIntPoint(640, 480);
		GEditor->RequestPlaySession(Params);
		Run.Frames(3);
		ASSERT_NE(Run.Loop->FindViewport(TEXT("PIEContext0")), nullptr) << "no new session";

		const FImGuiTestGameDraw& Draw = Run.Draw("PIEContext0");
		EXPECT_GT(Draw.Frame, Stopped) << "nothing drawn in the new session";
		EXPECT_EQ(Draw.WindowPosition, MovedTo);
		const FStoryFrame Frame = Run.Frame("PIEContext0");
		ExpectTitleBarMoved([&Frame](const FVector2D& At) { return Frame.Pixel(At); }, MovedTitle, Start);
	});
#endif
}

TEST(ImGuiPersistenceStory, WindowMovedBeforeTheHostEndedIsThereWhenItStartsAgain)
{
	SKIP_STORY_WITHOUT_EDITOR();
	FHostTestProject Project;
	Project.WriteFile("Tarnwick.uproject", FImGuiStoryRun::ProjectDescriptor);
	// The first run: the window dragged by its title bar, as in a person's session, and the host
	// ended. The test game's window starts at (40, 40) with a title bar 19 pixels high.
	const FVector2D Grip = FImGuiStoryRun::OnScreen(FVector2D(48.0f, 50.0f));
	std::string Script = "2 PIEContext0 move " + FImGuiStoryRun::Position(Grip) + "\n"
		"4 PIEContext0 down Left " + FImGuiStoryRun::Position(Grip) + "\n";
	for (int32 Step = 1; Step <= 4; ++Step)
	{
		const FVector2D At = Grip + (MovedTo - FVector2D(40.0f, 40.0f)) * (float(Step) / 4.0f);
		Script += std::to_string(4 + Step) + " PIEContext0 move " + FImGuiStoryRun::Position(At) + "\n";
	}
	Script += "9 PIEContext0 up Left " + FImGuiStoryRun::Position(Grip + MovedTo - FVector2D(40.0f, 40.0f)) + "\n";
	const std::vector<std::string> Options = {Project.ProjectFile(), "-PIE=1", "-ResX=640", "-ResY=480"};
	std::vector<std::string> First = Options;
	First.insert(First.end(), {"-Frames=12", "-ExecCmds=ImGui.ToggleInput", "-Input=" + Project.WriteFile("Drag.input", Script),
		"-Screenshot=" + Project.Path("First")});
	const HostTestProcess::FProcessResult FirstRun = HostTestProcess::RunHost(First, Project.GetRoot().string());
	ASSERT_EQ(FirstRun.ExitCode, 0) << FirstRun.Output;
	const std::string Layout = FHostTestProject::ReadFile(Project.Path("Saved/ImGui/PIEContext0.ini"));
	EXPECT_THAT(Layout, HasSubstr("[Window][Tarnwick Test Game]\nPos=300,200\n")) << "the layout was not saved when the host ended";

	// The second run, without input: the window is drawn where it was left.
	std::vector<std::string> Second = Options;
	Second.insert(Second.end(), {"-Frames=3", "-Screenshot=" + Project.Path("Second")});
	const HostTestProcess::FProcessResult SecondRun = HostTestProcess::RunHost(Second, Project.GetRoot().string());
	ASSERT_EQ(SecondRun.ExitCode, 0) << SecondRun.Output;
	const FImGuiTestGameRect Title = { MovedTo, MovedTo + FVector2D(240.0f, 19.0f) };
	for (const char* Run : {"First", "Second"})
	{
		SCOPED_TRACE(Run);
		FHostTestImage Picture;
		std::string Error;
		ASSERT_TRUE(FHostTestImage::LoadPng(Project.Path(std::string(Run) + "/PIEContext0.png"), Picture, Error)) << Error;
		ExpectTitleBarMoved([&Picture](const FVector2D& At)
			{
				const uint8_t* Pixel = Picture.At(FMath::FloorToInt(At.X), FMath::FloorToInt(At.Y));
				return FColor(Pixel[0], Pixel[1], Pixel[2], Pixel[3]);
			}, Title, FVector2D(40.0f, 40.0f));
	}
}
