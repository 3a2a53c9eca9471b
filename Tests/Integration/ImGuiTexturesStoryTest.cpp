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

// The README's texture code in a game module linked against the plugin's first library copy: it
// registers its texture again whenever its handle is not valid, which after a reload of the plugin
// (a new copy starts without the game's textures) is once, and keeps drawing through two reloads.
// The game module's own listener of the reload sees its handle from before not valid, and the
// handle it registered again and a lookup of the name valid, though its code is bound to the first
// copy and the textures live in the new one.
TEST(ImGuiTexturesStory, ReadmeTextureCodeKeepsDrawingThroughTwoReloadsOfThePlugin)
{
	SKIP_STORY_WITHOUT_EDITOR();
	ImGuiStory::RunInOwnProcess([]
	{
		FImGuiStoryRun Run;
		if (!Run.Start({"-PIE=2", "-ResX=640", "-ResY=480"}))
		{
			return;
		}
		Run.Game->DrawReadmeMinimap();

		const auto ExpectMinimapDrawn = [&Run](const char* When)
		{
			SCOPED_TRACE(When);
			for (const char* Context : {"PIEContext0", "PIEContext1"})
			{
				SCOPED_TRACE(Context);
				const FImGuiTestGameDraw& Draw = Run.Draw(Context);
				EXPECT_EQ(Draw.Frame, GFrameNumber) << "not drawn in the last frame";
				EXPECT_TRUE(Draw.bMinimapHandleValid) << "the README code's handle is not valid after its draw";
				const FImGuiTestGameRect Image = FImGuiStoryRun::OnScreen(Draw.Minimap);
				ASSERT_EQ(Image.Max - Image.Min, FVector2D(128.0f, 128.0f));
				const FVector2D Inset(2.0f, 2.0f);
				EXPECT_EQ(Run.Frame(Context).CountColor(Image.Min + Inset, Image.Max - Inset, IImGuiTestGameModule::MinimapColor), 124 * 124)
					<< "the minimap's pixels are not on screen";
			}
		};

		Run.Frames(3);
		ExpectMinimapDrawn("before any reload");
		for (int32 Reload = 1; Reload <= 2; ++Reload)
		{
			SCOPED_TRACE(Reload);
			FImGuiStoryRun::Console(TEXT("Module Reload ImGui"));
			const FImGuiTestGameReload& Seen = Run.Game->GetLastReload();
			EXPECT_EQ(Seen.Count, Reload);
			EXPECT_FALSE(Seen.bOldHandleValid) << "a handle from before the reload";
			EXPECT_TRUE(Seen.bNewHandleValid) << "the handle registered again with the new copy";
			EXPECT_TRUE(Seen.bFoundHandleValid) << "the new copy's lookup of the name";

			// Dear ImGui keeps a window it has just made hidden for its first frame.
			Run.Frames(3);
			ExpectMinimapDrawn(Reload == 1 ? "after the first reload" : "after the second reload");
		}
	});
}
