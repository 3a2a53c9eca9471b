// FSlateTextureResource: a texture whose pixels live in memory, for renderers that upload them
// themselves. The engine's texture objects expose their render resource through it, so a renderer
// can draw any texture without knowing the engine's texture classes.
#pragma once

#include "CoreTypes.h"
#include "Rendering/SlateShaderResource.h"
#include "Templates/Function.h"

class SLATECORE_API FSlateTextureResource : public FSlateShaderResource
{
public:
	// Sees the pixels: B8G8R8A8 bytes, Height rows of Width pixels, rows Pitch bytes apart.
	using FPixelReader = TFunctionRef<void(const uint8* Pixels, uint32 Width, uint32 Height, uint32 Pitch)>;

	virtual ESlateShaderResource::Type GetType() const override { return ESlateShaderResource::TextureObject; }

	// Changes every time the pixels or the size change, so a renderer uploads again only when it
	// differs from the revision it uploaded last. 0 while there are no pixels yet.
	virtual uint64 GetPixelRevision() const = 0;

	// Calls Reader once with the current pixels, which do not change until it returns (pixels may
	// be written on another thread), and returns their revision. Returns 0 without calling Reader
	// when there are no pixels yet.
	virtual uint64 ReadPixels(FPixelReader Reader) const = 0;
};
