// Story: fonts. The project's DefaultImGui.ini names a CJK font with the kana as the default font
// with an icon merged into it, a file that does not exist, and a heading font with the same icon,
// which the README's font code pushes. Japanese typed through the input path (ideographs no range
// names) shows its glyphs after its first frame, exactly those added to the atlas; the icon sits in
// both fonts, the bad entry leaves the others working, and a DPI scale of 2 (a desktop of 2160 lines)
// and a reload of the plugin keep every font and icon, twice as large after the scale change.
// The story depends on the desktop: it starts on the headless default (1920 x 1080: scale 1) and
// changes it to 3840 x 2160 as the platform would announce a new display.
#include "ImGuiStoryRun.h"

#include "ImGuiFontHandle.h"
#include "Framework/Application/SlateApplication.h"
#include "HostPlatformApplication.h"
#include "LogCapture.h"

#include <imgui.h>

#include <gtest/gtest.h>

namespace
{
	constexpr ImWchar CogIcon = 0xF013;
	// "日本語" in UTF-8, as an input script carries it.
	const char* const Japanese = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e";
	const ImWchar JapaneseCodePoints[] = { 0x65E5, 0x672C, 0x8A9E };

	// The story links no Dear ImGui (the plugin is loaded by name): its fonts are read as data.
	const ImFontGlyph* FindGlyph(const ImFont* Font, ImWchar CodePoint)
	{
		if (CodePoint >= Font->IndexLookup.Size || Font->IndexLookup[CodePoint] == static_cast<ImWchar>(-1))
		{
			return nullptr;
		}
		return &Font->Glyphs[Font->IndexLookup[CodePoint]];
	}

	float AsciiWidth(const ImFont* Font, const char* Text)
	{
		float Width = 0.0f;
		for (const char* Character = Text; *Character; ++Character)
		{
			Width += FindGlyph(Font, static_cast<ImWchar>(*Character))->AdvanceX;
		}
		return Width;
	}

	ImFont* FindFont(FImGuiStoryRun& Run, const TCHAR* Name)
	{
		return Run.ImGui().GetFont(Run.ImGui().FindFont(Name));
	}

	// Every font and icon there, each at its size times the scale, the heading drawn with its own.
	void ExpectFonts(FImGuiStoryRun& Run, float Scale, bool bWithTypedGlyphs = true)
	{
		const ImFont* Text = FindFont(Run, TEXT("Text"));
		const ImFont* Heading = FindFont(Run, TEXT("Heading"));
		ASSERT_NE(Text, nullptr);
		ASSERT_NE(Heading, nullptr);
		EXPECT_FLOAT_EQ(Text->FontSize, 16.0f * Scale);
		EXPECT_FLOAT_EQ(Heading->FontSize, 20.0f * Scale);
		EXPECT_EQ(Text->ContainerAtlas->Fonts[0], Text) << "the first entry is the default font";
		for (const ImFont* Font : { Text, Heading })
		{
			const ImFontGlyph* Cog = FindGlyph(Font, CogIcon);
			ASSERT_NE(Cog, nullptr) << "the icon is not merged into " << Font->ConfigData->Name;
			EXPECT_GT(Cog->Y1 - Cog->Y0, Font->FontSize * 0.6f) << "the icon is not of its font's size";
		}
		for (const ImWchar CodePoint : JapaneseCodePoints)
		{
			EXPECT_EQ(FindGlyph(Text, CodePoint) != nullptr, bWithTypedGlyphs) << CodePoint;
		}

		// The heading is one line of its font, on screen with the icon's pixels after its text.
		const FImGuiTestGameRect Line = FImGuiStoryRun::OnScreen(Run.Draw("PIEContext0").Heading);
		EXPECT_FLOAT_EQ(Line.Max.Y - Line.Min.Y, 20.0f * Scale);
		const float TextWidth = AsciiWidth(Heading, "Inventory ");
		const float IconWidth = FindGlyph(Heading, CogIcon)->AdvanceX;
		EXPECT_NEAR(Line.Max.X - Line.Min.X, TextWidth + IconWidth, 1.0f);
		const FVector2D IconMin(Line.Min.X + TextWidth, Line.Min.Y);
		const int32 IconPixels = Run.Frame("PIEContext0").CountColor(IconMin, Line.Max, FColor(255, 255, 255), 60);
		EXPECT_GT(IconPixels, static_cast<int32>(20.0f * Scale * 20.0f * Scale * 0.15f)) << "the icon is not on screen";
	}
}

TEST(ImGuiFontsStory, JapaneseTextAndIconsShowTheirGlyphsThroughABadEntryAScaleChangeAndAReload)
{
	SKIP_STORY_WITHOUT_EDITOR();
	ImGuiStory::RunInOwnProcess([]
	{
		FImGuiStoryRun Run;
		Run.WriteImGuiConfig("[/Script/ImGui.ImGuiSettings]\n"
			"ToggleInput=(Key=F6)\n"
			"+Fonts=(Name=\"Text\",File=\"wqy/wqy-microhei.ttc\",Size=16,GlyphRanges=\"Default, 0x3040-0x30FF\")\n"
			"+Fonts=(File=\"font-awesome/fontawesome-webfont.ttf\",Size=16,GlyphRanges=\"0xF013\",bMergeIntoPrevious=True)\n"
			"+Fonts=(File=\"dejavu/Missing.ttf\",Size=13)\n"
			"+Fonts=(Name=\"Heading\",File=\"dejavu/DejaVuSans.ttf\",Size=20)\n"
			"+Fonts=(File=\"font-awesome/fontawesome-webfont.ttf\",Size=20,GlyphRanges=\"0xF013\",bMergeIntoPrevious=True)\n");
		FLogCapture Log;
		if (!Run.Start({"-PIE=1", "-ResX=640", "-ResY=480"}))
		{
			return;
		}
		EXPECT_TRUE(Log.Contains("Fonts[2] (File=\"dejavu/Missing.ttf\", /usr/share/fonts/truetype/dejavu/Missing.ttf): No such file or directory; the font entry is skipped."));
		Run.Game->DrawReadmeHeading();
		Run.Frames(3);
		ExpectFonts(Run, 1.0f, false);
		const int32 GlyphsBefore = FindFont(Run, TEXT("Text"))->Glyphs.Size;

		// Typed through the input path into the game's text field: the field holds the text, and
		// the pixels are the glyphs' (the fallback glyph would draw the same box three times).
		Run.Hands("PIEContext0 key F6");
		Run.Frames(2);
		ASSERT_TRUE(Run.ImGui().IsInputEnabled());
		Run.Click("PIEContext0", FImGuiStoryRun::OnScreen(Run.Draw("PIEContext0").TextField.Min + FVector2D(8.0f, 8.0f)));
		Run.Hands(std::string("PIEContext0 text \"") + Japanese + "\"");
		// The field takes the text in the first frame and draws it in the second, the first to
		// ask for its glyphs.
		Run.Frames(2);
		EXPECT_EQ(std::string(TCHAR_TO_UTF8(*Run.Draw("PIEContext0").Text)), Japanese);
		EXPECT_EQ(FindFont(Run, TEXT("Text"))->Glyphs.Size, GlyphsBefore + 3) << "not exactly the typed glyphs added";
		Run.Frames(1);
		const ImFont* Text = FindFont(Run, TEXT("Text"));
		for (const ImWchar CodePoint : JapaneseCodePoints)
		{
			// An ideograph is nearly a square, twice as wide as the fallback glyph.
			EXPECT_GT(FindGlyph(Text, CodePoint)->AdvanceX, Text->FontSize * 0.8f) << "not a full-width glyph: " << CodePoint;
			EXPECT_GT(FindGlyph(Text, CodePoint)->AdvanceX, Text->FallbackGlyph->AdvanceX * 1.5f) << CodePoint;
		}
		const FImGuiTestGameRect Field = FImGuiStoryRun::OnScreen(Run.Draw("PIEContext0").TextField);
		const FVector2D TextMin(Field.Min.X + 4.0f, Field.Min.Y);
		const FVector2D GlyphWidth(FindGlyph(Text, JapaneseCodePoints[0])->AdvanceX, 0.0f);
		const FStoryFrame Frame = Run.Frame("PIEContext0");
		int32 Inked[3] = {};
		for (int32 Index = 0; Index < 3; ++Index)
		{
			Inked[Index] = Frame.CountColor(TextMin + GlyphWidth * Index, FVector2D(TextMin.X + GlyphWidth.X * (Index + 1), Field.Max.Y),
				FColor(255, 255, 255), 60);
			EXPECT_GT(Inked[Index], 10) << "glyph " << Index << " is not on screen";
		}
		EXPECT_TRUE(Inked[0] != Inked[1] || Inked[1] != Inked[2]) << "three glyphs of the same ink: the fallback";

		// The desktop changes to one of 2160 lines, as the platform announces it: the default DPI
		// curve doubles the scale.
		static_cast<FHostPlatformApplication&>(*FSlateApplication::Get().GetPlatformApplication()).SetDesktopSize(FIntPoint(3840, 2160));
		Run.Frames(3);
		ExpectFonts(Run, 2.0f);

		FImGuiStoryRun::Console(TEXT("Module Reload ImGui"));
		Run.Frames(3);
		ExpectFonts(Run, 2.0f);
	});
}
