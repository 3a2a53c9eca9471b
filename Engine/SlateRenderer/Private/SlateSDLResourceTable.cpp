/*
 * Maps Slate brushes to shader resource proxies and to the shared handles that refer to them. A
 * brush's resource object is looked up first and its entry is created on first use; a brush
 * without an object is looked up by name among entries registered beforehand. Lookups,
 * registration, release and capture all take ResourceMutex. Releasing an entry clears the proxy
 * pointer in its shared handle data before the entry is destroyed.
 */
#include "SlateSDLResourceTable.h"

#include "Styling/SlateBrush.h"

FSlateSDLResourceTable::FSlateSDLResourceTable()
{
	// With no texture behind it, this entry gets a null resource and a 1x1 size, yet still has
	// handle data to give out.
	InitEntry(WhiteResource, nullptr);
}

FSlateResourceHandle FSlateSDLResourceTable::GetResourceHandle(const FSlateBrush& Brush)
{
	if (Brush.GetDrawType() == ESlateBrushDrawType::NoDrawType)
	{
		return FSlateResourceHandle();
	}
	std::lock_guard Lock(ResourceMutex);
	if (UObject* Object = Brush.GetResourceObject())
	{
		FResourceEntry* Entry = FindOrAddObjectEntry(Object);
		return Entry ? FSlateResourceHandle(Entry->HandleData) : FSlateResourceHandle();
	}
	if (TUniquePtr<FResourceEntry>* Named = NamedResources.Find(Brush.GetResourceName()))
	{
		return FSlateResourceHandle((*Named)->HandleData);
	}
	// An unregistered name falls back to the white entry here, whereas FindProxyForBrush returns
	// null for the same brush.
	return FSlateResourceHandle(WhiteResource.HandleData);
}

const FSlateShaderResourceProxy* FSlateSDLResourceTable::FindProxyForBrush(const FSlateBrush& Brush)
{
	std::lock_guard Lock(ResourceMutex);
	if (UObject* Object = Brush.GetResourceObject())
	{
		FResourceEntry* Entry = FindOrAddObjectEntry(Object);
		return Entry ? &Entry->Proxy : nullptr;
	}
	if (TUniquePtr<FResourceEntry>* Named = NamedResources.Find(Brush.GetResourceName()))
	{
		return &(*Named)->Proxy;
	}
	return nullptr;
}

void FSlateSDLResourceTable::AddNamedResource(FName Name, FSlateTextureResource* Texture)
{
	TUniquePtr<FResourceEntry> Entry = MakeUnique<FResourceEntry>();
	// The entry is still local to this call, so it can be filled in before the lock is taken.
	InitEntry(*Entry, Texture);
	std::lock_guard Lock(ResourceMutex);
	NamedResources.Add(Name, MoveTemp(Entry));
}

void FSlateSDLResourceTable::RemoveNamedResource(FName Name, FForgetTexture Forget)
{
	std::lock_guard Lock(ResourceMutex);
	if (TUniquePtr<FResourceEntry>* Found = NamedResources.Find(Name))
	{
		Forget((*Found)->Proxy.Resource);
		InvalidateEntry(**Found);
		NamedResources.Remove(Name);
	}
}

void FSlateSDLResourceTable::ReleaseObjectResource(const FSlateBrush& Brush, FForgetTexture Forget)
{
	std::lock_guard Lock(ResourceMutex);
	UObject* Object = Brush.GetResourceObject();
	TUniquePtr<FResourceEntry>* Found = Object ? ObjectResources.Find(Object) : nullptr;
	if (!Found)
	{
		return;
	}
	// Forget runs while the entry still exists, because removing the entry also destroys any
	// adapter it owns in OwnedTexture.
	Forget((*Found)->Proxy.Resource);
	InvalidateEntry(**Found);
	ObjectResources.Remove(Object);
}

void FSlateSDLResourceTable::ReleaseAll(FForgetTexture Forget)
{
	std::lock_guard Lock(ResourceMutex);
	// Handles outlive the renderer in brushes and widgets: they must report invalid, not dangle.
	for (TPair<const UObject*, TUniquePtr<FResourceEntry>>& Pair : ObjectResources)
	{
		Forget(Pair.Value->Proxy.Resource);
		InvalidateEntry(*Pair.Value);
	}
	ObjectResources.Empty();
	for (TPair<FName, TUniquePtr<FResourceEntry>>& Pair : NamedResources)
	{
		InvalidateEntry(*Pair.Value);
	}
	NamedResources.Empty();
}

void FSlateSDLResourceTable::SetResourceObjectResolver(FSlateSDLRenderer::FResourceObjectResolver InResolver)
{
	std::lock_guard Lock(ResourceMutex);
	ResourceObjectResolver = MoveTemp(InResolver);
}

void FSlateSDLResourceTable::CaptureTextureResources()
{
	std::lock_guard Lock(ResourceMutex);
	for (TPair<const UObject*, TUniquePtr<FResourceEntry>>& Pair : ObjectResources)
	{
		// Only entries that wrapped a UTexture2D own an adapter; those filled by the resolver or
		// by name are skipped.
		if (FSlateUTextureResource* Texture = Pair.Value->OwnedTexture.Get())
		{
			Texture->CaptureResource();
		}
	}
}

// Callers must already hold ResourceMutex, and the resolver runs under it too. The resolver gets
// the first chance, and a UTexture2D it declines is wrapped in an adapter.
FSlateSDLResourceTable::FResourceEntry* FSlateSDLResourceTable::FindOrAddObjectEntry(UObject* Object)
{
	if (TUniquePtr<FResourceEntry>* Found = ObjectResources.Find(Object))
	{
		return Found->Get();
	}
	TUniquePtr<FResourceEntry> Entry = MakeUnique<FResourceEntry>();
	FSlateTextureResource* Texture = ResourceObjectResolver ? ResourceObjectResolver(Object) : nullptr;
	if (!Texture && Object->IsA<UTexture2D>())
	{
		// The texture's render resource may come later or be replaced: the adapter follows it.
		Entry->OwnedTexture = MakeUnique<FSlateUTextureResource>(static_cast<UTexture2D*>(Object));
		Texture = Entry->OwnedTexture.Get();
	}
	if (!Texture)
	{
		// Not remembered: the object may still become drawable.
		return nullptr;
	}
	InitEntry(*Entry, Texture);
	return ObjectResources.Add(Object, MoveTemp(Entry)).Get();
}

void FSlateSDLResourceTable::InitEntry(FResourceEntry& Entry, FSlateShaderResource* Resource)
{
	Entry.Proxy.Resource = Resource;
	Entry.Proxy.StartUV = FVector2D(0.0f, 0.0f);
	Entry.Proxy.SizeUV = FVector2D(1.0f, 1.0f);
	Entry.Proxy.ActualSize = Resource ? FIntPoint(int32(Resource->GetWidth()), int32(Resource->GetHeight())) : FIntPoint(1, 1);
	// The handle data stores the address of Entry.Proxy, so an entry must not move afterwards. Map
	// entries are held through TUniquePtr, which keeps that address fixed when a map grows.
	Entry.HandleData = MakeShared<FSlateSharedHandleData>(&Entry.Proxy);
}

void FSlateSDLResourceTable::InvalidateEntry(FResourceEntry& Entry)
{
	if (Entry.HandleData.IsValid())
	{
		// Handles already given out share this data, so the pointer must be cleared before Reset,
		// which drops only the table's own reference.
		Entry.HandleData->Proxy = nullptr;
	}
	Entry.HandleData.Reset();
}
