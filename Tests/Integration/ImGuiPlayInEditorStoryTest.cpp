// Story: an editor with two Play-In-Editor instances. Each viewport shows its own ImGui context: a
// window dragged and a check box clicked in PIEContext1 change nothing in PIEContext0. With the demo
// switched on, the demo window opened in both contexts by their "Demo Window" buttons brings up the
// warning about the demo window running in more than one context, in both.
// The story does not depend on the desktop: it runs on the host's headless default (1920 x 1080),
// which is larger than its viewports.
#include "ImGuiStoryRun.h"

#include <gtest/gtest.h>

namespace
{
	// Dear ImGui's default dark style as it reaches the frame: the check mark, and the text colour of
	// the demo panel's warning.
	const FColor CheckMark(66, 150, 250);
	const FColor WarningText(255, 255, 128);

	int32 CheckMarkPixels(const FImGuiStoryRun& Run, const std::string& Context)
	{
		const FImGuiTestGameRect Box = FImGuiStoryRun::OnScreen(Run.Draw(Context).CheckBox);
		return Run.Frame(Context).CountColor(Box.Min, Box.Max, CheckMark, 8);
	}

	int32 WarningPixels(const FImGuiStoryRun& Run, const std::string& Context)
	{
		const FImGuiTestGameWindow* Debug = Run.Draw(Context).FindWindow(TEXT("Debug##Default"));
		EXPECT_NE(Debug, nullptr) << "no demo panel in " << Context;
		const FImGuiTestGameRect Rect = Debug ? FImGuiStoryRun::OnScreen(Debug->Rect) : FImGuiTestGameRect();
		return Run.Frame(Context).CountColor(Rect.Min, Rect.Max, WarningText, 8);
	}

	bool ShowsDemoWindow(const FImGuiStoryRun& Run, const std::string& Context)
	{
		return Run.Draw(Context).FindWindow(TEXT("Dear ImGui Demo")) != nullptr;
	}

	// Drags the test game's window by its title bar so that the title bar's left end lands there.
	void DragGameWindow(FImGuiStoryRun& Run, const std::string& Context, const FVector2D& To)
	{
		const FImGuiTestGameRect Title = Run.Draw(Context).TitleBar;
		const FVector2D Grip = Title.Min + FVector2D(8.0f, (Title.Max.Y - Title.Min.Y) * 0.5f);
		Run.Drag(Context, FImGuiStoryRun::OnScreen(Grip), FImGuiStoryRun::OnScreen(To + (Grip - Title.Min)));
	}

	bool IsTitleBar(const FColor& Pixel)
	{
		return FStoryFrame::IsNear(Pixel, FImGuiStoryRun::TitleBarActive) || FStoryFrame::IsNear(Pixel, FImGuiStoryRun::TitleBar);
	}
}

TEST(ImGuiPlayInEditorStory, EachViewportShowsItsOwnContextAndTheDemoWarningAppearsWithTheDemoInBoth)
{
	SKIP_STORY_WITHOUT_EDITOR();
	ImGuiStory::RunInOwnProcess([]
	{
		FImGuiStoryRun Run;
		if (!Run.Start({"-PIE=2", "-ResX=800", "-ResY=600"}))
		{
			return;
		}
		Run.Frames(2);
		FImGuiStoryRun::Console(TEXT("ImGui.ToggleInput"));
		Run.Frames(2);

		// The window dragged in the second instance moves there only.
		const FVector2D Start = Run.Draw("PIEContext0").WindowPosition;
		ASSERT_EQ(Run.Draw("PIEContext1").WindowPosition, Start);
		DragGameWindow(Run, "PIEContext1", FVector2D(480.0f, 300.0f));
		Run.Frames(1);
		EXPECT_EQ(Run.Draw("PIEContext1").WindowPosition, FVector2D(480.0f, 300.0f));
		EXPECT_EQ(Run.Draw("PIEContext0").WindowPosition, Start);
		const FImGuiTestGameRect Moved = FImGuiStoryRun::OnScreen(Run.Draw("PIEContext1").TitleBar);
		const FVector2D MovedProbe(Moved.Max.X - 4.0f, Moved.GetCenter().Y);
		const FVector2D StartProbe = MovedProbe - FVector2D(480.0f, 300.0f) + Start;
		EXPECT_TRUE(IsTitleBar(Run.Frame("PIEContext1").Pixel(MovedProbe))) << "the moved window is not drawn where it went";
		EXPECT_FALSE(IsTitleBar(Run.Frame("PIEContext1").Pixel(StartProbe)));
		EXPECT_TRUE(IsTitleBar(Run.Frame("PIEContext0").Pixel(StartProbe))) << "the first instance's window left its place";
		EXPECT_FALSE(IsTitleBar(Run.Frame("PIEContext0").Pixel(MovedProbe)));

		// A check box clicked in the second instance is checked there only.
		Run.ClickItem("PIEContext1", "Tarnwick Test Game/Check me");
		Run.Frames(1);
		EXPECT_TRUE(Run.Draw("PIEContext1").bChecked);
		EXPECT_FALSE(Run.Draw("PIEContext0").bChecked);
		EXPECT_GT(CheckMarkPixels(Run, "PIEContext1"), 4);
		EXPECT_EQ(CheckMarkPixels(Run, "PIEContext0"), 0);

		// The demo panel shows in both; the game's windows make room for its buttons.
		DragGameWindow(Run, "PIEContext0", FVector2D(480.0f, 300.0f));
		FImGuiStoryRun::Console(TEXT("ImGui.ToggleDemo"));
		Run.Frames(2);
		ASSERT_NE(Run.Draw("PIEContext0").FindWindow(TEXT("Debug##Default")), nullptr) << "no demo panel";

		// The demo window in one context: no warning.
		Run.ClickItem("PIEContext0", "Debug/Demo Window");
		Run.Frames(2);
		EXPECT_TRUE(ShowsDemoWindow(Run, "PIEContext0"));
		EXPECT_FALSE(ShowsDemoWindow(Run, "PIEContext1"));
		EXPECT_EQ(WarningPixels(Run, "PIEContext0"), 0);

		// In both: the warning in both.
		Run.ClickItem("PIEContext1", "Debug/Demo Window");
		Run.Frames(2);
		EXPECT_TRUE(ShowsDemoWindow(Run, "PIEContext0"));
		EXPECT_TRUE(ShowsDemoWindow(Run, "PIEContext1"));
		EXPECT_GT(WarningPixels(Run, "PIEContext0"), 20);
		EXPECT_GT(WarningPixels(Run, "PIEContext1"), 20);

		// Closed in one: the warning goes from both.
		Run.ClickItem("PIEContext0", "Debug/Demo Window");
		Run.Frames(2);
		EXPECT_FALSE(ShowsDemoWindow(Run, "PIEContext0"));
		EXPECT_EQ(WarningPixels(Run, "PIEContext0"), 0);
		EXPECT_EQ(WarningPixels(Run, "PIEContext1"), 0);
	});
}
