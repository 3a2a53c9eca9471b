// The plugin's remote-view module, found by the name "ImGuiRemote". Loaded with the plugin and idle
// until switched on: by "ImGui.Remote.Start [PORT]", by the host's -RemoteView[=PORT] or by the
// bEnabled setting. While on, it sends every context's frames to the browsers that opened the page
// with the token and gives the input of the viewer controlling a context to that context.
#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"
#include "Modules/ModuleManager.h"
#include "Templates/UniquePtr.h"

class FImGuiRemoteServer;
struct FImGuiContextFrame;

class IMGUIREMOTE_API FImGuiRemoteModule : public IModuleInterface
{
public:
	void StartupModule() override;
	void ShutdownModule() override;

	// Starts the server on the port (the settings' port for a negative one); false if it is
	// running already or cannot listen. The page's address with the token goes to the console.
	virtual bool StartRemoteView(int32 Port = -1);
	virtual void StopRemoteView();
	virtual bool IsRemoteViewRunning() const;
	// The port listened on, 0 while stopped.
	virtual int32 GetPort() const;
	virtual int32 GetViewerCount() const;
	// What the server holds for sending at this moment (bounded whatever the viewers do).
	virtual int64 GetHeldBytes() const;
	virtual int64 GetSentBytes() const;

private:
	void BindToImGui();
	void UnbindFromImGui();
	void HandleModulesChanged(FName ModuleName, EModuleChangeReason Reason);
	void HandleContextFrames(const TArray<FImGuiContextFrame>& Frames);
	void HandleStartCommand(const TArray<FString>& Args);
	void ApplyInput();

	TUniquePtr<FImGuiRemoteServer> Server;
	FDelegateHandle FramesHandle;
	FDelegateHandle ModulesChangedHandle;
	// The names of the contexts in the last frames, for aiming input at their viewports.
	TMap<int32, FString> ContextNames;
};
