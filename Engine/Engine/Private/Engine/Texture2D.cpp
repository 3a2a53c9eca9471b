/*
 * Holds the pixels of a texture with a single mip and hands them to the render thread. The game
 * thread owns MipData and the Resource pointer, while the resource is filled, updated and deleted
 * by queued render commands. Their order keeps a resource alive until the commands queued before
 * its release have run.
 */
#include "Engine/Texture2D.h"

#include "RenderingThread.h"
#include "TextureResource.h"
#include "UObject/Package.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogTexture, Log, All);

DEFINE_CLASS(UTexture2D, "Engine")
{
	Class.Flags(CLASS_Transient);
}

UTexture2D::UTexture2D() = default;

UTexture2D* UTexture2D::CreateTransient(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat, const FName InName)
{
	const uint32 BytesPerPixel = GetPixelFormatBytesPerPixel(InFormat);
	// Zero bytes per pixel marks a format without a usable pixel size, so it is refused like an
	// empty size.
	if (InSizeX <= 0 || InSizeY <= 0 || BytesPerPixel == 0)
	{
		UE_LOG(LogTexture, Warning, TEXT("Invalid parameters for UTexture2D::CreateTransient: %dx%d, format %d"), InSizeX, InSizeY, int32(InFormat));
		return nullptr;
	}
	UTexture2D* Texture = NewObject<UTexture2D>(GetTransientPackage(), InName, RF_Transient);
	Texture->SizeX = InSizeX;
	Texture->SizeY = InSizeY;
	Texture->Format = InFormat;
	// The rows are packed without padding: 4x2 pixels at 4 bytes take 32 bytes, all zero at first.
	Texture->MipData.SetNumZeroed(InSizeX * InSizeY * static_cast<int32>(BytesPerPixel));
	return Texture;
}

void UTexture2D::UpdateResource()
{
	ReleaseResource();
	if (SizeX <= 0 || SizeY <= 0)
	{
		return;
	}
	FTextureResource* NewResource = new FTextureResource(static_cast<uint32>(SizeX), static_cast<uint32>(SizeY), Format);
	Resource = NewResource;
	// The pixels are captured by copy, so MipData may change on the game thread before the command
	// runs.
	ENQUEUE_RENDER_COMMAND(InitTextureResource)([NewResource, Pixels = MipData](FRHICommandListImmediate&)
	{
		NewResource->SetPixels(Pixels);
	});
}

// Regions and SrcData are passed on as pointers, so the caller must keep both alive until
// DataCleanupFunc runs on the render thread. MipData is not changed, so a later UpdateResource
// uploads the old pixels again.
void UTexture2D::UpdateTextureRegions(int32 MipIndex, uint32 NumRegions, const FUpdateTextureRegion2D* Regions, uint32 SrcPitch, uint32 SrcBpp,
	uint8* SrcData, TFunction<void(uint8* SrcData, const FUpdateTextureRegion2D* Regions)> DataCleanupFunc)
{
	if (MipIndex != 0)
	{
		UE_LOG(LogTexture, Warning, TEXT("%s has one mip; the update of mip %d only cleans up"), *GetName(), MipIndex);
	}
	// A null target skips the copying, but the command is still queued so that the caller's
	// cleanup runs.
	FTextureResource* Target = (MipIndex == 0) ? Resource : nullptr;
	ENQUEUE_RENDER_COMMAND(UpdateTextureRegionsData)(
		[Target, NumRegions, Regions, SrcPitch, SrcBpp, SrcData, Cleanup = MoveTemp(DataCleanupFunc)](FRHICommandListImmediate&)
		{
			if (Target)
			{
				for (uint32 Index = 0; Index < NumRegions; ++Index)
				{
					Target->UpdateRegion(Regions[Index], SrcPitch, SrcBpp, SrcData);
				}
			}
			if (Cleanup)
			{
				Cleanup(SrcData, Regions);
			}
		});
}

void UTexture2D::ReleaseResource()
{
	if (FTextureResource* OldResource = Resource)
	{
		Resource = nullptr;
		// After every command that still uses it.
		ENQUEUE_RENDER_COMMAND(ReleaseTextureResource)([OldResource](FRHICommandListImmediate&) { delete OldResource; });
	}
}

void UTexture2D::BeginDestroy()
{
	ReleaseResource();
	Super::BeginDestroy();
}
