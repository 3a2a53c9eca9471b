// The owner of every runtime object of the plugin, and their tie to the engine's life cycle.
//
// The module makes exactly one at start-up and deletes it at shutdown. It builds its members in a
// fixed order, each given the ones it needs, and destroys them in reverse. Once per Slate frame, on
// the game thread, it ticks every ImGui context and then raises its post-update event. It puts a
// layout widget into every game viewport, those that exist when it starts and those made later,
// and takes them out again when it goes; the first widget also brings the plugin's textures, among
// them the font atlas texture, which is made again after every rebuild of the atlas.
//
// The module can start before Slate: then nothing ticks until a module load finds Slate running.
// Widgets and input handlers receive a pointer to the manager and reach properties, settings,
// contexts and textures through it.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "ImGuiContextFrame.h"
#include "ImGuiContextManager.h"
#include "ImGuiDemoPanel.h"
#include "ImGuiModuleCommands.h"
#include "ImGuiModuleProperties.h"
#include "ImGuiModuleSettings.h"
#include "Modules/ModuleManager.h"
#include "Templates/SharedPointer.h"
#include "TextureManager.h"

#include "ImGuiItemLocator.h"

class FImGuiContextProxy;
class SImGuiLayout;
class UGameViewportClient;

class FImGuiModuleManager
{
public:
	DECLARE_MULTICAST_DELEGATE(FPostImGuiUpdateDelegate);

	// Called by the module only.
	FImGuiModuleManager();
	~FImGuiModuleManager();

	FImGuiModuleManager(const FImGuiModuleManager&) = delete;
	FImGuiModuleManager& operator=(const FImGuiModuleManager&) = delete;

	FImGuiModuleProperties& GetProperties() { return Properties; }
	const FImGuiModuleProperties& GetProperties() const { return Properties; }
	FImGuiModuleSettings& GetSettings() { return Settings; }
	FImGuiContextManager& GetContextManager() { return ContextManager; }
	FTextureManager& GetTextureManager() { return TextureManager; }

	// Raised after every context was ticked in a frame.
	FPostImGuiUpdateDelegate& GetPostImGuiUpdateEvent() { return PostImGuiUpdateEvent; }

	// Raised after the post-update event with the frames of the contexts that rendered.
	FImGuiContextFramesDelegate& GetContextFramesEvent() { return ContextFramesEvent; }

	// One frame of every context, then the post-update event. Nothing happens off the game thread.
	void Tick(float DeltaSeconds);

	// Puts a layout widget into the viewport, showing the context of the viewport's world. Fatal
	// for a null viewport and while Slate is not up.
	void AddWidgetToViewport(UGameViewportClient* GameViewport);

	// The layout widget shown in the viewport, if any.
	TSharedPtr<SImGuiLayout> FindLayoutWidget(const UGameViewportClient& GameViewport) const;

	// Makes the fallback, plain and font atlas textures, once. Fatal while Slate is not up.
	void CreateTextures();

private:
	void BuildFontAtlasTexture();

	void BindSlateTick();
	void CreateTickRetry();
	void HandleModulesChangedForTick(FName ModuleName, EModuleChangeReason Reason);

	void HandleProxyCreated(int32 ContextIndex, FImGuiContextProxy& Proxy);

	void HandleViewportCreated();
	void AddWidgetsToExistingViewports();
	void RemoveWidgetsFromViewports();

	// A new layout widget for the context, added to the viewport; and the way out of its viewport
	// again, if the viewport still exists.
	TSharedRef<SImGuiLayout> CreateLayoutWidget(UGameViewportClient& GameViewport, int32 ContextIndex);
	void RemoveLayoutWidget(const TSharedRef<SImGuiLayout>& Widget);

	// Built in this order, destroyed in reverse.
	FPostImGuiUpdateDelegate PostImGuiUpdateEvent;
	FImGuiContextFramesDelegate ContextFramesEvent;
	// Reused every frame, so a warm frame gathers without allocating.
	TArray<FImGuiContextFrame> ContextFrames;
	FImGuiModuleProperties Properties;
	FImGuiConsoleCommands Commands;
	FImGuiModuleSettings Settings;
	FImGuiDemoPanel ImGuiDemo;
	FImGuiContextManager ContextManager;
	FTextureManager TextureManager;

	// Every layout widget made here; the viewports own them. Entries of dead widgets are reused.
	TArray<TWeakPtr<SImGuiLayout>> ViewportWidgets;

	FDelegateHandle TickRetryHandle;
	FDelegateHandle SlateTickHandle;
	FDelegateHandle ViewportCreatedHandle;

	bool bTexturesCreated = false;

	// Registered with the engine from construction to destruction.
	FImGuiItemLocator ItemLocator{*this};
};

// The module manager of the running module: set by the module from start-up to shutdown, null
// otherwise.
extern FImGuiModuleManager* ImGuiModuleManager;
