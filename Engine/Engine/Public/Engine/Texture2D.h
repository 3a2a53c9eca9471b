// UTexture2D: a two-dimensional texture. Its pixels live in its mip data on the game thread and in
// its render resource (FTextureResource) on the rendering thread.
#pragma once

#include "CoreMinimal.h"
#include "PixelFormat.h"
#include "RHI.h"
#include "Templates/Function.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

class FTextureResource;

class ENGINE_API UTexture2D : public UObject
{
	DECLARE_CLASS_BODY(UTexture2D, UObject)

public:
	UTexture2D();

	// A texture that is never saved: one mip of InSizeX * InSizeY zeroed pixels in InFormat. An
	// unset name gets one made by the object system. Null (logged) for a size below 1 or a format
	// without a size.
	static UTexture2D* CreateTransient(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat = PF_B8G8R8A8, const FName InName = NAME_None);

	// Makes a new render resource from the mip data on the rendering thread; the old one is
	// released there.
	void UpdateResource();

	// Copies regions of SrcData into the render resource on the rendering thread, when the command
	// runs; then, still there, DataCleanupFunc(SrcData, Regions) runs exactly once, after the pixels
	// were read. SrcData and Regions must stay valid until then. Without a resource (no
	// UpdateResource yet) nothing is copied but the cleanup still runs.
	void UpdateTextureRegions(int32 MipIndex, uint32 NumRegions, const FUpdateTextureRegion2D* Regions, uint32 SrcPitch, uint32 SrcBpp,
		uint8* SrcData, TFunction<void(uint8* SrcData, const FUpdateTextureRegion2D* Regions)> DataCleanupFunc = [](uint8*, const FUpdateTextureRegion2D*) {});

	int32 GetSizeX() const { return SizeX; }
	int32 GetSizeY() const { return SizeY; }
	EPixelFormat GetPixelFormat() const { return Format; }

	// The game thread's copy of the top mip (rows of SizeX * bytes per pixel).
	TArray<uint8>& GetMipData() { return MipData; }
	const TArray<uint8>& GetMipData() const { return MipData; }

	// The render resource: made by UpdateResource, read on the rendering thread.
	FTextureResource* Resource = nullptr;

	virtual void BeginDestroy() override;

private:
	void ReleaseResource();

	int32 SizeX = 0;
	int32 SizeY = 0;
	EPixelFormat Format = PF_Unknown;
	TArray<uint8> MipData;
};
