// The plugin's texture table: every texture that ImGui draw commands can name.
//
// ImGui's texture ids are indices into this table (see TextureIndex.h). Each slot ties a name to a
// UTexture2D, to a Slate brush drawing that texture and to the Slate renderer's handle for the
// brush, which the ImGui widget needs for every draw command it paints. The manager creates
// textures from pixel data (and owns those), registers textures that other code owns, looks them
// up by name and by index and releases them. Every index that names no live slot is answered with
// a fallback texture, so a stale or foreign id draws visibly wrong instead of failing.
//
// Slots are never removed: a released slot keeps its place, free, until a texture of a new name
// takes it. The index of a live slot therefore never changes, and storing a texture under a name
// that is already used replaces that slot's texture in place.
//
// Filling a slot asks the Slate renderer for a handle, so textures are only made once the Slate
// application runs. Game thread only; the pixels given to CreateTextureFromData are read later on
// the rendering thread, and the cleanup function says when.
#pragma once

#include "CoreMinimal.h"
#include "Rendering/SlateResourceHandle.h"
#include "Styling/SlateBrush.h"
#include "Templates/Function.h"
#include "TextureIndex.h"
#include "UObject/WeakObjectPtr.h"
#include "Utilities/RedirectableHandle.h"

class UTexture2D;

// One entry of the table. A free slot has the name NAME_None, a null handle, no texture and a
// brush without resource. Slots move; they are never copied, since two copies would release the
// same texture twice.
struct FTextureSlot
{
	// A free slot.
	FTextureSlot();

	// A live slot for InTexture (fatal when null). An owned texture is added to the root set for
	// as long as the slot holds it.
	FTextureSlot(const FName& InName, UTexture2D* InTexture, bool bInOwned);

	// Releases what the slot holds.
	~FTextureSlot();

	// The source is left free without releasing anything: its texture now belongs to this slot.
	FTextureSlot(FTextureSlot&& Other);
	// Releases this slot's own texture first, then takes the source's.
	FTextureSlot& operator=(FTextureSlot&& Other);

	FTextureSlot(const FTextureSlot&) = delete;
	FTextureSlot& operator=(const FTextureSlot&) = delete;

	// Frees the slot. With bReleaseResources the renderer drops the brush's resource (while Slate
	// runs) and an owned texture leaves the root set, for the garbage collector to take.
	void ResetSlot(bool bReleaseResources);

	// The renderer's handle for the brush. A handle that the renderer invalidated (it dropped its
	// resources) is fetched again, so a slot recovers from that on its next use.
	const FSlateResourceHandle& GetCachedHandle() const;

	FName Name;
	mutable FSlateResourceHandle CachedHandle;
	// Set only for textures the manager made; other textures are kept alive by their owners.
	FWeakObjectPtr OwnedTexture;
	FSlateBrush Brush;
};

class FTextureManager
{
public:
	FTextureManager() = default;
	// Releases every slot and the fallback: owned textures leave the root set.
	~FTextureManager() = default;

	FTextureManager(const FTextureManager&) = delete;
	FTextureManager& operator=(const FTextureManager&) = delete;

	// Makes the 2x2 texture of the given colour that answers every index naming no live slot.
	void InitializeFallbackTexture(const FColor& Color);

	// A texture made from Width x Height pixels of SrcBpp bytes each, in B8G8R8A8 layout, stored
	// under Name (fatal for NAME_None). SrcData is read later on the rendering thread and must stay
	// readable until SrcDataCleanup is called with it, which happens once, on that thread.
	TextureIndex CreateTextureFromData(const FName& Name, int32 Width, int32 Height, uint32 SrcBpp, uint8* SrcData,
		TFunction<void(uint8*)> SrcDataCleanup = [](uint8*) {});

	// A texture of one colour, stored under Name (fatal for NAME_None).
	TextureIndex CreateSolidTexture(const FName& Name, int32 Width, int32 Height, const FColor& Color);

	// Stores a texture that other code owns and keeps alive while it stays registered. Fatal for
	// NAME_None or a null texture.
	TextureIndex RegisterExternalTexture(const FName& Name, UTexture2D* Texture);

	// Frees the slot at Index (fatal when out of range) and releases its texture.
	void ReleaseTextureSlot(TextureIndex Index);

	// The lowest index of a slot with the name, or INDEX_NONE.
	TextureIndex FindTextureIndex(const FName& Name) const;

	// The name of the slot at Index, NAME_None when out of range or free.
	FName GetTextureNameAt(TextureIndex Index) const;

	// The handle to paint a command of the texture at Index with: the fallback's for an index that
	// is out of range (negative ones included) or names a free slot.
	const FSlateResourceHandle& GetSlateHandle(TextureIndex Index) const;

	// Every live slot's index and texture, in index order (the fallback is not one of them).
	void ForEachTexture(TFunctionRef<void(TextureIndex Index, const UTexture2D& Texture)> Visitor) const;

private:
	TextureIndex CreateTransientTexture(const FName& Name, int32 Width, int32 Height, uint32 SrcBpp, uint8* SrcData,
		TFunction<void(uint8*)> SrcDataCleanup);
	TextureIndex FillSolidTexture(const FName& Name, int32 Width, int32 Height, const FColor& Color);
	TextureIndex StoreInSlot(const FName& Name, UTexture2D* Texture, bool bOwned);

	bool IsInRange(TextureIndex Index) const { return Index >= 0 && Index < Slots.Num(); }

	TArray<FTextureSlot> Slots;
	// Outside the table and nameless: no lookup by name can find it.
	FTextureSlot FallbackSlot;
};

using FImGuiTextureManagerHandle = TRedirectableHandle<FTextureManager*>;

// The texture manager of the running module: the module manager's own, registered by it for the
// time it lives, null while the module is not started. Texture handles, which carry only a name
// and an id, check their entries against it, and the module's texture functions work on it.
//
// Each copy of the library keeps its own slot for it, reached through a redirectable handle: once a
// newer copy of the module has started, an older copy's handle follows the newer copy's, so code
// bound to the older copy (a game module linked against it) answers for the textures of the copy
// that runs now, not for the older copy's, which went with its module manager.
namespace ImGuiModuleTextures
{
	FTextureManager* GetTextureManager();
	// Sets this copy's own slot, whatever its handle follows.
	void SetTextureManager(FTextureManager* TextureManager);
	FImGuiTextureManagerHandle& GetHandle();
}
