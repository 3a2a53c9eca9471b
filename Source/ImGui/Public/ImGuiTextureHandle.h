// FImGuiTextureHandle: how code outside the plugin holds a texture registered with the plugin.
//
// A handle is a name plus the ImTextureID to pass to ImGui calls such as ImGui::Image. Handles come
// from the module's texture registration and lookup; a default handle is null. A handle whose
// texture was released, or whose entry was taken by a texture of another name, stays non-null but
// is no longer valid. Validity is asked of the copy of the plugin's library that runs now, whichever
// copy the caller was linked against: a reload of the plugin starts without the game's textures, so
// a handle from before it is not valid until the texture is registered again:
//
//   FImGuiModule& Module = FModuleManager::LoadModuleChecked<FImGuiModule>(TEXT("ImGui"));
//   if (!Handle.IsValid())
//   {
//       Handle = Module.RegisterTexture(TEXT("Minimap"), Texture);
//   }
//   ImGui::Image(Handle, ImVec2(128.0f, 128.0f));
#pragma once

#include "CoreMinimal.h"

#include <imgui.h>

class FImGuiModule;

class FImGuiTextureHandle
{
public:
	// A null handle.
	IMGUI_API FImGuiTextureHandle();

	// Made by the plugin from a registered texture's name and id, never by other modules (not
	// exported). Both or neither must name the null handle: fatal otherwise.
	FImGuiTextureHandle(const FName& InName, ImTextureID InTextureId);

	IMGUI_API FImGuiTextureHandle(const FImGuiTextureHandle& Other);
	IMGUI_API FImGuiTextureHandle(FImGuiTextureHandle&& Other);
	IMGUI_API FImGuiTextureHandle& operator=(const FImGuiTextureHandle& Other);
	IMGUI_API FImGuiTextureHandle& operator=(FImGuiTextureHandle&& Other);

	// Made without a texture (the name is NAME_None).
	IMGUI_API bool IsNull() const;

	// Not null, and the running plugin holds this texture under this name.
	IMGUI_API bool IsValid() const;

	IMGUI_API const FName& GetName() const;

	// What ImGui draws the texture with.
	IMGUI_API ImTextureID GetTextureId() const;
	IMGUI_API operator void*() const;

private:
	friend class FImGuiModule;

	// The running module's texture manager (of the copy of the library that runs now) has this
	// name at this id's index. False while no copy of the module is started.
	IMGUI_API bool HasValidEntry() const;

	FName Name;
	ImTextureID TextureId;
};
