#include "ImGuiFontAtlasBuilder.h"

#include "ImGuiInputHandler.h"
#include "ImGuiModuleSettings.h"

#include "Math/UnrealMathUtility.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <cstdlib>

// The TrueType reader Dear ImGui builds its atlas with, private to this file: a font file is checked
// the way the atlas build reads it, because the build cannot skip a font it fails to read.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wtype-limits"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <imstb_truetype.h>
#pragma GCC diagnostic pop

namespace
{
	const TCHAR* const DefaultFontDirectory = TEXT("/usr/share/fonts/truetype");

	struct FNamedGlyphRanges
	{
		const TCHAR* Name;
		const ImWchar* (ImFontAtlas::*Ranges)();
	};

	const FNamedGlyphRanges NamedGlyphRanges[] = {
		{ TEXT("Default"), &ImFontAtlas::GetGlyphRangesDefault },
		{ TEXT("Cyrillic"), &ImFontAtlas::GetGlyphRangesCyrillic },
		{ TEXT("Greek"), nullptr },
		{ TEXT("Japanese"), &ImFontAtlas::GetGlyphRangesJapanese },
		{ TEXT("ChineseSimplifiedCommon"), &ImFontAtlas::GetGlyphRangesChineseSimplifiedCommon },
		{ TEXT("ChineseFull"), &ImFontAtlas::GetGlyphRangesChineseFull },
		{ TEXT("Korean"), &ImFontAtlas::GetGlyphRangesKorean },
		{ TEXT("Thai"), &ImFontAtlas::GetGlyphRangesThai },
		{ TEXT("Vietnamese"), &ImFontAtlas::GetGlyphRangesVietnamese },
	};

	// Dear ImGui 1.86 has no Greek ranges of its own: Default plus Greek and Coptic.
	const ImWchar GreekGlyphRanges[] = { 0x0020, 0x00FF, 0x0370, 0x03FF, 0 };

	// A code point in decimal or after "0x" in hexadecimal; false if the text is none or past U+FFFF,
	// the last code point the atlas holds.
	bool ParseCodePoint(const FString& Text, uint32& OutCodePoint, FString& OutError)
	{
		const FString Trimmed = Text.TrimStartAndEnd();
		const bool bHex = Trimmed.StartsWith(TEXT("0x"));
		const FString Digits = bHex ? Trimmed.RightChop(2) : Trimmed;
		if (Digits.IsEmpty() || Digits.Len() > 8)
		{
			OutError = FString::Printf(TEXT("'%s' is no code point"), *Trimmed);
			return false;
		}
		uint32 Value = 0;
		for (const TCHAR Character : Digits)
		{
			uint32 Digit = 0;
			if (Character >= TEXT('0') && Character <= TEXT('9'))
			{
				Digit = static_cast<uint32>(Character - TEXT('0'));
			}
			else if (bHex && Character >= TEXT('a') && Character <= TEXT('f'))
			{
				Digit = static_cast<uint32>(Character - TEXT('a') + 10);
			}
			else if (bHex && Character >= TEXT('A') && Character <= TEXT('F'))
			{
				Digit = static_cast<uint32>(Character - TEXT('A') + 10);
			}
			else
			{
				OutError = FString::Printf(TEXT("'%s' is no code point"), *Trimmed);
				return false;
			}
			Value = Value * (bHex ? 16u : 10u) + Digit;
		}
		if (Value == 0 || Value > IM_UNICODE_CODEPOINT_MAX)
		{
			OutError = FString::Printf(TEXT("code point %s is outside 0x1-0x%X"), *Trimmed, IM_UNICODE_CODEPOINT_MAX);
			return false;
		}
		OutCodePoint = Value;
		return true;
	}

	bool AddGlyphRangesItem(const FString& Item, ImFontAtlas& RangesAtlas, ImFontGlyphRangesBuilder& Builder, FString& OutError)
	{
		for (const FNamedGlyphRanges& Named : NamedGlyphRanges)
		{
			if (Item.Equals(Named.Name, ESearchCase::IgnoreCase))
			{
				Builder.AddRanges(Named.Ranges ? (RangesAtlas.*Named.Ranges)() : GreekGlyphRanges);
				return true;
			}
		}

		FString FirstText = Item;
		FString LastText = Item;
		Item.Split(TEXT("-"), &FirstText, &LastText);
		uint32 First = 0;
		uint32 Last = 0;
		if (!ParseCodePoint(FirstText, First, OutError) || !ParseCodePoint(LastText, Last, OutError))
		{
			OutError = FString::Printf(TEXT("'%s' is neither a range name nor a code point range: %s"), *Item, *OutError);
			return false;
		}
		if (Last < First)
		{
			OutError = FString::Printf(TEXT("range '%s' ends before it starts"), *Item);
			return false;
		}
		const ImWchar Range[] = { static_cast<ImWchar>(First), static_cast<ImWchar>(Last), 0 };
		Builder.AddRanges(Range);
		return true;
	}

	// Why a font entry cannot be used apart from its file, or empty.
	FString CheckFontEntry(const FImGuiFontInfo& Font)
	{
		if (Font.File.TrimStartAndEnd().IsEmpty())
		{
			return TEXT("no font file given");
		}
		if (!FMath::IsFinite(Font.Size) || Font.Size <= 0.0f || Font.Size > FImGuiFontAtlasBuilder::MaxFontSize)
		{
			return FString::Printf(TEXT("size %g is not a size in pixels of the range 1 to %.0f"), Font.Size,
				FImGuiFontAtlasBuilder::MaxFontSize);
		}
		return FString();
	}

	// The texture area the glyphs of a font entry take at least, as the atlas build measures them:
	// rasterising is what makes a too large atlas slow, so it is refused before that.
	int64 EstimateGlyphArea(const stbtt_fontinfo& FontInfo, const ImFontConfig& Config, const ImWchar* Ranges, int32 Padding,
		int32& OutGlyphs)
	{
		OutGlyphs = 0;
		const float Scale = stbtt_ScaleForPixelHeight(&FontInfo, Config.SizePixels);
		int64 Area = 0;
		for (const ImWchar* Range = Ranges; Range[0] && Range[1]; Range += 2)
		{
			for (uint32 CodePoint = Range[0]; CodePoint <= Range[1]; ++CodePoint)
			{
				const int Glyph = stbtt_FindGlyphIndex(&FontInfo, static_cast<int>(CodePoint));
				if (Glyph == 0)
				{
					continue;
				}
				int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
				stbtt_GetGlyphBitmapBoxSubpixel(&FontInfo, Glyph, Scale * Config.OversampleH, Scale * Config.OversampleV, 0.0f, 0.0f,
					&X0, &Y0, &X1, &Y1);
				++OutGlyphs;
				const int64 Width = (X1 - X0) + Padding + Config.OversampleH - 1;
				const int64 Height = (Y1 - Y0) + Padding + Config.OversampleV - 1;
				Area += Width * Height;
			}
		}
		return Area;
	}

	uint32 ReadBigEndian(const uint8* Bytes, int32 Size)
	{
		uint32 Value = 0;
		for (int32 Index = 0; Index < Size; ++Index)
		{
			Value = (Value << 8) | Bytes[Index];
		}
		return Value;
	}

	// Whether the font's table directory and every table it lists lie inside the file. The TrueType
	// reader trusts the offsets it reads: a file cut short or no font that starts like one would
	// make it read past the end.
	bool HasTablesInside(const TArray<uint8>& Data, int32 FontOffset)
	{
		const int64 Size = Data.Num();
		if (FontOffset < 0 || FontOffset + 12 > Size)
		{
			return false;
		}
		const uint8* Font = Data.GetData() + FontOffset;
		const int64 TableCount = ReadBigEndian(Font + 4, 2);
		if (TableCount == 0 || FontOffset + 12 + TableCount * 16 > Size)
		{
			return false;
		}
		for (int64 Table = 0; Table < TableCount; ++Table)
		{
			const uint8* Record = Font + 12 + Table * 16;
			const int64 Offset = ReadBigEndian(Record + 8, 4);
			const int64 Length = ReadBigEndian(Record + 12, 4);
			if (Offset + Length > Size)
			{
				return false;
			}
		}
		return true;
	}

	// The font file's bytes in memory the atlas frees (Dear ImGui's allocator), or null with OutError.
	void* LoadFontData(const FString& Path, const ImFontConfig& Config, const ImWchar* Ranges, int32 Padding, int32& OutSize,
		int64& OutArea, FString& OutError)
	{
		TArray<uint8> Data;
		if (!FFileHelper::LoadFileToArray(Data, *Path, FImGuiFontAtlasBuilder::MaxFontFileSize, OutError))
		{
			return nullptr;
		}
		// A collection's header, read to find its first font, takes 16 bytes.
		const int32 FontOffset = Data.Num() >= 16 ? stbtt_GetFontOffsetForIndex(Data.GetData(), 0) : -1;
		stbtt_fontinfo FontInfo;
		if (!HasTablesInside(Data, FontOffset) || !stbtt_InitFont(&FontInfo, Data.GetData(), FontOffset))
		{
			OutError = TEXT("not a TrueType or OpenType font");
			return nullptr;
		}
		int32 Glyphs = 0;
		OutArea = EstimateGlyphArea(FontInfo, Config, Ranges, Padding, Glyphs);
		if (Glyphs == 0)
		{
			// It would add nothing, and an atlas of no glyphs at all is one Dear ImGui cannot build.
			OutError = TEXT("the font has none of the glyphs of its ranges");
			return nullptr;
		}
		void* Copy = IM_ALLOC(static_cast<size_t>(Data.Num()));
		FMemory::Memcpy(Copy, Data.GetData(), Data.Num());
		OutSize = Data.Num();
		return Copy;
	}

	void LogSkippedEntry(int32 Index, const FImGuiFontInfo& Font, const FString& Path, const FString& Reason)
	{
		UE_LOG(LogImGuiInputHandler, Error, TEXT("Fonts[%d] (File=\"%s\"%s%s): %s; the font entry is skipped."), Index, *Font.File,
			Path.IsEmpty() ? TEXT("") : TEXT(", "), *Path, *Reason);
	}
}

bool FImGuiFontAtlasBuilder::Build(const TArray<FImGuiFontInfo>& Fonts, float DPIScale, const TArray<ImWchar>& ExtraGlyphs,
	ImFontAtlas& OutAtlas, FImGuiFontAtlasContents& OutContents, FString& OutError)
{
	OutContents.FontNames.Reset();
	OutContents.GlyphRanges.Reset();

	// Whether the last entry that made a font of its own was taken: merge entries after a skipped
	// one have nothing of theirs to merge into.
	bool bPreviousFontTaken = false;
	int64 GlyphArea = 0;
	for (int32 Index = 0; Index < Fonts.Num(); ++Index)
	{
		const FImGuiFontInfo& Font = Fonts[Index];
		FString Reason = CheckFontEntry(Font);
		if (Reason.IsEmpty() && Font.bMergeIntoPrevious && !bPreviousFontTaken)
		{
			Reason = Index == 0 || OutContents.FontNames.Num() == 0 ? TEXT("it merges into the previous font, but there is none")
				: TEXT("it merges into the previous font, which is skipped");
		}
		TArray<ImWchar> Ranges;
		if (Reason.IsEmpty() && !ParseGlyphRanges(Font.GlyphRanges, Ranges, Reason))
		{
			Reason = FString::Printf(TEXT("glyph ranges \"%s\": %s"), *Font.GlyphRanges, *Reason);
		}
		if (Reason.IsEmpty() && ExtraGlyphs.Num() > 0)
		{
			ImFontGlyphRangesBuilder WithExtras;
			WithExtras.AddRanges(Ranges.GetData());
			for (const ImWchar CodePoint : ExtraGlyphs)
			{
				WithExtras.AddChar(CodePoint);
			}
			ImVector<ImWchar> Built;
			WithExtras.BuildRanges(&Built);
			Ranges.Reset();
			Ranges.Append(Built.Data, Built.Size);
		}
		const FString Path = Reason.IsEmpty() ? ResolveFontFile(Font.File.TrimStartAndEnd()) : FString();

		ImFontConfig Config;
		Config.FontDataOwnedByAtlas = true;
		Config.SizePixels = FMath::RoundFromZero(Font.Size * DPIScale);
		Config.MergeMode = Font.bMergeIntoPrevious;
		int32 DataSize = 0;
		int64 Area = 0;
		void* Data = Reason.IsEmpty() ? LoadFontData(Path, Config, Ranges.GetData(), OutAtlas.TexGlyphPadding, DataSize, Area, Reason) : nullptr;
		if (!Data)
		{
			LogSkippedEntry(Index, Font, Path, Reason);
			if (!Font.bMergeIntoPrevious)
			{
				bPreviousFontTaken = false;
			}
			continue;
		}
		GlyphArea += Area;

		const FName Name = GetFontName(Font);
		FCStringAnsi::Strncpy(Config.Name, TCHAR_TO_UTF8(*Name.ToString()), UE_ARRAY_COUNT(Config.Name));
		Config.GlyphRanges = OutContents.GlyphRanges.Add_GetRef(MoveTemp(Ranges)).GetData();
		OutAtlas.AddFontFromMemoryTTF(Data, DataSize, Config.SizePixels, &Config, Config.GlyphRanges);
		if (!Font.bMergeIntoPrevious)
		{
			OutContents.FontNames.Add(Name);
			bPreviousFontTaken = true;
		}
	}

	if (OutAtlas.Fonts.Size == 0)
	{
		ImFontConfig Config;
		Config.SizePixels = FMath::RoundFromZero(13.0f * DPIScale);
		OutAtlas.AddFontDefault(&Config);
	}

	constexpr int64 MaxArea = static_cast<int64>(MaxAtlasSide) * MaxAtlasSide;
	if (GlyphArea > MaxArea)
	{
		OutError = FString::Printf(TEXT("The fonts' glyphs take %lld pixels (%d x %d at least), more than a font atlas of %d x %d holds"),
			GlyphArea, MaxAtlasSide, static_cast<int32>((GlyphArea + MaxAtlasSide - 1) / MaxAtlasSide), MaxAtlasSide, MaxAtlasSide);
		OutAtlas.Clear();
		OutContents.FontNames.Reset();
		OutContents.GlyphRanges.Reset();
		return false;
	}
	// Dear ImGui makes atlases at most 4096 wide and as high as it takes: past that area the
	// atlas is made as wide as it may be.
	constexpr int64 WideArea = static_cast<int64>(4096) * 4096;
	if (GlyphArea > WideArea)
	{
		OutAtlas.TexDesiredWidth = MaxAtlasSide;
	}

	unsigned char* Pixels = nullptr;
	int Width = 0;
	int Height = 0;
	OutAtlas.GetTexDataAsRGBA32(&Pixels, &Width, &Height);
	if (Width > MaxAtlasSide || Height > MaxAtlasSide)
	{
		OutError = FString::Printf(TEXT("The font atlas would be %d x %d pixels, more than the largest of %d x %d"), Width, Height,
			MaxAtlasSide, MaxAtlasSide);
		OutAtlas.Clear();
		OutContents.FontNames.Reset();
		OutContents.GlyphRanges.Reset();
		return false;
	}
	return true;
}

bool FImGuiFontAtlasBuilder::ParseGlyphRanges(const FString& Text, TArray<ImWchar>& OutRanges, FString& OutError)
{
	TArray<FString> Items;
	Text.ParseIntoArray(Items, TEXT(","), /*bCullEmpty=*/false);
	ImFontAtlas RangesAtlas;
	ImFontGlyphRangesBuilder Builder;
	int32 Taken = 0;
	for (const FString& Item : Items)
	{
		const FString Trimmed = Item.TrimStartAndEnd();
		if (Trimmed.IsEmpty())
		{
			if (Items.Num() > 1)
			{
				OutError = TEXT("an empty item between commas");
				return false;
			}
			continue;
		}
		if (!AddGlyphRangesItem(Trimmed, RangesAtlas, Builder, OutError))
		{
			return false;
		}
		++Taken;
	}
	if (Taken == 0)
	{
		OutError = TEXT("no glyph ranges given");
		return false;
	}

	ImVector<ImWchar> Built;
	Builder.BuildRanges(&Built);
	OutRanges.Reset();
	OutRanges.Append(Built.Data, Built.Size);
	return true;
}

FString FImGuiFontAtlasBuilder::ResolveFontFile(const FString& File)
{
	if (!FPaths::IsRelative(File))
	{
		return File;
	}
	const FString InProject = FPaths::ConvertRelativePathToFull(FPaths::ProjectDir(), File);
	if (FPaths::FileExists(InProject))
	{
		return InProject;
	}
	return FPaths::ConvertRelativePathToFull(GetFontDirectory(), File);
}

FString FImGuiFontAtlasBuilder::GetFontDirectory()
{
	const char* Directory = std::getenv("TARNWICK_FONT_DIR");
	return Directory && *Directory ? FString(UTF8_TO_TCHAR(Directory)) : FString(DefaultFontDirectory);
}

FName FImGuiFontAtlasBuilder::GetFontName(const FImGuiFontInfo& Font)
{
	const FString Name = Font.Name.TrimStartAndEnd();
	return FName(*(Name.IsEmpty() ? FPaths::GetBaseFilename(Font.File.TrimStartAndEnd()) : Name));
}
