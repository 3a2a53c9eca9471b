// FSlateFontAtlas: the texture the rasterised glyphs of every font live in.
//
// Glyphs are packed in shelves (rows as tall as their tallest glyph), one texel of space around
// each so that neighbours never bleed into each other. The pixels are white; a glyph's coverage
// is its alpha, so a vertex colour tints the text. A glyph once placed never moves: what was
// drawn with its texture coordinates stays right for as long as the atlas lives, and the
// renderer uploads the texture again only when a glyph was added (a new pixel revision).
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Math/IntPoint.h"
#include "Rendering/SlateTextureResource.h"

#include <mutex>

class SLATECORE_API FSlateFontAtlas : public FSlateTextureResource
{
public:
	FSlateFontAtlas(uint32 InWidth, uint32 InHeight);

	// Copies a glyph's coverage (Height rows of Width bytes, Pitch apart) into free space and
	// gives back its top-left texel in OutPosition. False when the atlas has no room for it.
	bool AddGlyph(uint32 GlyphWidth, uint32 GlyphHeight, const uint8* Coverage, uint32 Pitch, FIntPoint& OutPosition);

	// Drops every glyph, for a cache that starts over.
	void Flush();

	// The coverage of a texel (the alpha the renderer samples), for checks.
	uint8 GetCoverage(uint32 X, uint32 Y) const;

	virtual uint32 GetWidth() const override { return Width; }
	virtual uint32 GetHeight() const override { return Height; }
	virtual uint64 GetPixelRevision() const override;
	virtual uint64 ReadPixels(FPixelReader Reader) const override;

private:
	static constexpr uint32 Padding = 1;

	uint32 Width;
	uint32 Height;
	// B8G8R8A8, white with the coverage in alpha.
	TArray<uint8> Pixels;
	// The shelf being filled: where the next glyph goes and how tall the shelf is so far.
	uint32 ShelfX = Padding;
	uint32 ShelfY = Padding;
	uint32 ShelfHeight = 0;
	// 0 before the first glyph: no pixels worth uploading yet.
	uint64 Revision = 0;
	// A renderer may read the pixels on its own thread while a glyph is being added.
	mutable std::mutex PixelsLock;
};
