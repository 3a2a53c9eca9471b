/*
 * Lets Slate draw a UTexture2D whose render resource may appear late or be replaced.
 * CaptureResource stores the current resource before a frame is handed over; the rendering thread
 * uses that stored pointer, while other threads ask the object itself. Size, revision and pixel
 * reads share one lookup, so a missing resource or a format other than PF_B8G8R8A8 gives zeros and
 * no pixels.
 */
#include "SlateUTextureResource.h"

#include "RenderingThread.h"
#include "TextureResource.h"

FSlateUTextureResource::FSlateUTextureResource(UTexture2D* InTexture) : Texture(InTexture) {}

void FSlateUTextureResource::CaptureResource()
{
	UTexture2D* Object = Texture.Get();
	// The release store pairs with the acquire load in GetDrawableResource.
	CapturedResource.store(Object ? Object->Resource : nullptr, std::memory_order_release);
}

FTextureResource* FSlateUTextureResource::GetDrawableResource() const
{
	FTextureResource* Resource = nullptr;
	if (IsInActualRenderingThread())
	{
		Resource = CapturedResource.load(std::memory_order_acquire);
	}
	else
	{
		UTexture2D* Object = Texture.Get();
		Resource = Object ? Object->Resource : nullptr;
	}
	return Resource && Resource->GetFormat() == PF_B8G8R8A8 ? Resource : nullptr;
}

uint32 FSlateUTextureResource::GetWidth() const
{
	const FTextureResource* Resource = GetDrawableResource();
	return Resource ? Resource->GetSizeX() : 0;
}

uint32 FSlateUTextureResource::GetHeight() const
{
	const FTextureResource* Resource = GetDrawableResource();
	return Resource ? Resource->GetSizeY() : 0;
}

uint64 FSlateUTextureResource::GetPixelRevision() const
{
	const FTextureResource* Resource = GetDrawableResource();
	if (!Resource)
	{
		return 0;
	}
	if (Resource != LastResource)
	{
		LastResource = Resource;
		++Generation;
	}
	// Generation sits above the low 40 bits, so a replacement resource with an equal revision
	// still changes the result: generation 2, revision 5 gives 2 * 2^40 + 5.
	return (Generation << 40) | (Resource->GetRevision() & ((uint64(1) << 40) - 1));
}

uint64 FSlateUTextureResource::ReadPixels(FPixelReader Reader) const
{
	const FTextureResource* Resource = GetDrawableResource();
	if (!Resource)
	{
		return 0;
	}
	// Read before the pixels: a change in between only makes the next frame upload again.
	const uint64 Revision = GetPixelRevision();
	const uint32 Width = Resource->GetSizeX();
	const uint32 Height = Resource->GetSizeY();
	Resource->ReadPixels([&Reader, Width, Height](const uint8* Pixels, uint32 Pitch) { Reader(Pixels, Width, Height, Pitch); });
	return Revision;
}
