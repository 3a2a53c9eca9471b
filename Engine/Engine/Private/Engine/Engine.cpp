/*
 * Keeps the list of world contexts, each tying a world to its game instance and viewport, and
 * ticks those worlds frame by frame. Init publishes the engine in GEngine; contexts are then added
 * by CreateNewWorldContext, filled in by their owners and ticked in list order. The lookups walk
 * the same list and give the first match. PreExit shuts the game instances down, and these give
 * their contexts back through RemoveWorldContext, so GEngine has to stay set until the list is
 * empty.
 */
#include "Engine/Engine.h"

#include "CoreGlobals.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "GameFramework/GameUserSettings.h"
#include "HAL/IConsoleManager.h"
#include "UObject/GCObject.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogEngine, Log, All);

UEngine* GEngine = nullptr;

namespace
{
	TAutoConsoleVariable<float> CVarMaxFPS(TEXT("t.MaxFPS"), 0.0f,
		TEXT("The most frames a second the engine runs; 0 or less runs them as fast as they come."));
}

DEFINE_CLASS(UEngine, "Engine")
{
	Class.Flags(CLASS_Transient | CLASS_Config).Config("Engine");
	Class.Property("GameViewport", &ThisClass::GameViewport, CPF_Transient);
	Class.Property("GameUserSettings", &ThisClass::GameUserSettings, CPF_Transient);
}

// The world takes over the type of its context, so WorldType has to be set before this call. Null
// leaves the context without a world.
void FWorldContext::SetCurrentWorld(UWorld* World)
{
	ThisCurrentWorld = World;
	if (World)
	{
		World->WorldType = WorldType;
	}
}

UEngine::UEngine() = default;

float UEngine::GetMaxFPS() const
{
	return CVarMaxFPS.GetValueOnGameThread();
}

void UEngine::SetMaxFPS(float MaxFPS)
{
	if (IConsoleVariable* Variable = CVarMaxFPS.AsVariable())
	{
		Variable->Set(MaxFPS);
	}
}

void UEngine::Init()
{
	checkf(GEngine == nullptr || GEngine == this, TEXT("UEngine::Init: engine %s starts while %s runs"), *GetName(), *GEngine->GetName());
	GEngine = this;
	// The root set keeps the engine from being garbage collected until PreExit takes it out again.
	AddToRoot();
	UE_LOG(LogEngine, Log, TEXT("Engine %s initialized (%s)"), *GetName(), IsEditor() ? TEXT("editor") : TEXT("game"));
}

void UEngine::PreExit()
{
	while (WorldList.Num() > 0)
	{
		FWorldContext& Context = WorldList[WorldList.Num() - 1];
		if (UGameInstance* GameInstance = Context.OwningGameInstance)
		{
			// Removes the context too, unless the instance never took it over: then it is released
			// here like a context without an owner, so that shutdown always ends.
			const int32 NumBefore = WorldList.Num();
			// Context may be gone once this returns, so it is touched again just when the
			// unchanged count shows that it is still listed.
			GameInstance->Shutdown();
			if (WorldList.Num() == NumBefore)
			{
				Context.OwningGameInstance = nullptr;
			}
			continue;
		}
		if (UWorld* World = Context.World())
		{
			World->DestroyWorld(false);
		}
		WorldList.RemoveAt(WorldList.Num() - 1);
	}
	GameViewport = nullptr;
	GWorld = nullptr;
	if (GEngine == this)
	{
		GEngine = nullptr;
	}
	RemoveFromRoot();
}

void UEngine::Tick(float DeltaSeconds, bool bIdleMode)
{
	// Num is read again at each pass, so a world whose tick adds or removes contexts cannot push
	// the index past the end.
	for (int32 Index = 0; Index < WorldList.Num(); ++Index)
	{
		UWorld* World = WorldList[Index].World();
		if (World)
		{
			// The editor's world is not playing: it ticks for its viewports, so its tick events fire
			// but only the actors that ask to tick in the editor's viewports do.
			const ELevelTick TickType = WorldList[Index].WorldType == EWorldType::Editor ? LEVELTICK_ViewportsOnly : LEVELTICK_All;
			World->Tick(TickType, DeltaSeconds);
		}
	}
	// Done after the loop, so that code running between ticks finds the default world here,
	// whichever world ticked last.
	GWorld = GetDefaultWorld();
}

bool UEngine::IsEditor() const
{
	return GIsEditor;
}

FWorldContext& UEngine::CreateNewWorldContext(EWorldType::Type WorldType)
{
	// Each context is allocated by itself and the list is given its pointer, so the address that
	// game instances and viewport clients keep stays good while the list grows. The counter makes
	// the handles differ: at 3 it gives Context_3 and moves on to 4.
	FWorldContext* Context = new FWorldContext();
	Context->WorldType = WorldType;
	Context->ContextHandle = FName(*FString::Printf(TEXT("Context_%d"), NextWorldContextHandle++));
	WorldList.Add(Context);
	return *Context;
}

void UEngine::DestroyWorldContext(UWorld* InWorld)
{
	// Null is sorted out first, because the lookup would match it with the first context that has
	// no world yet.
	if (FWorldContext* Context = InWorld ? GetWorldContextFromWorld(InWorld) : nullptr)
	{
		RemoveWorldContext(*Context);
	}
}

void UEngine::RemoveWorldContext(const FWorldContext& Context)
{
	for (int32 Index = 0; Index < WorldList.Num(); ++Index)
	{
		// Compared by address, as two contexts may hold equal values. The world itself is not
		// destroyed here; that is up to the caller.
		if (&WorldList[Index] == &Context)
		{
			if (GameViewport && GameViewport == Context.GameViewport)
			{
				GameViewport = nullptr;
			}
			WorldList.RemoveAt(Index);
			// The reference passed in may be dead after the removal, so nothing may read it from
			// here on.
			return;
		}
	}
}

FWorldContext* UEngine::GetWorldContextFromWorld(const UWorld* InWorld)
{
	for (FWorldContext& Context : WorldList)
	{
		if (Context.World() == InWorld)
		{
			return &Context;
		}
	}
	return nullptr;
}

// A null viewport finds the first context that has none.
FWorldContext* UEngine::GetWorldContextFromGameViewport(const UGameViewportClient* InViewport)
{
	for (FWorldContext& Context : WorldList)
	{
		if (Context.GameViewport == InViewport)
		{
			return &Context;
		}
	}
	return nullptr;
}

FWorldContext* UEngine::GetWorldContextFromHandle(FName WorldContextHandle)
{
	for (FWorldContext& Context : WorldList)
	{
		if (Context.ContextHandle == WorldContextHandle)
		{
			return &Context;
		}
	}
	return nullptr;
}

FWorldContext* UEngine::GetWorldContextFromPIEInstance(int32 PIEInstance)
{
	for (FWorldContext& Context : WorldList)
	{
		if (Context.WorldType == EWorldType::PIE && Context.PIEInstance == PIEInstance)
		{
			return &Context;
		}
	}
	return nullptr;
}

const FWorldContext* UEngine::GetWorldContextFromPIEInstance(int32 PIEInstance) const
{
	return const_cast<UEngine*>(this)->GetWorldContextFromPIEInstance(PIEInstance);
}

FWorldContext& UEngine::GetWorldContextFromWorldChecked(const UWorld* InWorld)
{
	FWorldContext* Context = GetWorldContextFromWorld(InWorld);
	checkf(Context != nullptr, TEXT("No world context for world %s"), InWorld ? *InWorld->GetName() : TEXT("(null)"));
	return *Context;
}

UGameViewportClient* UEngine::GetNextPIEViewport(UGameViewportClient* CurrentViewport)
{
	int32 CurrentIndex = INDEX_NONE;
	for (int32 Index = 0; Index < WorldList.Num(); ++Index)
	{
		if (WorldList[Index].WorldType == EWorldType::PIE && WorldList[Index].GameViewport == CurrentViewport)
		{
			CurrentIndex = Index;
			break;
		}
	}
	// Look after the current one first, then wrap around to it.
	const int32 Count = WorldList.Num();
	for (int32 Step = 1; Step <= Count; ++Step)
	{
		// With 3 contexts and the current one at 2, the steps visit 0, 1 and 2, so a lone PIE
		// viewport gives itself. When the current one is not found, INDEX_NONE (-1) makes the
		// first step land on 0. An empty list skips the loop, and with it the division by zero.
		const FWorldContext& Context = WorldList[(CurrentIndex + Step + Count) % Count];
		if (Context.WorldType == EWorldType::PIE && Context.GameViewport)
		{
			return Context.GameViewport;
		}
	}
	return nullptr;
}

// An editor world wins over a game or PIE world wherever it stands in the list; contexts of other
// types are passed over.
UWorld* UEngine::GetDefaultWorld() const
{
	for (const FWorldContext& Context : WorldList)
	{
		if (Context.WorldType == EWorldType::Editor && Context.World())
		{
			return Context.World();
		}
	}
	for (const FWorldContext& Context : WorldList)
	{
		if ((Context.WorldType == EWorldType::Game || Context.WorldType == EWorldType::PIE) && Context.World())
		{
			return Context.World();
		}
	}
	return nullptr;
}

UGameUserSettings* UEngine::GetGameUserSettings()
{
	// Made at the first request, with the engine as outer; later calls give the same object.
	if (!GameUserSettings)
	{
		GameUserSettings = NewObject<UGameUserSettings>(this);
	}
	return GameUserSettings;
}

const UGameUserSettings* UEngine::GetGameUserSettings() const
{
	// The cast is needed because even a const caller may be the one that creates the settings.
	return const_cast<UEngine*>(this)->GetGameUserSettings();
}

void UEngine::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	UEngine* This = static_cast<UEngine*>(InThis);
	// Contexts are not reflected objects, so the collector learns of the pointers inside them
	// here.
	for (FWorldContext& Context : This->WorldList)
	{
		UWorld* World = Context.World();
		Collector.AddReferencedObject(World, This);
		Collector.AddReferencedObject(Context.OwningGameInstance, This);
		Collector.AddReferencedObject(Context.GameViewport, This);
	}
}
