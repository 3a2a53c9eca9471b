// Story: input mode and the keyboard. The toggle key of the project's DefaultImGui.ini switches
// input mode on while the game has the keyboard, through the player input's debug binding, and off
// again while ImGui has it. Keys typed in input mode reach an ImGui text field and not the game;
// with keyboard sharing switched on they reach both. Script lines given within one frame lose no
// press: two clicks of one frame press an ImGui button twice.
// The story does not depend on the desktop: it runs on the host's headless default (1920 x 1080),
// which is larger than its viewports.
#include "ImGuiStoryRun.h"

#include <gtest/gtest.h>

namespace
{
	// Text pixels in the text field's frame, the left part of its item (the label is on the right).
	int32 TextPixels(const FImGuiStoryRun& Run)
	{
		const FImGuiTestGameRect Field = FImGuiStoryRun::OnScreen(Run.Draw("PIEContext0").TextField);
		const FVector2D FrameMax(Field.Min.X + (Field.Max.X - Field.Min.X) * 0.6f, Field.Max.Y);
		return Run.Frame("PIEContext0").CountColor(Field.Min, FrameMax, FColor(255, 255, 255), 40);
	}
}

TEST(ImGuiInputModeStory, ToggleKeyReachesTheGameOutsideAndImGuiInsideInputModeAndTypedKeysFollowSharing)
{
	SKIP_STORY_WITHOUT_EDITOR();
	ImGuiStory::RunInOwnProcess([]
	{
		FImGuiStoryRun Run;
		Run.WriteImGuiConfig("[/Script/ImGui.ImGuiSettings]\nToggleInput=(Key=F6)\n");
		if (!Run.Start({"-PIE=1", "-ResX=640", "-ResY=480"}))
		{
			return;
		}
		Run.Frames(2);
		const FKeyBind* Binding = Run.PlayerInput("PIEContext0")->DebugExecBindings.FindByPredicate(
			[](const FKeyBind& Entry) { return Entry.Command == TEXT("ImGui.ToggleInput"); });
		ASSERT_NE(Binding, nullptr) << "the player input has no binding of the toggle key";
		EXPECT_EQ(Binding->Key, EKeys::F6);

		FStoryGameKey GameF6(Run, "PIEContext0", EKeys::F6);
		FStoryGameKey GameH(Run, "PIEContext0", EKeys::H);

		// The game has the keyboard: the key reaches it and its binding switches input mode on.
		Run.Hands("PIEContext0 key F6");
		Run.Frames(2);
		EXPECT_TRUE(Run.ImGui().IsInputEnabled());
		EXPECT_EQ(GameF6.Presses, 1);

		// ImGui has the keyboard: the key switches input mode off without reaching the game.
		Run.Hands("PIEContext0 key F6");
		Run.Frames(2);
		EXPECT_FALSE(Run.ImGui().IsInputEnabled());
		EXPECT_EQ(GameF6.Presses, 1) << "the game got the key while ImGui had the keyboard";

		// Typed into the text field: ImGui gets the text, the game not the keys.
		Run.Hands("PIEContext0 key F6");
		Run.Frames(2);
		ASSERT_TRUE(Run.ImGui().IsInputEnabled());
		const int32 EmptyFieldPixels = TextPixels(Run);
		Run.ClickItem("PIEContext0", "Tarnwick Test Game/Field");
		Run.Type("PIEContext0", "hi");
		Run.Frames(1);
		EXPECT_EQ(Run.Draw("PIEContext0").Text, FString(TEXT("hi")));
		EXPECT_EQ(GameH.Presses, 0) << "the game got a key typed into ImGui";
		EXPECT_GT(TextPixels(Run), EmptyFieldPixels + 10) << "the typed text is not in the frame";

		// Shared: both get it.
		Run.Hands("PIEContext0 console ImGui.ToggleKeyboardInputSharing");
		Run.Type("PIEContext0", "h");
		Run.Frames(1);
		EXPECT_EQ(Run.Draw("PIEContext0").Text, FString(TEXT("hih")));
		EXPECT_EQ(GameH.Presses, 1) << "a shared key did not reach the game";

		// Two clicks within one frame, as a fast hand or a script gives them: two presses.
		const FVector2D Button = FImGuiStoryRun::OnScreen(Run.Draw("PIEContext0").ButtonCenter);
		Run.Hands("PIEContext0 move " + FImGuiStoryRun::Position(Button));
		Run.Frames(2);
		const int32 PressesBefore = Run.Draw("PIEContext0").ButtonPresses;
		Run.Hands("PIEContext0 click Left " + FImGuiStoryRun::Position(Button));
		Run.Hands("PIEContext0 click Left " + FImGuiStoryRun::Position(Button));
		Run.Frames(5);
		EXPECT_EQ(Run.Draw("PIEContext0").ButtonPresses, PressesBefore + 2);
	});
}
