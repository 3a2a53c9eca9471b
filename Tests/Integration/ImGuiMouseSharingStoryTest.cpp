// Story: mouse sharing in input mode. A click on an ImGui window goes to ImGui and not to the game;
// a click outside every ImGui window reaches the game, which takes the mouse, and that ends input
// mode.
// The story does not depend on the desktop: it runs on the host's headless default (1920 x 1080),
// which is larger than its viewports.
#include "ImGuiStoryRun.h"

#include <gtest/gtest.h>

TEST(ImGuiMouseSharingStory, ClickOnAWindowStaysInImGuiAndAClickOutsideReachesTheGameAndEndsInputMode)
{
	SKIP_STORY_WITHOUT_EDITOR();
	ImGuiStory::RunInOwnProcess([]
	{
		FImGuiStoryRun Run;
		if (!Run.Start({"-PIE=1", "-ResX=640", "-ResY=480"}))
		{
			return;
		}
		Run.Frames(2);
		FStoryGameKey GameClick(Run, "PIEContext0", EKeys::LeftMouseButton);
		Run.Hands("PIEContext0 console ImGui.ToggleMouseInputSharing");
		Run.Hands("PIEContext0 console ImGui.ToggleInput");
		Run.Frames(2);

		Run.ClickItem("PIEContext0", "Tarnwick Test Game/Check me");
		Run.Frames(1);
		EXPECT_TRUE(Run.Draw("PIEContext0").bChecked) << "ImGui did not get the click";
		EXPECT_EQ(GameClick.Presses, 0) << "the game got a click on an ImGui window";
		EXPECT_TRUE(Run.ImGui().IsInputEnabled());

		// Outside: ImGui still sees the pointer, the game gets the click.
		const FVector2D Outside(560.0f, 420.0f);
		Run.Hands("PIEContext0 move " + FImGuiStoryRun::Position(Outside));
		Run.Frames(2);
		EXPECT_EQ(FImGuiStoryRun::OnScreen(Run.Draw("PIEContext0").MousePosition), Outside) << "ImGui lost the pointer where it passes through";
		Run.Click("PIEContext0", Outside);
		Run.Frames(1);
		EXPECT_EQ(GameClick.Presses, 1) << "the click outside did not reach the game";
		EXPECT_FALSE(Run.ImGui().IsInputEnabled()) << "the game took the mouse and input mode stayed on";
		EXPECT_TRUE(Run.Draw("PIEContext0").bChecked);
	});
}
