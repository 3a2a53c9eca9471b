/*
 * Packs glyph coverage into one four-channel sheet, shelf by shelf: glyphs go left to right, and a
 * full shelf is followed by one below it. Colour stays white and only the fourth channel carries
 * coverage. One mutex guards the pixels, the shelf position and the revision, which changes with
 * each stored glyph.
 */
#include "Fonts/SlateFontAtlas.h"

#include "Misc/AssertionMacros.h"

#include <cstring>

FSlateFontAtlas::FSlateFontAtlas(uint32 InWidth, uint32 InHeight) : Width(InWidth), Height(InHeight)
{
	checkf(Width > 2 * Padding && Height > 2 * Padding, TEXT("A font atlas of %u x %u texels has no room for glyphs (Engine/SlateCore/Private/Fonts/SlateFontAtlas)"),
		Width, Height);
	Pixels.SetNumZeroed(int32(Width * Height * 4));
	Flush();
}

bool FSlateFontAtlas::AddGlyph(uint32 GlyphWidth, uint32 GlyphHeight, const uint8* Coverage, uint32 Pitch, FIntPoint& OutPosition)
{
	std::lock_guard<std::mutex> Lock(PixelsLock);
	if (ShelfX + GlyphWidth + Padding > Width)
	{
		// The shelf is full: the next one starts below its tallest glyph.
		ShelfX = Padding;
		ShelfY += ShelfHeight + Padding;
		ShelfHeight = 0;
	}
	// Still too wide on a fresh shelf, or too tall for what is left below: nothing is written, and
	// the caller has to flush to win space back.
	if (ShelfX + GlyphWidth + Padding > Width || ShelfY + GlyphHeight + Padding > Height)
	{
		return false;
	}
	for (uint32 Row = 0; Row < GlyphHeight; ++Row)
	{
		// With Width 64, ShelfX 5 and ShelfY 2, row 0 starts at texel 133, byte 532.
		uint8* Texel = &Pixels[int32(((ShelfY + Row) * Width + ShelfX) * 4)];
		const uint8* Source = Coverage + Row * Pitch;
		for (uint32 Column = 0; Column < GlyphWidth; ++Column, Texel += 4)
		{
			Texel[3] = Source[Column];
		}
	}
	OutPosition = FIntPoint(int32(ShelfX), int32(ShelfY));
	ShelfX += GlyphWidth + Padding;
	ShelfHeight = GlyphHeight > ShelfHeight ? GlyphHeight : ShelfHeight;
	++Revision;
	return true;
}

void FSlateFontAtlas::Flush()
{
	std::lock_guard<std::mutex> Lock(PixelsLock);
	uint8* Texel = Pixels.GetData();
	for (uint32 Index = 0; Index < Width * Height; ++Index, Texel += 4)
	{
		Texel[0] = 255;
		Texel[1] = 255;
		Texel[2] = 255;
		Texel[3] = 0;
	}
	ShelfX = Padding;
	ShelfY = Padding;
	ShelfHeight = 0;
	// Revision 0 means that no glyph was ever stored, and ReadPixels skips its reader on it, so
	// flushing an unused atlas must not raise it.
	if (Revision != 0)
	{
		++Revision;
	}
}

uint8 FSlateFontAtlas::GetCoverage(uint32 X, uint32 Y) const
{
	std::lock_guard<std::mutex> Lock(PixelsLock);
	return X < Width && Y < Height ? Pixels[int32((Y * Width + X) * 4 + 3)] : 0;
}

uint64 FSlateFontAtlas::GetPixelRevision() const
{
	std::lock_guard<std::mutex> Lock(PixelsLock);
	return Revision;
}

uint64 FSlateFontAtlas::ReadPixels(FPixelReader Reader) const
{
	std::lock_guard<std::mutex> Lock(PixelsLock);
	if (Revision == 0)
	{
		return 0;
	}
	// The reader runs with the lock held, so it must not call back into the atlas: the mutex is
	// not recursive.
	Reader(Pixels.GetData(), Width, Height, Width * 4);
	return Revision;
}
