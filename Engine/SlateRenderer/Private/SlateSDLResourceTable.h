// FSlateSDLResourceTable: the textures brushes draw with. A brush names a resource (added by
// name) or holds an engine object: a UTexture2D, drawn from its render resource, or whatever the
// resource-object resolver turns into a texture resource. Each gets a proxy, which the handles
// given out for it point at; a brush whose resource is unknown gets the white resource, whose
// proxy has no texture. Owned by FSlateSDLRenderer.
//
// The game thread fills the table while the rendering thread draws from it: every access takes
// the table's lock. An entry lives until the game thread releases it, which it does only after
// the frames in flight are drawn; Forget is then called with the entry's resource, so that the
// targets drop their copies while it still exists.
#pragma once

#include "SlateSDLRenderer.h"
#include "SlateUTextureResource.h"

class FSlateSDLResourceTable
{
public:
	using FForgetTexture = TFunctionRef<void(const FSlateShaderResource*)>;

	FSlateSDLResourceTable();

	FSlateResourceHandle GetResourceHandle(const FSlateBrush& Brush);
	// The proxy to draw the brush with, or null when its resource is not a texture (yet).
	const FSlateShaderResourceProxy* FindProxyForBrush(const FSlateBrush& Brush);

	void AddNamedResource(FName Name, FSlateTextureResource* Texture);
	void RemoveNamedResource(FName Name, FForgetTexture Forget);
	// The entry made for the brush's resource object, if any, is released.
	void ReleaseObjectResource(const FSlateBrush& Brush, FForgetTexture Forget);
	// Every entry is released; the handles given out report invalid from now on.
	void ReleaseAll(FForgetTexture Forget);
	void SetResourceObjectResolver(FSlateSDLRenderer::FResourceObjectResolver InResolver);
	// Engine textures follow their render resources; the game thread reads them for the frame.
	void CaptureTextureResources();

private:
	// A rendering resource handed out through handles: the proxy they point at and their shared data.
	struct FResourceEntry
	{
		FSlateShaderResourceProxy Proxy;
		TSharedPtr<FSlateSharedHandleData> HandleData;
		// The resource made for an engine texture object, which Proxy points at.
		TUniquePtr<FSlateUTextureResource> OwnedTexture;
	};

	FResourceEntry* FindOrAddObjectEntry(UObject* Object);
	static void InitEntry(FResourceEntry& Entry, FSlateShaderResource* Resource);
	static void InvalidateEntry(FResourceEntry& Entry);

	mutable std::mutex ResourceMutex;
	FSlateSDLRenderer::FResourceObjectResolver ResourceObjectResolver;
	TMap<const UObject*, TUniquePtr<FResourceEntry>> ObjectResources;
	TMap<FName, TUniquePtr<FResourceEntry>> NamedResources;
	// Handed out for brushes whose resource is unknown: its proxy has no resource, which draws white.
	FResourceEntry WhiteResource;
};
