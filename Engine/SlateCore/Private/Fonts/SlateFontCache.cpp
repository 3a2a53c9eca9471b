/*
 * Measures text and turns it into textured quads, rasterising each glyph with stb_truetype into a
 * shared atlas when it is first needed. Measure and AppendTextGeometry both walk the text through
 * LayOutLine, so they use the same advances and kerning. FindFace chooses a face and loads it on
 * demand, and FindOrAddGlyph looks up glyphs by face, size and character. Glyph records hold atlas
 * positions, so the glyph map and the atlas have to be emptied together.
 */
#include "Fonts/SlateFontCache.h"

#include "Logging/LogMacros.h"
#include "Math/UnrealMathUtility.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <cstdlib>

#include <stb/stb_truetype.h>

DEFINE_LOG_CATEGORY_STATIC(LogSlateFont, Log, All);

// One font file and its vertical metrics. An entry with bLoaded false records a failed attempt, so
// the file is not read again for every string.
struct FSlateFontCache::FFace
{
	EFaceStyle Style = EFaceStyle::Regular;
	bool bLoaded = false;
	// Info keeps pointing into these bytes, so they must stay unchanged for as long as the face is
	// in use.
	TArray<uint8> FileData;
	stbtt_fontinfo Info;
	// In font units: above and below the baseline (Descent is negative), and between lines.
	int32 Ascent = 0;
	int32 Descent = 0;
	int32 LineGap = 0;

	// Scale from font units to pixels, chosen so that one em, not ascent plus descent, spans
	// PixelSize.
	float GetScale(float PixelSize) const { return stbtt_ScaleForMappingEmToPixels(&Info, PixelSize); }
	// Descent is negative, so subtracting it adds its depth: 800, -200 and a gap of 100 give 1100
	// font units.
	float GetLineHeight(float PixelSize) const { return float(Ascent - Descent + LineGap) * GetScale(PixelSize); }
};

namespace
{
	// Pixels per point: the engine lays fonts out at 96 dots per inch.
	constexpr float PixelsPerPoint = 96.0f / 72.0f;
	// Without a face: roughly what a sans-serif face measures.
	constexpr float EstimatedAdvancePerEm = 0.6f;
	constexpr float EstimatedLineHeightPerEm = 1.2f;

	// The next character of a UTF-16 string, joining surrogate pairs.
	uint32 NextCodepoint(const TCHAR* Chars, int32 Length, int32& InOutIndex)
	{
		// The index moves past this unit at once, so a caller looping on it always makes progress.
		const uint32 First = uint32(Chars[InOutIndex++]);
		if (First >= 0xD800 && First < 0xDC00 && InOutIndex < Length)
		{
			const uint32 Second = uint32(Chars[InOutIndex]);
			if (Second >= 0xDC00 && Second < 0xE000)
			{
				++InOutIndex;
				// Each half carries ten bits: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
				// 0x1F600.
				return 0x10000 + ((First - 0xD800) << 10) + (Second - 0xDC00);
			}
		}
		// An unpaired surrogate comes back as it is, and the unit after it is read on its own next
		// time.
		return First;
	}
}

FSlateFontCache& FSlateFontCache::Get()
{
	// Built on the first call, so a later change of the environment variable has no effect here;
	// SetFontFolder is the way to switch.
	static FSlateFontCache Cache(GetConfiguredFontFolder());
	return Cache;
}

FString FSlateFontCache::GetConfiguredFontFolder()
{
	// An unset and an empty variable both select the default folder.
	const char* FromEnvironment = std::getenv("TARNWICK_FONT_DIR");
	return FromEnvironment && FromEnvironment[0] != '\0' ? FString(UTF8_TO_TCHAR(FromEnvironment)) : FString(DefaultFontFolder);
}

FSlateFontCache::FSlateFontCache(const FString& InFontFolder, uint32 InAtlasSize)
	: FontFolder(InFontFolder), Atlas(InAtlasSize, InAtlasSize)
{
	// Draw elements reach the atlas through the handle, which points at this proxy, which in turn
	// points at the atlas member.
	AtlasProxy.Resource = &Atlas;
	AtlasProxy.ActualSize = FIntPoint(int32(InAtlasSize), int32(InAtlasSize));
	AtlasHandleData = MakeShared<FSlateSharedHandleData>(&AtlasProxy);
}

FSlateFontCache::~FSlateFontCache()
{
	// Handles kept in draw elements must not point at the proxy once it is gone.
	AtlasHandleData->Proxy = nullptr;
}

void FSlateFontCache::SetFontFolder(const FString& InFontFolder)
{
	FontFolder = InFontFolder;
	// An empty slot makes LoadFace try again from the new folder, even for a face that was missing
	// before.
	for (TUniquePtr<FFace>& Face : Faces)
	{
		Face.Reset();
	}
	// Old glyphs would otherwise be found under the same keys, with positions in an atlas that has
	// been wiped.
	Glyphs.Empty();
	Atlas.Flush();
	bMissingFontReported = false;
	bAtlasFullReported = false;
}

bool FSlateFontCache::HasFace(const FSlateFontInfo& Font)
{
	return FindFace(Font) != nullptr;
}

float FSlateFontCache::GetPixelSize(const FSlateFontInfo& Font, float Scale)
{
	// Size 12 at scale 1 is 16 pixels, and 24 pixels at scale 1.5.
	return float(Font.Size) * PixelsPerPoint * Scale;
}

FVector2D FSlateFontCache::Measure(const FString& Text, const FSlateFontInfo& Font, float Scale)
{
	const float PixelSize = GetPixelSize(Font, Scale);
	// This also keeps the divisions by Scale below away from zero.
	if (PixelSize <= 0.0f || Scale <= 0.0f)
	{
		return FVector2D(0.0f, 0.0f);
	}
	FFace* Face = FindFace(Font);
	if (!Face)
	{
		// Ten UTF-16 units at size 12 and scale 1 are estimated as 10 * 0.6 * 16 = 96 wide and
		// 19.2 high.
		return FVector2D(float(Text.Len()) * EstimatedAdvancePerEm * PixelSize, EstimatedLineHeightPerEm * PixelSize) / Scale;
	}
	// Measuring needs only the pen's final position, so the visitor does nothing, but the glyphs
	// are still rasterised into the atlas on the way.
	const float Width = LayOutLine(*Face, PixelSize, Text, [](const FGlyph&, float) {});
	// Layout ran in scaled pixels; dividing by Scale returns the size to unscaled units.
	return FVector2D(Width, Face->GetLineHeight(PixelSize)) / Scale;
}

float FSlateFontCache::GetLineHeight(const FSlateFontInfo& Font, float Scale)
{
	// An empty string has no width but still gets the full line height.
	return Measure(FString(), Font, Scale).Y;
}

int32 FSlateFontCache::AppendTextGeometry(const FString& Text, const FSlateFontInfo& Font, float Scale, const FVector2D& Origin,
	const FColor& Color, TArray<FSlateVertex>& OutVertices, TArray<SlateIndex>& OutIndices)
{
	const float PixelSize = GetPixelSize(Font, Scale);
	FFace* Face = PixelSize > 0.0f ? FindFace(Font) : nullptr;
	if (!Face || Text.IsEmpty())
	{
		return 0;
	}
	// Whole pixels: a glyph drawn one texel to one pixel stays as sharp as it was rasterised.
	const float Left = FMath::RoundToFloat(Origin.X);
	// The ascent is rounded separately, so the baseline stays on a whole pixel. Origin is the
	// top-left corner of the line, not the baseline.
	const float Baseline = FMath::RoundToFloat(Origin.Y) + FMath::RoundToFloat(float(Face->Ascent) * Face->GetScale(PixelSize));
	const float InvAtlasWidth = 1.0f / float(Atlas.GetWidth());
	const float InvAtlasHeight = 1.0f / float(Atlas.GetHeight());
	const int32 FirstVertex = OutVertices.Num();
	int32 NumQuads = 0;
	LayOutLine(*Face, PixelSize, Text, [&](const FGlyph& Glyph, float PenX)
	{
		// Spaces and glyphs too large for the atlas produce no quad; LayOutLine still moves the
		// pen past them.
		if (Glyph.Width == 0 || Glyph.Height == 0)
		{
			return;
		}
		// The pen keeps its fraction between glyphs and only the drawn position is rounded, so
		// rounding errors do not add up along the line.
		const float X0 = Left + FMath::RoundToFloat(PenX) + float(Glyph.OffsetX);
		const float Y0 = Baseline + float(Glyph.OffsetY);
		const float X1 = X0 + float(Glyph.Width);
		const float Y1 = Y0 + float(Glyph.Height);
		const float U0 = float(Glyph.AtlasPosition.X) * InvAtlasWidth;
		const float V0 = float(Glyph.AtlasPosition.Y) * InvAtlasHeight;
		const float U1 = float(Glyph.AtlasPosition.X + Glyph.Width) * InvAtlasWidth;
		const float V1 = float(Glyph.AtlasPosition.Y + Glyph.Height) * InvAtlasHeight;
		// Indices count from this call's first vertex, not from the start of the array: with 8
		// vertices already present, the first glyph still uses indices 0 to 3.
		const int32 Base = OutVertices.AddUninitialized(4) - FirstVertex;
		FSlateVertex* Vertex = &OutVertices[FirstVertex + Base];
		// Clockwise on screen from the top-left corner; the index list below relies on this order.
		const float Corners[4][4] = {{X0, Y0, U0, V0}, {X1, Y0, U1, V0}, {X1, Y1, U1, V1}, {X0, Y1, U0, V1}};
		for (const float (&Corner)[4] : Corners)
		{
			Vertex->TexCoords[0] = Corner[2];
			Vertex->TexCoords[1] = Corner[3];
			Vertex->TexCoords[2] = 1.0f;
			Vertex->TexCoords[3] = 1.0f;
			Vertex->MaterialTexCoords = FVector2D(0.0f, 0.0f);
			Vertex->Position = FVector2D(Corner[0], Corner[1]);
			Vertex->Color = Color;
			Vertex->PixelSize[0] = 0;
			Vertex->PixelSize[1] = 0;
			++Vertex;
		}
		// Two triangles share the diagonal from top-left to bottom-right: 0, 1, 2 and 0, 2, 3.
		const SlateIndex Quad[6] = {SlateIndex(Base), SlateIndex(Base + 1), SlateIndex(Base + 2), SlateIndex(Base),
			SlateIndex(Base + 2), SlateIndex(Base + 3)};
		OutIndices.Append(Quad, 6);
		++NumQuads;
	});
	return NumQuads;
}

// Walks the text once, calling Visit with each glyph and its unrounded pen position in pixels, and
// returns the pen position after the last advance. NextCodepoint moves Index, by two units for a
// surrogate pair, which is why the loop header has no increment.
template <typename VisitorType>
float FSlateFontCache::LayOutLine(FFace& Face, float PixelSize, const FString& Text, VisitorType&& Visit)
{
	const float Scale = Face.GetScale(PixelSize);
	const TCHAR* Chars = *Text;
	const int32 Length = Text.Len();
	float PenX = 0.0f;
	int32 PreviousGlyph = 0;
	for (int32 Index = 0; Index < Length;)
	{
		const uint32 Codepoint = NextCodepoint(Chars, Length, Index);
		// The pointer is used only within this iteration, because the next lookup may empty the
		// glyph map.
		const FGlyph* Glyph = FindOrAddGlyph(Face, PixelSize, Codepoint);
		if (!Glyph)
		{
			continue;
		}
		// Zero stands for the start of the line and also for the missing-glyph box, so neither
		// kerns with what follows.
		if (PreviousGlyph != 0)
		{
			PenX += float(stbtt_GetGlyphKernAdvance(&Face.Info, PreviousGlyph, Glyph->GlyphIndex)) * Scale;
		}
		// Visited before the advance is added, so PenX is this glyph's own origin.
		Visit(*Glyph, PenX);
		PenX += Glyph->Advance;
		PreviousGlyph = Glyph->GlyphIndex;
	}
	return PenX;
}

FSlateFontCache::EFaceStyle FSlateFontCache::GetFaceStyle(const FSlateFontInfo& Font)
{
	static const FName Bold(TEXT("Bold"));
	static const FName Italic(TEXT("Italic"));
	static const FName Mono(TEXT("Mono"));
	static const FName DroidSansMono(TEXT("DroidSansMono"));
	const bool bBold = Font.TypefaceFontName == Bold;
	// The mono family is settled first and has no italic face: mono italic becomes plain Mono.
	if (Font.FontName == Mono || Font.FontName == DroidSansMono)
	{
		return bBold ? EFaceStyle::MonoBold : EFaceStyle::Mono;
	}
	if (bBold)
	{
		return EFaceStyle::Bold;
	}
	return Font.TypefaceFontName == Italic ? EFaceStyle::Italic : EFaceStyle::Regular;
}

const TCHAR* FSlateFontCache::GetFaceFileName(EFaceStyle Style)
{
	switch (Style)
	{
	case EFaceStyle::Bold: return TEXT("DejaVuSans-Bold.ttf");
	case EFaceStyle::Italic: return TEXT("DejaVuSans-Oblique.ttf");
	case EFaceStyle::Mono: return TEXT("DejaVuSansMono.ttf");
	case EFaceStyle::MonoBold: return TEXT("DejaVuSansMono-Bold.ttf");
	default: return TEXT("DejaVuSans.ttf");
	}
}

FSlateFontCache::FFace* FSlateFontCache::FindFace(const FSlateFontInfo& Font)
{
	const EFaceStyle Style = GetFaceStyle(Font);
	if (FFace* Face = LoadFace(Style))
	{
		return Face;
	}
	// A missing bold, italic or mono face falls back to the regular one; null means the regular
	// face is unusable too.
	return Style == EFaceStyle::Regular ? nullptr : LoadFace(EFaceStyle::Regular);
}

FSlateFontCache::FFace* FSlateFontCache::LoadFace(EFaceStyle Style)
{
	TUniquePtr<FFace>& Slot = Faces[int32(Style)];
	if (Slot.IsValid())
	{
		// Tried before: loaded, or known to be missing.
		return Slot->bLoaded ? Slot.Get() : nullptr;
	}
	// The slot is filled before the file is read, so a failure is remembered as well.
	Slot = MakeUnique<FFace>();
	Slot->Style = Style;
	const FString Filename = FPaths::Combine(FontFolder, GetFaceFileName(Style));
	const bool bRead = FFileHelper::LoadFileToArray(Slot->FileData, *Filename);
	// A negative offset covers both an unreadable file and data that is not a font, and it stops
	// stbtt_InitFont from running on either.
	const int32 Offset = bRead ? stbtt_GetFontOffsetForIndex(Slot->FileData.GetData(), 0) : -1;
	if (Offset < 0 || !stbtt_InitFont(&Slot->Info, Slot->FileData.GetData(), Offset))
	{
		// The failed entry stays in its slot as a marker, without holding on to the bytes.
		Slot->FileData.Empty();
		if (Style == EFaceStyle::Regular && !bMissingFontReported)
		{
			bMissingFontReported = true;
			UE_LOG(LogSlateFont, Error, TEXT("No usable font at %s (%s); text is not drawn. Install fonts-dejavu-core or set %s to a folder with it."),
				*Filename, bRead ? TEXT("not a TrueType font") : TEXT("cannot read the file"), FontFolderVariable);
		}
		else if (Style != EFaceStyle::Regular)
		{
			UE_LOG(LogSlateFont, Warning, TEXT("No font at %s; that text is drawn with the regular face."), *Filename);
		}
		return nullptr;
	}
	stbtt_GetFontVMetrics(&Slot->Info, &Slot->Ascent, &Slot->Descent, &Slot->LineGap);
	Slot->bLoaded = true;
	UE_LOG(LogSlateFont, Log, TEXT("Font face %s loaded"), *Filename);
	return Slot.Get();
}

const FSlateFontCache::FGlyph* FSlateFontCache::FindOrAddGlyph(FFace& Face, float PixelSize, uint32 Codepoint)
{
	// Sizes are keyed in eighths of a pixel: 16 gives 128, and 16.05 rounds to 128 too, so both
	// share the glyph rasterised first.
	const uint64 SizeKey = uint64(FMath::RoundToInt(PixelSize * 8.0f)) & 0xFFFFFF;
	// Style sits from bit 56 up, the size in bits 32 to 55 and the character in the low 32 bits;
	// the mask above keeps a huge size out of the style bits.
	const uint64 Key = (uint64(Face.Style) << 56) | (SizeKey << 32) | uint64(Codepoint);
	if (const FGlyph* Found = Glyphs.Find(Key))
	{
		return Found;
	}
	FGlyph Glyph;
	// A character the face lacks comes out as its missing-glyph box (glyph 0).
	Glyph.GlyphIndex = stbtt_FindGlyphIndex(&Face.Info, int(Codepoint));
	int AdvanceWidth = 0;
	int LeftSideBearing = 0;
	stbtt_GetGlyphHMetrics(&Face.Info, Glyph.GlyphIndex, &AdvanceWidth, &LeftSideBearing);
	Glyph.Advance = float(AdvanceWidth) * Face.GetScale(PixelSize);
	if (!RasteriseGlyph(Face, PixelSize, Glyph))
	{
		// The atlas is full: start it over. Text drawn earlier this frame may show wrong glyphs
		// until the next frame draws it again.
		if (!bAtlasFullReported)
		{
			bAtlasFullReported = true;
			UE_LOG(LogSlateFont, Warning, TEXT("The font atlas (%u x %u) is full after %d glyphs; it starts over."), Atlas.GetWidth(),
				Atlas.GetHeight(), Glyphs.Num());
		}
		// Every stored position is about to become invalid, so the records go with the pixels. The
		// glyph in hand is a local copy and survives for the second attempt.
		Glyphs.Empty();
		Atlas.Flush();
		if (!RasteriseGlyph(Face, PixelSize, Glyph))
		{
			// Larger than the whole atlas: it keeps its advance and draws nothing.
			Glyph.Width = 0;
			Glyph.Height = 0;
		}
	}
	// Blank and oversized glyphs are stored too, so they are not rasterised again on each use. The
	// pointer leads into the map and should not be kept past the next call.
	return &Glyphs.Add(Key, Glyph);
}

// Fills in the glyph's box and atlas position. It returns false only when the atlas has no room,
// which FindOrAddGlyph answers by flushing and trying once more.
bool FSlateFontCache::RasteriseGlyph(FFace& Face, float PixelSize, FGlyph& Glyph)
{
	const float Scale = Face.GetScale(PixelSize);
	int X0 = 0;
	int Y0 = 0;
	int X1 = 0;
	int Y1 = 0;
	// The box is relative to the pen on the baseline with Y pointing down, so Y0 is negative for a
	// glyph that rises above the baseline.
	stbtt_GetGlyphBitmapBox(&Face.Info, Glyph.GlyphIndex, Scale, Scale, &X0, &Y0, &X1, &Y1);
	Glyph.OffsetX = X0;
	Glyph.OffsetY = Y0;
	Glyph.Width = X1 > X0 ? X1 - X0 : 0;
	Glyph.Height = Y1 > Y0 ? Y1 - Y0 : 0;
	if (Glyph.Width == 0 || Glyph.Height == 0)
	{
		// Blank (a space): nothing to place.
		return true;
	}
	// The scratch buffer is reused from glyph to glyph, and passing false keeps its allocation
	// when a smaller glyph follows a larger one.
	GlyphScratch.SetNumUninitialized(Glyph.Width * Glyph.Height, false);
	stbtt_MakeGlyphBitmap(&Face.Info, GlyphScratch.GetData(), Glyph.Width, Glyph.Height, Glyph.Width, Scale, Scale, Glyph.GlyphIndex);
	return Atlas.AddGlyph(uint32(Glyph.Width), uint32(Glyph.Height), GlyphScratch.GetData(), uint32(Glyph.Width), Glyph.AtlasPosition);
}
