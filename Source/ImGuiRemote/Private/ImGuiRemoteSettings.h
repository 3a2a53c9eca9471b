// UImGuiRemoteSettings: the remote view's settings, from the project's Config/DefaultImGuiRemote.ini
// ([/Script/ImGuiRemote.ImGuiRemoteSettings]) and shown on the project settings page under
// Plugins > ImGui Remote. The token is no setting of the project: a fixed one belongs in the user's
// own Saved/Config/ImGuiRemote.ini (see ImGuiRemoteToken.h).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

class UImGuiRemoteSettings : public UObject
{
	DECLARE_CLASS_BODY(UImGuiRemoteSettings, UObject)

public:
	UImGuiRemoteSettings() = default;

	// Start the remote view with the engine.
	bool bEnabled = false;
	int32 Port = 8710;
	// 127.0.0.1 keeps the view on this machine; another address opens it to the network.
	FString BindAddress = TEXT("127.0.0.1");
};
