// The plugin's engine module, found by the name "ImGui" through the module manager.
//
// Other modules reach the plugin through this interface: registration of debug delegates (see
// ImGuiDelegates.h for the direct way in), registration of textures to draw with ImGui, the
// run-time switches and shortcuts for input mode and the demo window. The module survives a reload
// of its library in the editor: when a new copy is loaded, the old copy's current-context slot,
// debug delegates and texture registry follow the new copy's, so code bound to either copy keeps
// drawing into the same contexts and its texture handles answer for the new copy's textures, and
// the new copy takes over the old copy's switches. Textures are not carried over: a new copy starts
// with none of the game's, which registers them again (a handle from before is no longer valid).
//
// Between start-up and shutdown the module owns the plugin's runtime objects (the module manager)
// and, in the editor, the editor integration that puts the settings on the project settings page.
#pragma once

#include "CoreMinimal.h"
#include "ImGuiContextFrame.h"
#include "ImGuiDelegates.h"
#include "ImGuiFontHandle.h"
#include "ImGuiModuleProperties.h"
#include "ImGuiTextureHandle.h"
#include "Modules/ModuleInterface.h"
#include "Modules/ModuleManager.h"

struct ImGuiContext;
class FImGuiDelegateRegistry;
class FTextureManager;
class UTexture2D;
template<typename TTarget> class TRedirectableHandle;

class FImGuiModule : public IModuleInterface
{
public:
	void StartupModule() override;
	void ShutdownModule() override;

	// Registers a delegate drawn by the editor's context.
	virtual FImGuiDelegateHandle AddEditorDelegate(const FImGuiDelegate& Delegate);

	// Registers a delegate drawn by the context of GWorld's game instance (none for an editor world).
	virtual FImGuiDelegateHandle AddWorldDelegate(const FImGuiDelegate& Delegate);

	// Registers a delegate drawn by every context.
	virtual FImGuiDelegateHandle AddMultiContextDelegate(const FImGuiDelegate& Delegate);

	// Removes a registration; a handle whose binding is already gone removes nothing.
	virtual void RemoveDelegate(const FImGuiDelegateHandle& Handle);

	// Textures to draw with ImGui (see ImGuiTextureHandle.h); like GetProperties, only while the
	// module is started: a call at any other time is fatal. They work on the textures of the copy of
	// the library that runs now, also when called through an older copy. FindTexture gives the
	// handle of the name, or a null handle (always for NAME_None).
	virtual FImGuiTextureHandle FindTexture(const FName& Name);

	// Registers a texture that the caller owns and keeps alive while it stays registered. A name
	// already in use gets the new texture in its entry, keeping its texture id, so registering
	// again is how a caller updates what its handle draws; with bMakeUnique a used name is fatal
	// instead, for callers that must not take over somebody else's entry. NAME_None and a null
	// texture are fatal.
	virtual FImGuiTextureHandle RegisterTexture(const FName& Name, UTexture2D* Texture, bool bMakeUnique = false);

	// Releases the texture of a valid handle; a null or stale handle releases nothing.
	virtual void ReleaseTexture(const FImGuiTextureHandle& Handle);

	// The run-time switches of the running module; only while the module is started (fatal
	// otherwise).
	virtual FImGuiModuleProperties& GetProperties();
	virtual const FImGuiModuleProperties& GetProperties() const;

	// Shortcuts to the input-mode and demo switches, safe at any time: while the module is not
	// started they read false and change nothing.
	virtual bool IsInputEnabled();
	virtual void SetInputEnabled(bool bEnabled);
	virtual void ToggleInput();
	virtual bool ShowDemo();
	virtual void SetShowDemo(bool bShow);
	virtual void ToggleDemo();

	// This copy's handles, set at start-up; a newer copy of the library redirects to them.
	TRedirectableHandle<ImGuiContext*>* GetContextSlotHandle() const { return ContextSlotHandle; }
	TRedirectableHandle<FImGuiDelegateRegistry>* GetDelegatesHandle() const { return DelegatesHandle; }
	TRedirectableHandle<FTextureManager*>* GetTextureManagerHandle() const { return TextureManagerHandle; }

private:
	// Takes over every switch; a reloaded copy of the library receives the old copy's this way.
	virtual void SetProperties(const FImGuiModuleProperties& Properties);

	// Runs in an old copy of the library when a new copy of the module has started.
	static void HandleModulesChanged(FName ModuleName, EModuleChangeReason Reason);

	TRedirectableHandle<ImGuiContext*>* ContextSlotHandle = nullptr;
	TRedirectableHandle<FImGuiDelegateRegistry>* DelegatesHandle = nullptr;
	TRedirectableHandle<FTextureManager*>* TextureManagerHandle = nullptr;

public:
	// Declared after every other virtual function, so that the slots an older copy of the library
	// calls stay where they were.
	//
	// The fonts of the settings (see ImGuiFontHandle.h), by the font entry's name or else its file's
	// base name. FindFont gives the handle of the name (null for NAME_None) whether or not the atlas
	// has that font now, since edits of the settings and reloads add and remove fonts; GetFont the
	// font a handle names in the atlas now, or null (also while the module is not started).
	virtual FImGuiFontHandle FindFont(const FName& Name);
	virtual ImFont* GetFont(const FImGuiFontHandle& Handle);

	// The rendered frames of every live context, once per engine frame (see ImGuiContextFrame.h),
	// and the font atlas that all contexts draw with: null while the module is not started. A
	// listener binds again when the module restarts or its library is reloaded.
	virtual FImGuiContextFramesDelegate* GetContextFramesEvent();
	virtual const ImFontAtlas* GetFontAtlas() const;

	// Every registered texture (the font atlas's included) with the id its draw commands carry; an
	// id that names none of them draws with the fallback texture. Nothing while the module is not
	// started.
	virtual void ForEachTexture(TFunctionRef<void(ImTextureID TextureId, const UTexture2D& Texture)> Visitor) const;
};
