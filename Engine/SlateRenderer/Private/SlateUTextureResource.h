// FSlateUTextureResource: what the renderer draws for a brush whose resource object is a
// UTexture2D. It follows the texture's current render resource, which UpdateResource replaces,
// and reads its B8G8R8A8 pixels under the resource's own lock.
//
// The texture object belongs to the game thread: the rendering thread draws with the render
// resource that the game thread last captured (CaptureResource, before each frame is handed over).
// Render resources are released by render commands, so a captured one outlives the frames that
// were handed over before its release.
#pragma once

#include "Engine/Texture2D.h"
#include "Rendering/SlateTextureResource.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <atomic>

class FSlateUTextureResource : public FSlateTextureResource
{
public:
	explicit FSlateUTextureResource(UTexture2D* InTexture);

	virtual uint32 GetWidth() const override;
	virtual uint32 GetHeight() const override;
	virtual uint64 GetPixelRevision() const override;
	virtual uint64 ReadPixels(FPixelReader Reader) const override;

	// On the game thread: the texture's current render resource becomes the one drawn.
	void CaptureResource();

private:
	// The texture's render resource, if it has one whose pixels the renderer can show.
	FTextureResource* GetDrawableResource() const;

	TWeakObjectPtr<UTexture2D> Texture;
	std::atomic<FTextureResource*> CapturedResource{nullptr};
	// A new render resource starts its revisions over: each one seen gets a new generation, kept in
	// the high bits of the revision reported.
	mutable const FTextureResource* LastResource = nullptr;
	mutable uint64 Generation = 0;
};
