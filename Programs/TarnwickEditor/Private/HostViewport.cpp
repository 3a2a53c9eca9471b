/*
 * Keeps a list of viewports in step with the engine's world contexts and looks entries up by name
 * or window. Collect is given the same list each time: it compares the list with the engine first
 * and rebuilds it only on a difference. Entries with a null Client are the host's own windows;
 * they survive a rebuild and stay behind the game viewports.
 */
#include "HostViewport.h"

#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Widgets/SViewport.h"
#include "Widgets/SWindow.h"

FString FHostViewport::GetContextName(const FWorldContext& Context)
{
	switch (Context.WorldType)
	{
	case EWorldType::PIE:
		return FString::Printf(TEXT("PIEContext%d"), Context.PIEInstance);
	case EWorldType::Game:
		return TEXT("Game");
	case EWorldType::Editor:
		return TEXT("Editor");
	default:
		return TEXT("Other");
	}
}

namespace
{
	// True when the list already names exactly the engine's game viewports, in context order,
	// followed by nothing but the host's own windows.
	bool MatchesEngine(const UEngine& Engine, const TArray<FHostViewport>& Viewports)
	{
		int32 Index = 0;
		for (const FWorldContext& Context : Engine.GetWorldContexts())
		{
			UGameViewportClient* Client = Context.GameViewport;
			const TSharedPtr<SWindow> Window = Client ? Client->GetWindow() : nullptr;
			if (!Window.IsValid())
			{
				continue;
			}
			// Position counts: the same viewports in another context order force a rebuild.
			if (Index >= Viewports.Num() || Viewports[Index].Client != Client || Viewports[Index].Window != Window)
			{
				return false;
			}
			++Index;
		}
		for (; Index < Viewports.Num(); ++Index)
		{
			// A leftover entry with a client belongs to a viewport the engine no longer has.
			if (Viewports[Index].Client != nullptr)
			{
				return false;
			}
		}
		return true;
	}
}

void FHostViewport::Collect(const UEngine& Engine, TArray<FHostViewport>& OutViewports)
{
	// Most frames see the viewports of the frame before: the list, with its names, stays as it is.
	if (MatchesEngine(Engine, OutViewports))
	{
		return;
	}
	TArray<FHostViewport> HostWindows;
	// The host's windows are copied out before Reset empties the list, because the engine's
	// contexts could not bring them back.
	for (const FHostViewport& Viewport : OutViewports)
	{
		if (Viewport.Client == nullptr && Viewport.Window.IsValid())
		{
			HostWindows.Add(Viewport);
		}
	}
	OutViewports.Reset();
	for (const FWorldContext& Context : Engine.GetWorldContexts())
	{
		UGameViewportClient* Client = Context.GameViewport;
		TSharedPtr<SWindow> Window = Client ? Client->GetWindow() : nullptr;
		if (!Window.IsValid())
		{
			continue;
		}
		FHostViewport Viewport;
		Viewport.ContextName = GetContextName(Context);
		Viewport.Client = Client;
		Viewport.Window = Window;
		Viewport.Widget = Client->GetGameViewportWidget();
		OutViewports.Add(MoveTemp(Viewport));
	}
	OutViewports.Append(HostWindows);
}

// The result points into the list, so it holds only until the list next changes. Of several equal
// names the first wins.
const FHostViewport* FHostViewport::Find(const TArray<FHostViewport>& Viewports, const FString& ContextName)
{
	for (const FHostViewport& Viewport : Viewports)
	{
		if (Viewport.ContextName.Equals(ContextName, ESearchCase::IgnoreCase))
		{
			return &Viewport;
		}
	}
	return nullptr;
}

const FHostViewport* FHostViewport::FindByWindow(const TArray<FHostViewport>& Viewports, const SWindow* Window)
{
	for (const FHostViewport& Viewport : Viewports)
	{
		if (Viewport.Window.Get() == Window)
		{
			return &Viewport;
		}
	}
	return nullptr;
}
