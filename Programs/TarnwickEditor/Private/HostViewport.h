// FHostViewport: one game viewport of the running engine as the host sees it: the world context it
// shows, named as the plugin names contexts ("Game", "PIEContext0", ...), its client, its window
// and its widget. Script lines, screenshots and SDL windows find their viewport by these.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Templates/SharedPointer.h"

class SViewport;
class SWindow;
class UEngine;
class UGameViewportClient;
struct FWorldContext;

struct FHostViewport
{
	FString ContextName;
	// Null for a window of the host's own.
	UGameViewportClient* Client = nullptr;
	TSharedPtr<SWindow> Window;
	TSharedPtr<SViewport> Widget;

	// "Editor", "Game", "PIEContext<N>" for the context's type, else "Other".
	static FString GetContextName(const FWorldContext& Context);

	// The engine's game viewports that are shown in a window, in world context order, then the
	// host's own windows already in the list (those without a client, such as the settings page).
	static void Collect(const UEngine& Engine, TArray<FHostViewport>& OutViewports);

	// The viewport of the name in the list, or null.
	static const FHostViewport* Find(const TArray<FHostViewport>& Viewports, const FString& ContextName);
	static const FHostViewport* FindByWindow(const TArray<FHostViewport>& Viewports, const SWindow* Window);
};
