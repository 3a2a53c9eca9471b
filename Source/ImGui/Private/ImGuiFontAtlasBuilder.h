// Builds the font atlas that every context shares from the font entries of the settings.
//
// The first entry that can be used is the default font; entries that merge into the previous font
// add their glyphs to it (icon fonts). An entry that cannot be used (its file missing, unreadable or
// no font, its size or its glyph ranges not usable, nothing before it to merge into) is logged with
// its index and file and skipped, and the rest are built; when no entry is left, the atlas has Dear
// ImGui's built-in font. Sizes are pixels at scale 1, multiplied by the DPI scale, so that glyphs are
// rasterised at the size they are drawn with.
#pragma once

#include "CoreMinimal.h"

#include <imgui.h>

struct FImGuiFontInfo;

// What a built atlas needs beside itself: the fonts' names, and the glyph ranges its font configs
// point at (they must live as long as the atlas).
struct FImGuiFontAtlasContents
{
	// The name of each font of the atlas, by its index in ImFontAtlas::Fonts.
	TArray<FName> FontNames;
	TArray<TArray<ImWchar>> GlyphRanges;
};

class FImGuiFontAtlasBuilder
{
public:
	// Fonts larger than this (pixels at scale 1) are refused.
	static constexpr float MaxFontSize = 256.0f;
	// An atlas texture with a side longer than this is refused.
	static constexpr int32 MaxAtlasSide = 8192;
	// Font files larger than this are refused before they are read.
	static constexpr int64 MaxFontFileSize = 64 * 1024 * 1024;

	// Builds the entries' fonts into an empty atlas at the DPI scale, each entry's ranges with the
	// extra code points added (glyphs on demand; those a font has not are left out). False, with
	// OutError naming the sizes, when the atlas would be larger than MaxAtlasSide on a side: the
	// atlas is then cleared.
	static bool Build(const TArray<FImGuiFontInfo>& Fonts, float DPIScale, const TArray<ImWchar>& ExtraGlyphs,
		ImFontAtlas& OutAtlas, FImGuiFontAtlasContents& OutContents, FString& OutError);
	static bool Build(const TArray<FImGuiFontInfo>& Fonts, float DPIScale, ImFontAtlas& OutAtlas,
		FImGuiFontAtlasContents& OutContents, FString& OutError)
	{
		return Build(Fonts, DPIScale, TArray<ImWchar>(), OutAtlas, OutContents, OutError);
	}

	// Glyph ranges from their text: comma-separated range names (Default, Cyrillic, Greek, Japanese,
	// ChineseSimplifiedCommon, ChineseFull, Korean, Thai, Vietnamese) and code points or ranges of
	// them ("0x4E00-0x9FAF", "0xF26E", decimal "1024-1279"). OutRanges receives the union as Dear
	// ImGui's zero-terminated list of pairs. False with OutError saying why for a malformed or empty
	// text.
	static bool ParseGlyphRanges(const FString& Text, TArray<ImWchar>& OutRanges, FString& OutError);

	// The file a font entry names: an absolute path as it is; a relative one from the project's
	// folder if the file is there, else from the fonts folder.
	static FString ResolveFontFile(const FString& File);

	// The fonts folder: TARNWICK_FONT_DIR if set, else Debian's /usr/share/fonts/truetype.
	static FString GetFontDirectory();

	// The name of a font entry: its own, else its file's base name.
	static FName GetFontName(const FImGuiFontInfo& Font);
};
