// Story: the demo with the project's own fonts. With the repository's Config/DefaultImGui.ini, the
// demo panel's line in Latin, Cyrillic, Chinese and Greek is drawn with each script's own glyphs
// (the ideographs built on demand after the first frame that asks for them), and the Debug window's
// title shows its icon after the title.
// The Debug window is placed clear of the test game's window by a saved layout.
// The story does not depend on the desktop: it runs on the host's headless default (1920 x 1080:
// scale 1), which is larger than its viewport.
#include "ImGuiStoryRun.h"

#include "ImGuiFontHandle.h"

#include <imgui.h>

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace
{
	// The demo panel's line, as code points: "Hello · Привет · 你好 · Γειά σου".
	const ImWchar Line[] = { 'H', 'e', 'l', 'l', 'o', ' ', 0xB7, ' ', 0x41F, 0x440, 0x438, 0x432, 0x435, 0x442, ' ', 0xB7, ' ',
		0x4F60, 0x597D, ' ', 0xB7, ' ', 0x393, 0x3B5, 0x3B9, 0x3AC, ' ', 0x3C3, 0x3BF, 0x3C5 };
	constexpr int32 FirstIdeograph = 17;
	constexpr ImWchar BugIcon = 0xF188;
	const FColor TextColor(255, 255, 255);

	// Dear ImGui's default style, which the demo keeps.
	constexpr float FramePaddingX = 4.0f;
	constexpr float FramePaddingY = 3.0f;
	constexpr float ItemInnerSpacingX = 4.0f;
	constexpr float ItemSpacingY = 4.0f;
	constexpr float WindowPadding = 8.0f;

	// The story links no Dear ImGui (the plugin is loaded by name): its fonts are read as data.
	const ImFontGlyph* FindGlyph(const ImFont* Font, ImWchar CodePoint)
	{
		if (CodePoint >= Font->IndexLookup.Size || Font->IndexLookup[CodePoint] == static_cast<ImWchar>(-1))
		{
			return nullptr;
		}
		return &Font->Glyphs[Font->IndexLookup[CodePoint]];
	}

	float Advance(const ImFont* Font, const ImWchar* Begin, const ImWchar* End)
	{
		float Width = 0.0f;
		for (const ImWchar* CodePoint = Begin; CodePoint < End; ++CodePoint)
		{
			Width += FindGlyph(Font, *CodePoint)->AdvanceX;
		}
		return Width;
	}
}

TEST(ImGuiDemoFontsStory, TheDemoLineShowsItsScriptsGlyphsAndTheDebugTitleItsIcon)
{
	SKIP_STORY_WITHOUT_EDITOR();
	ImGuiStory::RunInOwnProcess([]
	{
		FImGuiStoryRun Run;
		Run.WriteImGuiConfig(FHostTestProject::ReadFile(TARNWICK_SOURCE_DIR "/Config/DefaultImGui.ini"));
		// The Debug window clear of the test game's window.
		Run.Project.WriteFile("Saved/ImGui/PIEContext0.ini", "[Window][Debug##Default]\nPos=300,60\nSize=330,260\nCollapsed=0\n\n");
		if (!Run.Start({"-PIE=1", "-ResX=640", "-ResY=480"}))
		{
			return;
		}
		FImGuiStoryRun::Console(TEXT("ImGui.ToggleDemo"));
		// The first frame draws the line and asks for the ideographs, the next has them.
		Run.Frames(3);

		const ImFont* Font = Run.ImGui().GetFont(Run.ImGui().FindFont(TEXT("Text")));
		ASSERT_NE(Font, nullptr) << "no font \"Text\" in the project's settings";
		ASSERT_EQ(Font->ContainerAtlas->Fonts[0], Font) << "the demo's font is not the default font";
		std::set<std::pair<float, float>> Looks;
		std::set<ImWchar> Letters;
		for (const ImWchar CodePoint : Line)
		{
			const ImFontGlyph* Glyph = FindGlyph(Font, CodePoint);
			ASSERT_NE(Glyph, nullptr) << "no glyph for " << CodePoint;
			ASSERT_NE(Glyph, Font->FallbackGlyph) << CodePoint;
			if (CodePoint != ' ')
			{
				Looks.insert({ Glyph->U0, Glyph->V0 });
				Letters.insert(CodePoint);
			}
		}
		EXPECT_EQ(Looks.size(), Letters.size()) << "letters of the line share a glyph";
		for (const ImWchar CodePoint : { Line[FirstIdeograph], Line[FirstIdeograph + 1] })
		{
			EXPECT_GT(FindGlyph(Font, CodePoint)->AdvanceX, Font->FontSize * 0.8f) << "not a full-width glyph: " << CodePoint;
		}

		// The Debug window as Dear ImGui lays it out: the title after the collapse arrow, the
		// line below "Hello, world!".
		const FImGuiTestGameWindow* Debug = Run.Draw("PIEContext0").FindWindow(TEXT("Debug##Default"));
		ASSERT_NE(Debug, nullptr) << "no demo panel";
		const FImGuiTestGameRect Window = FImGuiStoryRun::OnScreen(Debug->Rect);
		const float TitleHeight = Font->FontSize + FramePaddingY * 2.0f;
		const FStoryFrame Frame = Run.Frame("PIEContext0");

		// Each ideograph's cell has ink (its thin strokes are lighter than the rest of the line's),
		// and not the same ink: the fallback would draw one box twice.
		const float LineY = Window.Min.Y + TitleHeight + WindowPadding + Font->FontSize + ItemSpacingY;
		const float IdeographX = Window.Min.X + WindowPadding + Advance(Font, Line, Line + FirstIdeograph);
		const float CellWidth = FindGlyph(Font, Line[FirstIdeograph])->AdvanceX;
		const auto IsInk = [&Frame](int32 X, int32 Y) { return FStoryFrame::IsNear(Frame.Pixel(X, Y), TextColor, 127); };
		int32 Inked[2] = {};
		int32 Different = 0;
		for (int32 Y = FMath::FloorToInt(LineY); Y < FMath::FloorToInt(LineY + Font->FontSize); ++Y)
		{
			for (int32 X = FMath::FloorToInt(IdeographX); X < FMath::FloorToInt(IdeographX + CellWidth); ++X)
			{
				const bool bFirst = IsInk(X, Y);
				const bool bSecond = IsInk(X + FMath::RoundToInt(CellWidth), Y);
				Inked[0] += bFirst;
				Inked[1] += bSecond;
				Different += bFirst != bSecond;
			}
		}
		EXPECT_GT(Inked[0], 20) << "the first ideograph is not on screen";
		EXPECT_GT(Inked[1], 20) << "the second ideograph is not on screen";
		EXPECT_GT(Different, 20) << "two ideographs of the same ink: the fallback";

		// The icon after the title "Debug" and a space, and nothing past it.
		const float TitleX = Window.Min.X + 1.0f + FramePaddingX + Font->FontSize + ItemInnerSpacingX;
		const ImWchar Title[] = { 'D', 'e', 'b', 'u', 'g', ' ' };
		const float IconX = TitleX + Advance(Font, Title, Title + UE_ARRAY_COUNT(Title));
		const ImFontGlyph* Icon = FindGlyph(Font, BugIcon);
		ASSERT_NE(Icon, nullptr) << "the icon is not merged into the default font";
		const FVector2D IconMin(IconX, Window.Min.Y);
		const FVector2D IconMax(IconX + Icon->AdvanceX, Window.Min.Y + TitleHeight);
		EXPECT_GT(Frame.CountColor(IconMin, IconMax, TextColor, 60), static_cast<int32>(Font->FontSize * Font->FontSize * 0.15f))
			<< "the icon is not in the title bar";
		EXPECT_EQ(Frame.CountColor(FVector2D(IconMax.X + 1.0f, Window.Min.Y), FVector2D(Window.Max.X - 1.0f, IconMax.Y), TextColor, 60), 0)
			<< "ink in the title bar past the icon";
	});
}
