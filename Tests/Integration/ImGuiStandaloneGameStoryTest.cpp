// Story: the standalone game (-game). It has one ImGui context, "Game"; the toggle key of the
// project's DefaultImGui.ini switches input mode on while the game has the keyboard and off again
// while ImGui has it; with the demo switched on the game shows the demo panel, without the buttons
// that open the demo windows, which only Play-In-Editor contexts have.
// The story does not depend on the desktop: it runs on the host's headless default (1920 x 1080),
// which is larger than its viewports.
#include "ImGuiStoryRun.h"

#include <gtest/gtest.h>

namespace
{
	// Where Play-In-Editor contexts have the "Demo Window" button of the demo panel.
	const FVector2D DemoWindowButton(110.0f, 160.0f);
}

TEST(ImGuiStandaloneGameStory, OneGameContextToggledByTheConfiguredKeyShowsTheDemoPanelWithoutItsWindows)
{
	ImGuiStory::RunInOwnProcess([]
	{
		FImGuiStoryRun Run;
		Run.WriteImGuiConfig("[/Script/ImGui.ImGuiSettings]\nToggleInput=(Key=F6)\n");
		if (!Run.Start({"-game", "-ResX=640", "-ResY=480"}))
		{
			return;
		}
		Run.Frames(2);
		ASSERT_EQ(Run.Game->GetDraws().Num(), 1) << "more than one context drew";
		EXPECT_EQ(Run.Game->GetDraws()[0].ContextName, FString(TEXT("Game")));

		// The key, while the game has the keyboard: input mode on; while ImGui has it: off.
		Run.Hands("Game key F6");
		Run.Frames(2);
		EXPECT_TRUE(Run.ImGui().IsInputEnabled()) << "the toggle key did not reach the game's binding";
		Run.Hands("Game key F6");
		Run.Frames(2);
		EXPECT_FALSE(Run.ImGui().IsInputEnabled()) << "the toggle key did not reach ImGui";

		Run.Hands("Game key F6");
		Run.Hands("Game console ImGui.ToggleDemo");
		Run.Frames(2);
		const FImGuiTestGameWindow* Panel = Run.Draw("Game").FindWindow(TEXT("Debug##Default"));
		ASSERT_NE(Panel, nullptr) << "no demo panel";
		const FVector2D TitleProbe = FImGuiStoryRun::OnScreen(FVector2D(Panel->Rect.Max.X - 8.0f, Panel->Rect.Min.Y + 8.0f));
		const FColor Title = Run.Frame("Game").Pixel(TitleProbe);
		EXPECT_TRUE(FStoryFrame::IsNear(Title, FImGuiStoryRun::TitleBar) || FStoryFrame::IsNear(Title, FImGuiStoryRun::TitleBarActive))
			<< "the panel is not in the frame";

		Run.Click("Game", DemoWindowButton);
		Run.Frames(2);
		EXPECT_EQ(Run.Draw("Game").FindWindow(TEXT("Dear ImGui Demo")), nullptr);
		EXPECT_EQ(Run.Draw("Game").FindWindow(TEXT("Another Window")), nullptr);
		EXPECT_EQ(Run.Game->GetDraws().Num(), 1);
	});
}
