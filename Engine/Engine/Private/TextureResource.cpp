/*
 * Keeps a texture's pixels in memory for writers and readers on different threads. The buffer is
 * sized once and zeroed at construction; region updates and whole-buffer writes change its
 * contents under a mutex, then raise a revision number so that a change can be noticed. Rejected
 * updates leave the revision alone.
 */
#include "TextureResource.h"

#include "RHI.h"

DEFINE_LOG_CATEGORY_STATIC(LogTextureResource, Log, All);

FTextureResource::FTextureResource(uint32 InSizeX, uint32 InSizeY, EPixelFormat InFormat)
	: SizeX(InSizeX), SizeY(InSizeY), Format(InFormat), BytesPerPixel(GetPixelFormatBytesPerPixel(InFormat))
{
	Pixels.SetNumZeroed(static_cast<int32>(SizeX * SizeY * BytesPerPixel));
}

FTextureResource::~FTextureResource() = default;

void FTextureResource::ReadPixels(TFunctionRef<void(const uint8* Pixels, uint32 Pitch)> Reader) const
{
	std::lock_guard Lock(PixelsMutex);
	// The lock is held until Reader returns, so writers on other threads wait for it.
	Reader(Pixels.GetData(), GetPitch());
}

void FTextureResource::UpdateRegion(const FUpdateTextureRegion2D& Region, uint32 SrcPitch, uint32 SrcBpp, const uint8* SrcData)
{
	if (SrcBpp != BytesPerPixel || SrcData == nullptr)
	{
		UE_LOG(LogTextureResource, Error, TEXT("Texture update with %u bytes per pixel into a texture of %u bytes per pixel (or no data) is ignored"),
			SrcBpp, BytesPerPixel);
		return;
	}
	if (Region.DestX >= SizeX || Region.DestY >= SizeY)
	{
		UE_LOG(LogTextureResource, Warning, TEXT("Texture update region at (%u, %u) lies outside the %ux%u texture"), Region.DestX, Region.DestY, SizeX, SizeY);
		return;
	}
	// Cannot wrap, since the destination start was checked above. In a 64-wide texture, a region
	// of width 10 at DestX 60 is cut to 4.
	const uint32 Width = FMath::Min(Region.Width, SizeX - Region.DestX);
	const uint32 Height = FMath::Min(Region.Height, SizeY - Region.DestY);
	{
		std::lock_guard Lock(PixelsMutex);
		const uint32 Pitch = GetPitch();
		for (uint32 Row = 0; Row < Height; ++Row)
		{
			// Rows are copied one by one because source and texture pitches may differ. Widening
			// before multiplying keeps large offsets from wrapping at 32 bits.
			const uint8* Source = SrcData + (static_cast<SIZE_T>(Region.SrcY) + Row) * SrcPitch + static_cast<SIZE_T>(Region.SrcX) * SrcBpp;
			uint8* Dest = Pixels.GetData() + (static_cast<SIZE_T>(Region.DestY) + Row) * Pitch + static_cast<SIZE_T>(Region.DestX) * BytesPerPixel;
			FMemory::Memcpy(Dest, Source, static_cast<SIZE_T>(Width) * BytesPerPixel);
		}
	}
	Revision.fetch_add(1, std::memory_order_acq_rel);
}

void FTextureResource::SetPixels(const TArray<uint8>& Data)
{
	{
		std::lock_guard Lock(PixelsMutex);
		// The buffer is never resized: extra data is dropped, and short data leaves the remaining
		// pixels as they were.
		const int32 Count = FMath::Min(Data.Num(), Pixels.Num());
		FMemory::Memcpy(Pixels.GetData(), Data.GetData(), static_cast<SIZE_T>(Count));
	}
	Revision.fetch_add(1, std::memory_order_acq_rel);
}
