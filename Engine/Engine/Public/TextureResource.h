// FTextureResource: the rendering side of a texture. It lives on the rendering thread and is what
// the Slate renderer samples: pixels in B8G8R8A8 rows, and a revision that grows with every change
// so a renderer knows when its copy is stale.
#pragma once

#include "CoreMinimal.h"
#include "PixelFormat.h"
#include "Rendering/SlateShaderResource.h"
#include "Templates/Function.h"

#include <atomic>
#include <mutex>

struct FUpdateTextureRegion2D;

class ENGINE_API FTextureResource : public FSlateShaderResource
{
public:
	FTextureResource(uint32 InSizeX, uint32 InSizeY, EPixelFormat InFormat);
	virtual ~FTextureResource() override;

	virtual uint32 GetWidth() const override { return SizeX; }
	virtual uint32 GetHeight() const override { return SizeY; }
	virtual ESlateShaderResource::Type GetType() const override { return ESlateShaderResource::TextureObject; }

	uint32 GetSizeX() const { return SizeX; }
	uint32 GetSizeY() const { return SizeY; }
	EPixelFormat GetFormat() const { return Format; }
	// Bytes from one row to the next.
	uint32 GetPitch() const { return SizeX * BytesPerPixel; }

	// Grows by one with every change of the pixels.
	uint64 GetRevision() const { return Revision.load(std::memory_order_acquire); }

	// Lets Reader see the pixels (rows of GetPitch() bytes) without them changing meanwhile. Call on
	// the rendering thread, or from a renderer on any thread.
	void ReadPixels(TFunctionRef<void(const uint8* Pixels, uint32 Pitch)> Reader) const;

	// Copies a region of source pixels into the texture (rendering thread). The region is clipped to
	// the texture; the source must use the texture's bytes per pixel.
	void UpdateRegion(const FUpdateTextureRegion2D& Region, uint32 SrcPitch, uint32 SrcBpp, const uint8* SrcData);

	// Replaces every pixel (rendering thread); Data holds GetPitch() * height bytes.
	void SetPixels(const TArray<uint8>& Data);

private:
	const uint32 SizeX;
	const uint32 SizeY;
	const EPixelFormat Format;
	const uint32 BytesPerPixel;
	TArray<uint8> Pixels;
	std::atomic<uint64> Revision = 1;
	mutable std::mutex PixelsMutex;
};
