// FSlateFontCache: turns text into glyphs of a real font, for measuring and for drawing.
//
// Faces are TrueType files read from a font folder: the regular, bold and oblique faces of a
// sans-serif family, and a monospaced one for families whose name says "Mono". The folder is
// TARNWICK_FONT_DIR when that is set, else where Debian's fonts-dejavu-core installs its fonts.
// A face missing from the folder falls back to the regular face; without a regular face text
// is measured by an estimate and draws nothing, which is logged once.
//
// Sizes are the engine's: an FSlateFontInfo size is in points at 96 dots per inch, so a size of
// 9 is 12 pixels to the em at a layout scale of 1, and everything scales with the layout scale.
// Each glyph is rasterised once per face and pixel size into the atlas (FSlateFontAtlas) and
// drawn from there; text of glyphs already cached allocates nothing.
//
// One cache serves the process (Get); all of it runs on the game thread, only the atlas's pixels
// are read by the renderer.
#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Fonts/SlateFontAtlas.h"
#include "Fonts/SlateFontInfo.h"
#include "Math/Color.h"
#include "Math/Vector2D.h"
#include "Rendering/RenderingCommon.h"
#include "Rendering/SlateResourceHandle.h"
#include "Rendering/SlateShaderResource.h"
#include "Templates/SharedPointer.h"
#include "Templates/UniquePtr.h"

class SLATECORE_API FSlateFontCache
{
public:
	// The environment variable naming a font folder of one's own.
	static constexpr const TCHAR* FontFolderVariable = TEXT("TARNWICK_FONT_DIR");
	// Where fonts-dejavu-core puts its files.
	static constexpr const TCHAR* DefaultFontFolder = TEXT("/usr/share/fonts/truetype/dejavu");
	static constexpr uint32 DefaultAtlasSize = 1024;

	// The process's cache, reading from TARNWICK_FONT_DIR or the default folder.
	static FSlateFontCache& Get();
	// The folder the process's cache starts with.
	static FString GetConfiguredFontFolder();

	explicit FSlateFontCache(const FString& InFontFolder, uint32 InAtlasSize = DefaultAtlasSize);
	~FSlateFontCache();

	FSlateFontCache(const FSlateFontCache&) = delete;
	FSlateFontCache& operator=(const FSlateFontCache&) = delete;

	// Reads faces from another folder from now on; every cached glyph is dropped.
	void SetFontFolder(const FString& InFontFolder);
	const FString& GetFontFolder() const { return FontFolder; }

	// Whether text of this font is drawn with a real face (false: estimated and not drawn).
	bool HasFace(const FSlateFontInfo& Font);

	// The pixels to the em of the font at a layout scale.
	static float GetPixelSize(const FSlateFontInfo& Font, float Scale);

	// The size of one line of Text in local units (pixels divided by Scale): the advance of its
	// glyphs and the face's line height. Empty text still has a line height.
	FVector2D Measure(const FString& Text, const FSlateFontInfo& Font, float Scale = 1.0f);
	// The height of one line in local units.
	float GetLineHeight(const FSlateFontInfo& Font, float Scale = 1.0f);

	// Appends one textured quad per visible glyph of Text, the line's top-left corner at Origin
	// (window pixels), in Color. Indices count from the first vertex appended. Returns the number
	// of quads (0 for blank text or without a face).
	int32 AppendTextGeometry(const FString& Text, const FSlateFontInfo& Font, float Scale, const FVector2D& Origin,
		const FColor& Color, TArray<FSlateVertex>& OutVertices, TArray<SlateIndex>& OutIndices);

	// What text quads are textured with: the atlas.
	FSlateResourceHandle GetAtlasHandle() const { return FSlateResourceHandle(AtlasHandleData); }
	const FSlateFontAtlas& GetAtlas() const { return Atlas; }
	int32 GetNumCachedGlyphs() const { return Glyphs.Num(); }

private:
	enum class EFaceStyle : uint8
	{
		Regular,
		Bold,
		Italic,
		Mono,
		MonoBold,
		Num,
	};
	struct FFace;
	struct FGlyph
	{
		int32 GlyphIndex = 0;
		// Pixels the pen moves on.
		float Advance = 0.0f;
		// The bitmap's top-left corner from the pen on the baseline.
		int32 OffsetX = 0;
		int32 OffsetY = 0;
		int32 Width = 0;
		int32 Height = 0;
		FIntPoint AtlasPosition = FIntPoint(0, 0);
	};

	static EFaceStyle GetFaceStyle(const FSlateFontInfo& Font);
	static const TCHAR* GetFaceFileName(EFaceStyle Style);
	// The face text of that style is drawn with (the regular one for a style without a file),
	// loaded on first use; null without any.
	FFace* FindFace(const FSlateFontInfo& Font);
	FFace* LoadFace(EFaceStyle Style);
	const FGlyph* FindOrAddGlyph(FFace& Face, float PixelSize, uint32 Codepoint);
	bool RasteriseGlyph(FFace& Face, float PixelSize, FGlyph& Glyph);
	// Walks the glyphs of Text: Visit(Glyph, PenX) for each, returning the pen's end.
	template <typename VisitorType>
	float LayOutLine(FFace& Face, float PixelSize, const FString& Text, VisitorType&& Visit);

	FString FontFolder;
	TUniquePtr<FFace> Faces[int32(EFaceStyle::Num)];
	bool bMissingFontReported = false;
	bool bAtlasFullReported = false;

	FSlateFontAtlas Atlas;
	FSlateShaderResourceProxy AtlasProxy;
	TSharedPtr<FSlateSharedHandleData> AtlasHandleData;
	// By face, pixel size (in eighths) and character.
	TMap<uint64, FGlyph> Glyphs;
	// The bitmap of the glyph being rasterised, reused.
	TArray<uint8> GlyphScratch;
};
