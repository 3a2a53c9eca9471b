#include "ImGuiModuleManager.h"

#include "ImGuiContextProxy.h"
#include "Utilities/WorldContext.h"
#include "Widgets/SImGuiLayout.h"

#include "CoreGlobals.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "HAL/UnrealMemory.h"
#include "Math/Color.h"

namespace
{
	// Above the game's own viewport widgets.
	constexpr int32 LayoutWidgetZOrder = 10000;

	const FName& PlainTextureName()
	{
		static const FName Name(TEXT("ImGuiModule_Plain"));
		return Name;
	}

	const FName& FontAtlasTextureName()
	{
		static const FName Name(TEXT("ImGuiModule_FontAtlas"));
		return Name;
	}
}

FImGuiModuleManager::FImGuiModuleManager()
	: Commands(Properties)
	, Settings(Properties, Commands)
	, ImGuiDemo(Properties)
	, ContextManager(Settings)
{
	ImGuiModuleTextures::SetTextureManager(&TextureManager);
	IViewportItemLocator::Register(&ItemLocator);

	ContextManager.OnProxyCreated().AddRaw(this, &FImGuiModuleManager::HandleProxyCreated);

	ViewportCreatedHandle =
		UGameViewportClient::OnViewportCreated().AddRaw(this, &FImGuiModuleManager::HandleViewportCreated);

	BindSlateTick();
	if (!SlateTickHandle.IsValid() && !TickRetryHandle.IsValid())
	{
		CreateTickRetry();
	}

	AddWidgetsToExistingViewports();
}

FImGuiModuleManager::~FImGuiModuleManager()
{
	IViewportItemLocator::Unregister(&ItemLocator);
	ContextManager.OnFontAtlasBuilt().RemoveAll(this);
	ContextManager.OnProxyCreated().RemoveAll(this);

	RemoveWidgetsFromViewports();

	if (TickRetryHandle.IsValid())
	{
		FModuleManager::Get().OnModulesChanged().Remove(TickRetryHandle);
		TickRetryHandle.Reset();
	}

	if (SlateTickHandle.IsValid())
	{
		// Slate may be gone already, and its events with it.
		if (FSlateApplication::IsInitialized())
		{
			FSlateApplication::Get().OnPreTick().Remove(SlateTickHandle);
		}
		SlateTickHandle.Reset();
	}

	if (ImGuiModuleTextures::GetTextureManager() == &TextureManager)
	{
		ImGuiModuleTextures::SetTextureManager(nullptr);
	}
}

void FImGuiModuleManager::Tick(float DeltaSeconds)
{
	// Every ImGui frame opens and closes on the game thread.
	if (!IsInGameThread())
	{
		return;
	}

	ContextManager.Tick(DeltaSeconds);
	PostImGuiUpdateEvent.Broadcast();
	if (ContextFramesEvent.IsBound())
	{
		ContextManager.GatherFrames(ContextFrames);
		ContextFramesEvent.Broadcast(ContextFrames);
	}
}

void FImGuiModuleManager::AddWidgetToViewport(UGameViewportClient* GameViewport)
{
	checkf(GameViewport, TEXT("Null game viewport."));
	checkf(FSlateApplication::IsInitialized(), TEXT("Slate should be initialized before we can add widget to game viewports."));

	// The font atlas has its texture before a context opens a frame with it: Dear ImGui lays out a
	// frame's text with the atlas's texture id of that time and asserts if it changes mid-frame.
	CreateTextures();

	// A viewport without a world (not bound to a world context) shows the editor's context, like
	// every viewport of a world that is not a game.
	int32 ContextIndex = Utilities::EDITOR_CONTEXT_INDEX;
	if (UWorld* World = GameViewport->GetWorld())
	{
		ContextManager.GetWorldContextProxy(*World, &ContextIndex);
	}
	else
	{
		ContextManager.GetEditorContextProxy();
	}

	const TSharedRef<SImGuiLayout> Widget = CreateLayoutWidget(*GameViewport, ContextIndex);

	TWeakPtr<SImGuiLayout>* FreeEntry =
		ViewportWidgets.FindByPredicate([](const TWeakPtr<SImGuiLayout>& Entry) { return !Entry.IsValid(); });
	if (FreeEntry)
	{
		*FreeEntry = Widget;
	}
	else
	{
		ViewportWidgets.Add(Widget);
	}
}

void FImGuiModuleManager::CreateTextures()
{
	checkf(FSlateApplication::IsInitialized(), TEXT("Slate should be initialized before we can create textures."));

	if (bTexturesCreated)
	{
		return;
	}
	bTexturesCreated = true;

	TextureManager.InitializeFallbackTexture(FColor::Magenta);
	TextureManager.CreateSolidTexture(PlainTextureName(), 2, 2, FColor::White);

	// Every later rebuild of the atlas (the DPI scale changed) makes its texture again.
	ContextManager.OnFontAtlasBuilt().AddRaw(this, &FImGuiModuleManager::BuildFontAtlasTexture);
	BuildFontAtlasTexture();
}

void FImGuiModuleManager::BuildFontAtlasTexture()
{
	ImFontAtlas& FontAtlas = ContextManager.GetFontAtlas();

	unsigned char* Pixels = nullptr;
	int Width = 0;
	int Height = 0;
	FontAtlas.GetTexDataAsRGBA32(&Pixels, &Width, &Height);

	// The rendering thread reads the pixels later, and by then the atlas may be gone (shutdown, a
	// reload) or retired (a DPI change): it uploads a copy of its own, freed once uploaded. The same
	// name takes the same slot, so the previous font texture goes.
	const SIZE_T Size = SIZE_T(Width) * SIZE_T(Height) * 4;
	uint8* PixelsCopy = static_cast<uint8*>(FMemory::Malloc(Size));
	FMemory::Memcpy(PixelsCopy, Pixels, Size);
	const TextureIndex FontIndex = TextureManager.CreateTextureFromData(
		FontAtlasTextureName(), Width, Height, 4, PixelsCopy, [](uint8* Data) { FMemory::Free(Data); });
	FontAtlas.TexID = Utilities::TextureIdFromIndex(FontIndex);
}

void FImGuiModuleManager::BindSlateTick()
{
	if (!SlateTickHandle.IsValid() && FSlateApplication::IsInitialized())
	{
		SlateTickHandle = FSlateApplication::Get().OnPreTick().AddRaw(this, &FImGuiModuleManager::Tick);
	}
}

void FImGuiModuleManager::CreateTickRetry()
{
	if (!TickRetryHandle.IsValid())
	{
		TickRetryHandle =
			FModuleManager::Get().OnModulesChanged().AddRaw(this, &FImGuiModuleManager::HandleModulesChangedForTick);
	}
}

void FImGuiModuleManager::HandleModulesChangedForTick(FName, EModuleChangeReason Reason)
{
	if (Reason != EModuleChangeReason::ModuleLoaded)
	{
		return;
	}

	BindSlateTick();
	if (SlateTickHandle.IsValid() && TickRetryHandle.IsValid())
	{
		FModuleManager::Get().OnModulesChanged().Remove(TickRetryHandle);
		TickRetryHandle.Reset();
	}
}

void FImGuiModuleManager::HandleProxyCreated(int32 ContextIndex, FImGuiContextProxy& Proxy)
{
	Proxy.OnDraw().AddRaw(&ImGuiDemo, &FImGuiDemoPanel::DrawControls, ContextIndex);
}

void FImGuiModuleManager::HandleViewportCreated()
{
	checkf(FSlateApplication::IsInitialized(), TEXT("We expect Slate to be initialized when game viewport is created."));
	AddWidgetToViewport(GEngine ? GEngine->GameViewport : nullptr);
}

void FImGuiModuleManager::AddWidgetsToExistingViewports()
{
	if (!FSlateApplication::IsInitialized() || !GEngine)
	{
		return;
	}

	// The game's viewport, then every Play-In-Editor viewport after it, until the walk comes round.
	UGameViewportClient* const FirstViewport = GEngine->GameViewport;
	for (UGameViewportClient* Viewport = FirstViewport; Viewport;)
	{
		AddWidgetToViewport(Viewport);
		Viewport = GEngine->GetNextPIEViewport(Viewport);
		if (Viewport == FirstViewport)
		{
			break;
		}
	}
}

void FImGuiModuleManager::RemoveWidgetsFromViewports()
{
	if (ViewportCreatedHandle.IsValid())
	{
		UGameViewportClient::OnViewportCreated().Remove(ViewportCreatedHandle);
		ViewportCreatedHandle.Reset();
	}

	for (const TWeakPtr<SImGuiLayout>& Entry : ViewportWidgets)
	{
		if (TSharedPtr<SImGuiLayout> Widget = Entry.Pin())
		{
			RemoveLayoutWidget(Widget.ToSharedRef());
		}
	}
}

TSharedPtr<SImGuiLayout> FImGuiModuleManager::FindLayoutWidget(const UGameViewportClient& GameViewport) const
{
	for (const TWeakPtr<SImGuiLayout>& Entry : ViewportWidgets)
	{
		const TSharedPtr<SImGuiLayout> Widget = Entry.Pin();
		if (Widget.IsValid() && Widget->GetGameViewport().Get() == &GameViewport)
		{
			return Widget;
		}
	}
	return nullptr;
}

TSharedRef<SImGuiLayout> FImGuiModuleManager::CreateLayoutWidget(UGameViewportClient& GameViewport, int32 ContextIndex)
{
	TSharedRef<SImGuiLayout> Widget =
		SNew(SImGuiLayout).ModuleManager(this).GameViewport(&GameViewport).ContextIndex(ContextIndex);
	// From here on the viewport owns the widget.
	GameViewport.AddViewportWidgetContent(Widget, LayoutWidgetZOrder);
	return Widget;
}

void FImGuiModuleManager::RemoveLayoutWidget(const TSharedRef<SImGuiLayout>& Widget)
{
	if (UGameViewportClient* GameViewport = Widget->GetGameViewport().Get())
	{
		GameViewport->RemoveViewportWidgetContent(Widget);
	}
	// Slate may still hold the widget for a while; it must not reach this manager after it is gone.
	Widget->DetachFromModuleManager();
}
