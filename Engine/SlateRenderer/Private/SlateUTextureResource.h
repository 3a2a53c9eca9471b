// FSlateUTextureResource: what the renderer draws for a brush whose resource object is a
// UTexture2D. It follows the texture's current render resource, which UpdateResource replaces,
// and reads its B8G8R8A8 pixels under the resource's own lock.
#pragma once

#include "Engine/Texture2D.h"
#include "Rendering/SlateTextureResource.h"
#include "UObject/WeakObjectPtrTemplates.h"

class FSlateUTextureResource : public FSlateTextureResource
{
public:
	explicit FSlateUTextureResource(UTexture2D* InTexture);

	virtual uint32 GetWidth() const override;
	virtual uint32 GetHeight() const override;
	virtual uint64 GetPixelRevision() const override;
	virtual uint64 ReadPixels(FPixelReader Reader) const override;

private:
	// The texture's render resource, if it has one whose pixels the renderer can show.
	FTextureResource* GetDrawableResource() const;

	TWeakObjectPtr<UTexture2D> Texture;
	// A new render resource starts its revisions over: each one seen gets a new generation, kept in
	// the high bits of the revision reported.
	mutable const FTextureResource* LastResource = nullptr;
	mutable uint64 Generation = 0;
};
