// Story: textures. The tests' game module registers a texture of its own with the plugin and draws
// it with ImGui::Image next to an image of a texture id that names no texture: the first shows the
// texture's pixels, the second the plugin's magenta fallback.
// The story does not depend on the desktop: it runs on the host's headless default (1920 x 1080),
// which is larger than its viewports.
#include "ImGuiStoryRun.h"

#include <gtest/gtest.h>

TEST(ImGuiTexturesStory, RegisteredTextureDrawsItsPixelsAndAnUnknownTextureIdDrawsMagenta)
{
	ImGuiStory::RunInOwnProcess([]
	{
		FImGuiStoryRun Run;
		if (!Run.Start({"-game", "-ResX=640", "-ResY=480"}))
		{
			return;
		}
		Run.Frames(3);
		EXPECT_GE(Run.Draw("Game").TextureCommands, 1) << "Dear ImGui got no command with the game's texture";
		const FImGuiTestGameRect Swatch = FImGuiStoryRun::OnScreen(Run.Draw("Game").Swatch);
		const FImGuiTestGameRect Unknown = FImGuiStoryRun::OnScreen(Run.Draw("Game").UnknownTexture);

		// Inside each image, clear of its edges.
		const FStoryFrame Frame = Run.Frame("Game");
		const FVector2D Inset(2.0f, 2.0f);
		const FVector2D SwatchSize = Swatch.Max - Swatch.Min - Inset * 2.0f;
		EXPECT_EQ(SwatchSize, FVector2D(28.0f, 28.0f));
		const int32 Inner = FMath::RoundToInt(SwatchSize.X * SwatchSize.Y);
		EXPECT_EQ(Frame.CountColor(Swatch.Min + Inset, Swatch.Max - Inset, FColor(255, 128, 0)), Inner);
		EXPECT_EQ(Frame.CountColor(Unknown.Min + Inset, Unknown.Max - Inset, FColor(255, 0, 255)), Inner);
	});
}
