#include "ImGuiContextManager.h"

#include "ImGuiContextFrame.h"
#include "ImGuiContextProxy.h"
#include "ImGuiDelegateRegistry.h"
#include "ImGuiInputHandler.h"
#include "ImGuiModuleSettings.h"
#include "Utilities/WorldContext.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Engine/WorldDelegates.h"
#include "HAL/PlatformTime.h"
#include "Math/UnrealMathUtility.h"

#include <cstring>

namespace
{
	// The scales a context can take. Below the lower one Dear ImGui's style has windows without a
	// minimum size and fonts without pixels; above the upper one the font atlas alone takes tens of
	// megabytes more with every step (at 100 it is gigabytes).
	constexpr float MinDPIScale = 0.25f;
	constexpr float MaxDPIScale = 10.0f;

	// A scale that came from the settings as a number but means nothing (NaN, infinite) or more than
	// a context can take becomes the nearest one it can, with a warning.
	float LimitDPIScale(float Scale)
	{
		if (!FMath::IsFinite(Scale))
		{
			UE_LOG(LogImGuiInputHandler, Warning, TEXT("DPI scale %f is not a number of the range %.2f to %.2f; 1 is used."),
				Scale, MinDPIScale, MaxDPIScale);
			return 1.0f;
		}
		const float Limited = FMath::Clamp(Scale, MinDPIScale, MaxDPIScale);
		if (Limited != Scale)
		{
			UE_LOG(LogImGuiInputHandler, Warning, TEXT("DPI scale %f is outside the range %.2f to %.2f; %.2f is used."),
				Scale, MinDPIScale, MaxDPIScale, Limited);
		}
		return Limited;
	}

	// Only worlds of these types tick the contexts' debug delegates.
	bool IsTickHookedWorld(const UWorld* World)
	{
		return World
			&& (World->WorldType == EWorldType::Game || World->WorldType == EWorldType::Editor
				|| World->WorldType == EWorldType::PIE);
	}

	FString ContextName(const FWorldContext& WorldContext)
	{
		switch (WorldContext.WorldType)
		{
		case EWorldType::Game:
			return TEXT("Game");
		case EWorldType::PIE:
			return FString::Printf(TEXT("PIEContext%d"), WorldContext.PIEInstance);
		default:
			return TEXT("Other");
		}
	}

	// Exchanges the whole contents of two atlases, each keeping its address. The atlas has no swap
	// of its own and must not be copied (its destructor frees what it points to), but it is plain
	// data that Dear ImGui itself zero-fills, so its bytes can change places. The only pointers back
	// to an atlas are its fonts' ContainerAtlas: they follow their fonts.
	void SwapFontAtlasContents(ImFontAtlas& First, ImFontAtlas& Second)
	{
		alignas(ImFontAtlas) unsigned char Temporary[sizeof(ImFontAtlas)];
		std::memcpy(Temporary, static_cast<void*>(&First), sizeof(ImFontAtlas));
		std::memcpy(static_cast<void*>(&First), static_cast<const void*>(&Second), sizeof(ImFontAtlas));
		std::memcpy(static_cast<void*>(&Second), Temporary, sizeof(ImFontAtlas));

		for (ImFontAtlas* Atlas : { &First, &Second })
		{
			for (ImFont* Font : Atlas->Fonts)
			{
				Font->ContainerAtlas = Atlas;
			}
		}
	}

	// Every open ImGui frame locks the atlas it uses, and contexts keep a frame open between their
	// ticks: an atlas that is freed while contexts still point at it is no longer used by them.
	void DestroyUnusedFontAtlas(TUniquePtr<ImFontAtlas>& Atlas)
	{
		Atlas->Locked = false;
		Atlas.Reset();
	}
}

FImGuiContextManager::FImGuiContextManager(FImGuiModuleSettings& InSettings)
	: Settings(InSettings)
{
	Settings.OnDPIScaleChanged.AddRaw(this, &FImGuiContextManager::SetDPIScale);
	Settings.OnFontsChanged.AddRaw(this, &FImGuiContextManager::HandleFontsChanged);
	Settings.OnGlyphsOnDemandChanged.AddRaw(this, &FImGuiContextManager::HandleGlyphsOnDemandChanged);
	if (Settings.UseGlyphsOnDemand())
	{
		MissingGlyphs = MakeUnique<FImGuiMissingGlyphs>();
		ExtraGlyphs = FImGuiMissingGlyphs::LoadFile(FImGuiMissingGlyphs::GetDefaultFilename());
		MissingGlyphs->MarkAsked(ExtraGlyphs);
	}
	SetDPIScale(Settings.GetDPIScaleInfo());
	BuildFontAtlas();

	FWorldDelegates::OnWorldTickStart.AddRaw(this, &FImGuiContextManager::HandleWorldTickStart);
	FWorldDelegates::OnWorldPostActorTick.AddRaw(this, &FImGuiContextManager::HandleWorldPostActorTick);
}

FImGuiContextManager::~FImGuiContextManager()
{
	Settings.OnDPIScaleChanged.RemoveAll(this);
	Settings.OnFontsChanged.RemoveAll(this);
	Settings.OnGlyphsOnDemandChanged.RemoveAll(this);
	FWorldDelegates::OnWorldTickStart.RemoveAll(this);
	FWorldDelegates::OnWorldPostActorTick.RemoveAll(this);

	for (FRetiredFontAtlas& Retired : RetiredFontAtlases)
	{
		Retired.Atlas->Locked = false;
	}
	// The contexts go after the atlas and never touch it again: they do not own it.
	FontAtlas.Locked = false;
}

FImGuiContextProxy& FImGuiContextManager::GetEditorContextProxy()
{
	return *GetEditorContextData().ContextProxy;
}

FImGuiContextProxy& FImGuiContextManager::GetWorldContextProxy(const UWorld& World, int32* OutContextIndex)
{
	return *GetWorldContextData(World, OutContextIndex).ContextProxy;
}

FImGuiContextProxy* FImGuiContextManager::GetContextProxy(int32 ContextIndex)
{
	FContextEntry* Entry = Contexts.Find(ContextIndex);
	return Entry ? Entry->ContextProxy.Get() : nullptr;
}

void FImGuiContextManager::Tick(float DeltaSeconds)
{
	// Between the frames of every context: the frames open now were laid out with the fonts in use,
	// which stay alive for them as at a DPI change.
	if (MissingGlyphs && MissingGlyphs->HasPending())
	{
		AddMissingGlyphs();
	}

	for (auto& Pair : Contexts)
	{
		FContextEntry& Entry = Pair.Value;
		if (Entry.PIEInstance < 0 || (GEngine && GEngine->GetWorldContextFromPIEInstance(Entry.PIEInstance)))
		{
			Entry.ContextProxy->Tick(DeltaSeconds);
		}
		else
		{
			// The instance ended: what its worlds bound goes with them. Early delegates stay, so code
			// that bound them once keeps drawing when the instance comes back.
			FImGuiDelegateRegistry::Get().WorldDebug(Pair.Key).Clear();
			// Its open frame would keep the fonts it was laid out with in use for as long as the
			// instance is away. It opens a new frame when the instance is back.
			Entry.ContextProxy->SuspendFrame();
		}
	}

	// Now every context either opened a new frame or has none open: after three such ticks no
	// frame can still draw with the retired fonts.
	if (RetiredFontAtlasCountdown > 0 && --RetiredFontAtlasCountdown == 0)
	{
		for (FRetiredFontAtlas& Retired : RetiredFontAtlases)
		{
			DestroyUnusedFontAtlas(Retired.Atlas);
		}
		RetiredFontAtlases.Empty();
	}
}

void FImGuiContextManager::GatherFrames(TArray<FImGuiContextFrame>& OutFrames) const
{
	int32 Count = 0;
	for (const auto& Pair : Contexts)
	{
		const FContextEntry& Entry = Pair.Value;
		if (!Entry.ContextProxy->IsFrameOpen())
		{
			continue;
		}
		if (OutFrames.Num() <= Count)
		{
			OutFrames.AddDefaulted();
		}
		FImGuiContextFrame& Frame = OutFrames[Count++];
		const FImGuiContextProxy& Proxy = *Entry.ContextProxy;
		Frame.ContextIndex = Pair.Key;
		Frame.Name = &Proxy.GetName();
		Frame.DisplaySize = Proxy.GetDisplaySize();
		const TArray<FImGuiDrawBuffers>& Lists = Proxy.GetDrawLists();
		Frame.DrawLists.SetNum(Lists.Num(), false);
		for (int32 Index = 0; Index < Lists.Num(); ++Index)
		{
			Frame.DrawLists[Index] = {&Lists[Index].GetCommandBuffer(), &Lists[Index].GetIndexBuffer(), &Lists[Index].GetVertexBuffer()};
		}
	}
	OutFrames.SetNum(Count, false);
}

void FImGuiContextManager::SetDPIScale(const FImGuiDPIScaleInfo& ScaleInfo)
{
	const float Scale = LimitDPIScale(ScaleInfo.GetImGuiScale());
	if (Scale == DPIScale)
	{
		return;
	}

	DPIScale = Scale;
	if (FontAtlas.IsBuilt())
	{
		BuildFontAtlas();
	}

	for (auto& Pair : Contexts)
	{
		Pair.Value.ContextProxy->SetDPIScale(DPIScale);
	}
}

FImGuiContextManager::FContextEntry& FImGuiContextManager::GetEditorContextData()
{
	if (FContextEntry* Entry = Contexts.Find(Utilities::EDITOR_CONTEXT_INDEX))
	{
		return *Entry;
	}
	return AddContext(Utilities::EDITOR_CONTEXT_INDEX, TEXT("Editor"), INDEX_NONE);
}

FImGuiContextManager::FContextEntry& FImGuiContextManager::GetWorldContextData(const UWorld& World, int32* OutContextIndex)
{
	if (World.WorldType != EWorldType::Game && World.WorldType != EWorldType::PIE)
	{
		if (OutContextIndex)
		{
			*OutContextIndex = Utilities::EDITOR_CONTEXT_INDEX;
		}
		return GetEditorContextData();
	}

	// A game world without a world context cannot be placed: it takes the same way out as one
	// whose world context names no context.
	const FWorldContext* WorldContext = Utilities::FindWorldContext(&World);
	const int32 Index =
		WorldContext ? Utilities::ContextIndexFromWorldContext(*WorldContext) : Utilities::INVALID_CONTEXT_INDEX;
	checkf(Index != Utilities::INVALID_CONTEXT_INDEX, TEXT("Couldn't find context index for world %s: WorldType = %d"),
		*World.GetName(), static_cast<int32>(World.WorldType));
	checkf(!(GEngine && GEngine->IsEditor() && Index == Utilities::EDITOR_CONTEXT_INDEX),
		TEXT("Context index %d is reserved for editor and cannot be used for world %s: WorldType = %d, NetMode = %d"),
		Index, *World.GetName(), static_cast<int32>(World.WorldType), static_cast<int32>(World.GetNetMode()));

	if (OutContextIndex)
	{
		*OutContextIndex = Index;
	}

	if (FContextEntry* Entry = Contexts.Find(Index))
	{
		Entry->PIEInstance = WorldContext->PIEInstance;
		// A context whose instance was away has no frame open: its world may draw at once.
		Entry->ContextProxy->ResumeFrame();
		return *Entry;
	}
	return AddContext(Index, ContextName(*WorldContext), WorldContext->PIEInstance);
}

FImGuiContextManager::FContextEntry& FImGuiContextManager::AddContext(int32 ContextIndex, const FString& Name, int32 PIEInstance)
{
	FContextEntry& Entry = Contexts.Add(ContextIndex, FContextEntry());
	Entry.PIEInstance = PIEInstance;
	Entry.ContextProxy = MakeUnique<FImGuiContextProxy>(Name, ContextIndex, &FontAtlas, DPIScale);

	// A listener may ask for other contexts, and adding those can move every entry of the map:
	// only the proxy itself stays where it is, so the entry is found again afterwards.
	ProxyCreatedEvent.Broadcast(ContextIndex, *Entry.ContextProxy);
	return *Contexts.Find(ContextIndex);
}

void FImGuiContextManager::HandleWorldTickStart(UWorld* World, ELevelTick, float)
{
	if (IsTickHookedWorld(World))
	{
		FImGuiContextProxy& Proxy = *GetWorldContextData(*World).ContextProxy;
		Proxy.SetAsCurrent();
		Proxy.DrawEarlyDebug();
	}
}

void FImGuiContextManager::HandleWorldPostActorTick(UWorld* World, ELevelTick, float)
{
	if (IsTickHookedWorld(World))
	{
		GetWorldContextData(*World).ContextProxy->DrawDebug();
	}
}

ImFont* FImGuiContextManager::FindFont(const FName& Name) const
{
	const int32 Index = FontAtlasContents.FontNames.Find(Name);
	return Index != INDEX_NONE && Index < FontAtlas.Fonts.Size ? FontAtlas.Fonts[Index] : nullptr;
}

void FImGuiContextManager::HandleFontsChanged(const TArray<FImGuiFontInfo>&)
{
	if (FontAtlas.IsBuilt())
	{
		BuildFontAtlas();
	}
}

void FImGuiContextManager::HandleGlyphsOnDemandChanged(bool bUse)
{
	if (bUse == MissingGlyphs.IsValid())
	{
		return;
	}
	const bool bHadExtraGlyphs = ExtraGlyphs.Num() > 0;
	MissingGlyphs.Reset();
	ExtraGlyphs.Reset();
	if (bUse)
	{
		MissingGlyphs = MakeUnique<FImGuiMissingGlyphs>();
		ExtraGlyphs = FImGuiMissingGlyphs::LoadFile(FImGuiMissingGlyphs::GetDefaultFilename());
		MissingGlyphs->MarkAsked(ExtraGlyphs);
	}
	if (FontAtlas.IsBuilt() && (bHadExtraGlyphs || ExtraGlyphs.Num() > 0))
	{
		BuildFontAtlas();
	}
}

void FImGuiContextManager::AddMissingGlyphs()
{
	const double Now = FPlatformTime::Seconds();
	if (Now - LastGlyphRebuildSeconds < MinSecondsBetweenGlyphRebuilds)
	{
		return;
	}
	FoundGlyphsScratch.Reset();
	MissingGlyphs->TakePending(FoundGlyphsScratch);
	// Dear ImGui's built-in font has no file to take more glyphs from.
	if (Settings.GetFonts().Num() == 0)
	{
		return;
	}
	for (const ImWchar CodePoint : FoundGlyphsScratch)
	{
		ExtraGlyphs.AddUnique(CodePoint);
	}
	ExtraGlyphs.Sort();
	LastGlyphRebuildSeconds = Now;
	BuildFontAtlas();
	FImGuiMissingGlyphs::SaveFile(FImGuiMissingGlyphs::GetDefaultFilename(), ExtraGlyphs);
}

void FImGuiContextManager::BuildFontAtlas()
{
	TUniquePtr<ImFontAtlas> Built = MakeUnique<ImFontAtlas>();
	FImGuiFontAtlasContents Contents;
	FString Error;
	if (!FImGuiFontAtlasBuilder::Build(Settings.GetFonts(), DPIScale, ExtraGlyphs, *Built, Contents, Error))
	{
		if (FontAtlas.IsBuilt())
		{
			UE_LOG(LogImGuiInputHandler, Error, TEXT("%s: the font atlas stays as it is."), *Error);
			return;
		}
		UE_LOG(LogImGuiInputHandler, Error, TEXT("%s: the built-in font is used."), *Error);
		FImGuiFontAtlasBuilder::Build(TArray<FImGuiFontInfo>(), DPIScale, *Built, Contents, Error);
	}

	SwapFontAtlasContents(FontAtlas, *Built);
	Swap(FontAtlasContents, Contents);
	if (Built->IsBuilt())
	{
		// The frames open right now were laid out with the old fonts: they stay alive until those
		// frames are long gone.
		RetiredFontAtlases.Add(FRetiredFontAtlas{ MoveTemp(Built), MoveTemp(Contents) });
		RetiredFontAtlasCountdown = 3;
	}
	FontAtlasBuiltEvent.Broadcast();
}
