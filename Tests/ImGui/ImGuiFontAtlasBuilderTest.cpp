// The font atlas built from the font entries of the settings: glyph range texts, fonts from the
// project, the fonts folder or absolute paths, icons merged into the font before them, sizes at the
// DPI scale, every kind of bad entry skipped with the others taken, and atlases too large refused
// before their glyphs are rasterised. The fonts are Debian's (DejaVu, Font Awesome, WenQuanYi).
#include "ImGuiFontAtlasBuilder.h"
#include "ImGuiModuleSettings.h"

#include "Containers/StringConv.h"

#include "LogCapture.h"
#include "TemporaryProject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace
{
	// The three relative paths are looked up in the fonts folder, so a test that points the folder
	// elsewhere has to name its fonts in another way.
	const TCHAR* const DejaVu = TEXT("dejavu/DejaVuSans.ttf");
	const TCHAR* const Icons = TEXT("font-awesome/fontawesome-webfont.ttf");
	const TCHAR* const Chinese = TEXT("wqy/wqy-microhei.ttc");
	// Font Awesome's "cog".
	constexpr ImWchar CogIcon = 0xF013;

	// An empty name leaves the naming to the builder, which takes it from the file:
	// "dejavu/DejaVuSans.ttf" becomes "DejaVuSans". Tests that use one file twice pass names to
	// tell the fonts apart.
	FImGuiFontInfo Font(const TCHAR* File, float Size = 13.0f, const TCHAR* Ranges = TEXT("Default"), bool bMerge = false,
		const TCHAR* Name = TEXT(""))
	{
		// The values go in by position, name first, which is not the order of the parameters
		// above.
		return FImGuiFontInfo{ Name, File, Size, Ranges, bMerge };
	}

	// An empty result means the text was refused. It can't be mistaken for a parsed text, since
	// even the shortest of those holds one pair and the closing 0.
	std::vector<ImWchar> Ranges(const TCHAR* Text, std::string* OutError = nullptr)
	{
		TArray<ImWchar> Parsed;
		FString Error;
		if (!FImGuiFontAtlasBuilder::ParseGlyphRanges(Text, Parsed, Error))
		{
			if (OutError)
			{
				*OutError = TCHAR_TO_UTF8(*Error);
			}
			return {};
		}
		// Parsed.Num() counts the closing 0 too, so the expected lists in the tests end with it.
		return std::vector<ImWchar>(Parsed.GetData(), Parsed.GetData() + Parsed.Num());
	}

	// The outcome of one build. ImFontAtlas deletes its fonts and texture when destroyed, so Build
	// fills this in place instead of returning a copy, and the ImFont pointers a test takes from
	// Atlas last only as long as this object.
	struct FBuilt
	{
		ImFontAtlas Atlas;
		FImGuiFontAtlasContents Contents;
		bool bBuilt = false;
		std::string Error;

		// The names come in the order of the fonts in the atlas. Merged entries and the built-in
		// font add none, so the list can be shorter than both the entries and Atlas.Fonts.
		std::vector<std::string> Names() const
		{
			std::vector<std::string> Result;
			for (const FName& Name : Contents.FontNames)
			{
				Result.push_back(TCHAR_TO_UTF8(*Name.ToString()));
			}
			return Result;
		}
	};

	void Build(FBuilt& Out, const TArray<FImGuiFontInfo>& Fonts, float Scale = 1.0f)
	{
		FString Error;
		Out.bBuilt = FImGuiFontAtlasBuilder::Build(Fonts, Scale, Out.Atlas, Out.Contents, Error);
		Out.Error = TCHAR_TO_UTF8(*Error);
	}

	// The fonts folder is Debian's unless a test sets it.
	struct FFontDirectory
	{
		// The variable belongs to the whole process, so the object must outlive each lookup that
		// should see the folder. The destructor unsets it, and the tests that follow get the
		// default folder again.
		explicit FFontDirectory(const std::string& Directory) { setenv("TARNWICK_FONT_DIR", Directory.c_str(), 1); }
		~FFontDirectory() { unsetenv("TARNWICK_FONT_DIR"); }
	};
}

TEST(ImGuiFontAtlasBuilderTest, GlyphRangeTextsBecomeTheUnionOfTheirRanges)
{
	struct FCase
	{
		const TCHAR* Text;
		std::vector<ImWchar> Expected;
	};
	// Ranges come out sorted in pairs of first and last, closed by a 0. Decimal 65 is 0x41 and
	// vanishes into 0x41-0x5A, while the lone 0x100 becomes the pair 0x100, 0x100. Ranges that
	// only touch are joined as well: Default ends at 0xFF and the next item starts at 0x100,
	// giving 0x20-0x17F.
	const FCase Cases[] = {
		{ TEXT("Default"), { 0x20, 0xFF, 0 } },
		{ TEXT("0xF000-0xF2E0"), { 0xF000, 0xF2E0, 0 } },
		{ TEXT(" 65 , 0x41-0x5a ,0X100"), { 0x41, 0x5A, 0x100, 0x100, 0 } },
		{ TEXT("Greek"), { 0x20, 0xFF, 0x370, 0x3FF, 0 } },
		{ TEXT("default,0x100-0x17F"), { 0x20, 0x17F, 0 } },
		{ TEXT("0xFFFF"), { 0xFFFF, 0xFFFF, 0 } },
	};
	for (const FCase& Case : Cases)
	{
		std::string Error;
		EXPECT_EQ(Ranges(Case.Text, &Error), Case.Expected) << TCHAR_TO_UTF8(Case.Text) << ": " << Error;
	}

	// Every named range is known and takes more than the ASCII letters.
	for (const TCHAR* Name : { TEXT("Cyrillic"), TEXT("Japanese"), TEXT("ChineseSimplifiedCommon"), TEXT("ChineseFull"),
		TEXT("Korean"), TEXT("Thai"), TEXT("Vietnamese") })
	{
		const std::vector<ImWchar> Parsed = Ranges(Name);
		// One pair and the closing 0 make three values, so more than three means at least two
		// separate ranges. An unknown name would give an empty list and fail here too.
		EXPECT_GT(Parsed.size(), 3u) << TCHAR_TO_UTF8(Name);
	}
}

TEST(ImGuiFontAtlasBuilderTest, MalformedOrEmptyGlyphRangeTextsAreRefusedWithTheReason)
{
	struct FCase
	{
		const TCHAR* Text;
		const char* Reason;
	};
	// Code point 0 is refused because ImGui ends a range list with it. "-5" is read as a range
	// with nothing before the dash, hence the empty quotes in its reason. 99999999999 doesn't fit
	// 32 bits and is reported as no code point at all, not as one outside the limits.
	const FCase Cases[] = {
		{ TEXT(""), "no glyph ranges given" },
		{ TEXT("  "), "no glyph ranges given" },
		{ TEXT("Default,,Cyrillic"), "an empty item between commas" },
		{ TEXT("Default,"), "an empty item between commas" },
		{ TEXT("Klingon"), "'Klingon' is neither a range name nor a code point range" },
		{ TEXT("0x20-"), "'' is no code point" },
		{ TEXT("0x30-0x20"), "range '0x30-0x20' ends before it starts" },
		{ TEXT("0x0-0x20"), "code point 0x0 is outside 0x1-0xFFFF" },
		{ TEXT("0x10000"), "code point 0x10000 is outside 0x1-0xFFFF" },
		{ TEXT("0xG1"), "'0xG1' is no code point" },
		{ TEXT("-5"), "'' is no code point" },
		{ TEXT("99999999999"), "'99999999999' is no code point" },
	};
	for (const FCase& Case : Cases)
	{
		std::string Error;
		EXPECT_TRUE(Ranges(Case.Text, &Error).empty()) << TCHAR_TO_UTF8(Case.Text);
		EXPECT_NE(Error.find(Case.Reason), std::string::npos) << TCHAR_TO_UTF8(Case.Text) << ": " << Error;
	}
}

TEST(ImGuiFontAtlasBuilderTest, NoEntriesGiveTheBuiltInFontAtTheScale)
{
	FBuilt Built;
	// The built-in font is 13 pixels high, so scale 2 gives 26.
	Build(Built, {}, 2.0f);
	ASSERT_TRUE(Built.bBuilt);
	ASSERT_EQ(Built.Atlas.Fonts.Size, 1);
	EXPECT_FLOAT_EQ(Built.Atlas.Fonts[0]->FontSize, 26.0f);
	EXPECT_TRUE(Built.Names().empty());
}

TEST(ImGuiFontAtlasBuilderTest, FontsAreBuiltAtTheScaleWithIconsMergedIntoTheFontBefore)
{
	FBuilt Built;
	// Three entries give two fonts, because the icons join the first. The sizes are multiplied by
	// the scale: 16 becomes 32 and 18 becomes 36.
	Build(Built, { Font(DejaVu, 16.0f, TEXT("Default, Cyrillic")), Font(Icons, 16.0f, TEXT("0xF000-0xF2E0"), true),
		Font(Chinese, 18.0f, TEXT("0x4E00-0x4E20"), false, TEXT("CJK")) }, 2.0f);
	ASSERT_TRUE(Built.bBuilt) << Built.Error;
	EXPECT_EQ(Built.Names(), (std::vector<std::string>{ "DejaVuSans", "CJK" }));
	ASSERT_EQ(Built.Atlas.Fonts.Size, 2);

	const ImFont* Text = Built.Atlas.Fonts[0];
	EXPECT_FLOAT_EQ(Text->FontSize, 32.0f);
	// FindGlyphNoFallback returns null for a missing glyph, where FindGlyph would return the
	// fallback glyph and hide the gap.
	EXPECT_NE(Text->FindGlyphNoFallback(u'Ж'), nullptr);
	// The icon sits in the text font, as large as its text.
	const ImFontGlyph* Cog = Text->FindGlyphNoFallback(CogIcon);
	ASSERT_NE(Cog, nullptr);
	// An icon rasterised without the scale would be half as tall and fall short of this.
	EXPECT_GT(Cog->Y1 - Cog->Y0, 20.0f);
	EXPECT_EQ(Text->FindGlyphNoFallback(0x4E00), nullptr);

	const ImFont* CJK = Built.Atlas.Fonts[1];
	EXPECT_FLOAT_EQ(CJK->FontSize, 36.0f);
	EXPECT_NE(CJK->FindGlyphNoFallback(0x4E00), nullptr);
	// Merging reaches only the font before the icons, never the one after.
	EXPECT_EQ(CJK->FindGlyphNoFallback(CogIcon), nullptr);
}

TEST(ImGuiFontAtlasBuilderTest, FilesAreFoundInTheProjectTheFontsFolderOrByAbsolutePath)
{
	FTemporaryProject Project;
	const std::filesystem::path Debian = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
	std::filesystem::create_directories(std::filesystem::path(Project.NativeRoot()) / "Content/Fonts");
	// Each copy gets a file name that exists in one place only, so the path found shows which
	// lookup succeeded.
	std::filesystem::copy_file(Debian, std::filesystem::path(Project.NativeRoot()) / "Content/Fonts/Project.ttf");
	const std::filesystem::path Folder = std::filesystem::path(Project.NativeRoot()) / "FontsFolder";
	std::filesystem::create_directories(Folder);
	std::filesystem::copy_file(Debian, Folder / "Folder.ttf");
	const FFontDirectory Directory(Folder.string());

	EXPECT_EQ(FImGuiFontAtlasBuilder::ResolveFontFile(TEXT("Content/Fonts/Project.ttf")),
		FString(UTF8_TO_TCHAR((Project.NativeRoot() + "/Content/Fonts/Project.ttf").c_str())));
	EXPECT_EQ(FImGuiFontAtlasBuilder::ResolveFontFile(TEXT("Folder.ttf")), FString(UTF8_TO_TCHAR((Folder / "Folder.ttf").c_str())));

	FLogCapture Log;
	FBuilt Built;
	Build(Built, { Font(TEXT("Content/Fonts/Project.ttf")), Font(TEXT("Folder.ttf")),
		Font(TEXT("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), 13.0f, TEXT("Default"), false, TEXT("Absolute")) });
	ASSERT_TRUE(Built.bBuilt) << Built.Error;
	EXPECT_EQ(Built.Names(), (std::vector<std::string>{ "Project", "Folder", "Absolute" }));
	EXPECT_EQ(Log.Count("Error"), 0);
}

TEST(ImGuiFontAtlasBuilderTest, EachBadEntryIsLoggedWithItsFileAndSkippedAndTheRestTaken)
{
	FTemporaryProject Project;
	const std::string NotAFont = Project.NativeRoot() + "/NotAFont.ttf";
	// The temporary stream is closed at the end of the statement, so the text is on disk before a
	// build reads it.
	std::ofstream(NotAFont) << "these are no glyphs";
	// A real font cut short, and text that starts as a font's header does: the reader of the atlas
	// build would read past their ends.
	const std::string CutShort = Project.NativeRoot() + "/CutShort.ttf";
	{
		std::ifstream Whole("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
		// 4096 bytes cover the header and the table directory of the font, but not the tables the
		// directory points to.
		std::string Head(4096, '\0');
		Whole.read(Head.data(), static_cast<std::streamsize>(Head.size()));
		std::ofstream(CutShort, std::ios::binary) << Head;
	}
	const std::string FontLike = Project.NativeRoot() + "/FontLike.ttf";
	std::ofstream(FontLike, std::ios::binary) << "true no font, only its first word";
	// The paths are kept as FStrings because the converted text need not outlive its statement,
	// while the cases below still point to it.
	const FString CutShortFile = UTF8_TO_TCHAR(CutShort.c_str());
	const FString FontLikeFile = UTF8_TO_TCHAR(FontLike.c_str());
	const std::string Unreadable = Project.NativeRoot() + "/Folder.ttf";
	// A directory with a font's name: the path exists, so it gets another reason than a missing
	// file.
	std::filesystem::create_directories(Unreadable);
	const FString NotAFontFile = UTF8_TO_TCHAR(NotAFont.c_str());
	const FString UnreadableFile = UTF8_TO_TCHAR(Unreadable.c_str());

	struct FCase
	{
		FImGuiFontInfo Entry;
		const char* Reason;
	};
	// The sizes probe both ends of the range 1 to 256. NaN needs its own case, since it compares
	// false with both limits and would slip through a check for "too small or too large".
	const FCase Cases[] = {
		{ Font(TEXT("dejavu/Missing.ttf")), "No such file or directory" },
		{ Font(*UnreadableFile), "not a regular file" },
		{ Font(*NotAFontFile), "not a TrueType or OpenType font" },
		{ Font(*CutShortFile), "not a TrueType or OpenType font" },
		{ Font(*FontLikeFile), "not a TrueType or OpenType font" },
		{ Font(TEXT("")), "no font file given" },
		{ Font(DejaVu, 0.0f), "size 0 is not a size in pixels of the range 1 to 256" },
		{ Font(DejaVu, -4.0f), "size -4 is not a size" },
		{ Font(DejaVu, std::numeric_limits<float>::quiet_NaN()), "size nan is not a size in pixels" },
		{ Font(DejaVu, 256.5f), "size 256.5 is not a size" },
		{ Font(DejaVu, 13.0f, TEXT("")), "glyph ranges \"\": no glyph ranges given" },
		{ Font(DejaVu, 13.0f, TEXT("0x41-")), "glyph ranges \"0x41-\":" },
		{ Font(DejaVu, 13.0f, TEXT("0x3040-0x309F")), "the font has none of the glyphs of its ranges" },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Reason);
		// A fresh capture per case makes the count of one error below belong to this entry alone.
		FLogCapture Log;
		FBuilt Built;
		// Between two good entries, the second with an icon merged into it.
		Build(Built, { Font(DejaVu, 13.0f, TEXT("Default"), false, TEXT("First")), Case.Entry,
			Font(DejaVu, 15.0f, TEXT("Default"), false, TEXT("Last")), Font(Icons, 15.0f, TEXT("0xF013"), true) });
		ASSERT_TRUE(Built.bBuilt) << Built.Error;
		EXPECT_EQ(Built.Names(), (std::vector<std::string>{ "First", "Last" }));
		// The skipped entry leaves no gap in the atlas: "Last" is entry 2 but font 1. The log
		// counts entries instead, so its Fonts[1] is the bad one.
		EXPECT_NE(Built.Atlas.Fonts[1]->FindGlyphNoFallback(CogIcon), nullptr);
		EXPECT_EQ(Log.Count("Error"), 1);
		const std::string Expected = "Fonts[1] (File=\"" + std::string(TCHAR_TO_UTF8(*Case.Entry.File)) + "\"";
		EXPECT_TRUE(Log.Contains(Expected)) << Expected;
		EXPECT_TRUE(Log.Contains(Case.Reason));
		EXPECT_TRUE(Log.Contains("; the font entry is skipped."));
	}
}

TEST(ImGuiFontAtlasBuilderTest, MergeEntriesWithNothingToMergeIntoAreSkipped)
{
	FLogCapture Log;
	FBuilt Built;
	Build(Built, { Font(Icons, 13.0f, TEXT("0xF013"), true), Font(DejaVu, 13.0f, TEXT("Default"), false, TEXT("Text")),
		Font(TEXT("dejavu/Missing.ttf")), Font(Icons, 13.0f, TEXT("0xF013"), true) });
	ASSERT_TRUE(Built.bBuilt) << Built.Error;
	EXPECT_EQ(Built.Names(), (std::vector<std::string>{ "Text" }));
	// The icon would have landed in "Text", the font before the skipped one.
	EXPECT_EQ(Built.Atlas.Fonts[0]->FindGlyphNoFallback(CogIcon), nullptr);
	EXPECT_TRUE(Log.Contains("Fonts[0] (File=\"font-awesome/fontawesome-webfont.ttf\"): it merges into the previous font, but there is none"));
	EXPECT_TRUE(Log.Contains("Fonts[3] (File=\"font-awesome/fontawesome-webfont.ttf\"): it merges into the previous font, which is skipped"));
	// One error each for entries 0, 2 and 3: the missing file is reported as well as the icon that
	// depended on it.
	EXPECT_EQ(Log.Count("Error"), 3);
}

TEST(ImGuiFontAtlasBuilderTest, OnlyBadEntriesGiveTheBuiltInFont)
{
	FLogCapture Log;
	FBuilt Built;
	Build(Built, { Font(TEXT("dejavu/Missing.ttf")) });
	ASSERT_TRUE(Built.bBuilt);
	ASSERT_EQ(Built.Atlas.Fonts.Size, 1);
	EXPECT_TRUE(Built.Names().empty());
	EXPECT_NE(Built.Atlas.Fonts[0]->FindGlyphNoFallback(u'A'), nullptr);
}

TEST(ImGuiFontAtlasBuilderTest, AnAtlasPastTheLargestIsRefusedWithItsSizeBeforeItsGlyphsAreMade)
{
	// Full Chinese at 200 pixels, scale 4: about 21000 glyphs of 800 pixels, far past 8192 x 8192.
	FBuilt Built;
	// Only about 10 cells of 800 pixels fit across 8192, so some 100 glyphs would fill the whole
	// atlas.
	Build(Built, { Font(DejaVu), Font(Chinese, 200.0f, TEXT("ChineseFull")) }, 4.0f);
	EXPECT_FALSE(Built.bBuilt);
	EXPECT_NE(Built.Error.find("more than a font atlas of 8192 x 8192 holds"), std::string::npos) << Built.Error;
	EXPECT_NE(Built.Error.find("(8192 x "), std::string::npos) << Built.Error;
	// The refusal covers the whole build: the small first font, fine by itself, is not kept
	// either.
	EXPECT_EQ(Built.Atlas.Fonts.Size, 0);
	EXPECT_EQ(Built.Atlas.TexPixelsAlpha8, nullptr);
	EXPECT_TRUE(Built.Names().empty());
}
