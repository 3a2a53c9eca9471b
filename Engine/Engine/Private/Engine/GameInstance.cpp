/*
 * Runs one game: its world, reached through a world context that the engine lists, and its local
 * players. One of the two Initialize methods gets a context from GEngine and ties world, context
 * and instance together. StartGameInstance then sets the game mode, spawns the controllers still
 * lacking and begins play. Shutdown undoes this from the players back to the context, which it
 * returns to the engine.
 */
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"

#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "Misc/ConfigCacheIni.h"
#include "UObject/GCObject.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogGameInstance, Log, All);

DEFINE_CLASS(UGameInstance, "Engine")
{
	Class.Flags(CLASS_Transient);
	Class.Property("LocalPlayers", &ThisClass::LocalPlayers, CPF_Transient);
}

UGameInstance::UGameInstance() = default;

// Links both ways: the instance finds its world through the context, and the world finds its
// instance directly. World must not be null. The context's type must be set already, as
// SetCurrentWorld copies it to the world.
void UGameInstance::InitializeWorldContext(FWorldContext& Context, UWorld* World)
{
	WorldContext = &Context;
	Context.OwningGameInstance = this;
	Context.SetCurrentWorld(World);
	World->SetGameInstance(this);
}

void UGameInstance::InitializeStandalone()
{
	checkf(GEngine != nullptr, TEXT("UGameInstance::InitializeStandalone: %s needs a running engine"), *GetName());
	// A second start would overwrite WorldContext and leave the first context listed in the engine
	// with nobody to remove it.
	checkf(WorldContext == nullptr, TEXT("UGameInstance %s is already initialized"), *GetName());
	FWorldContext& Context = GEngine->CreateNewWorldContext(EWorldType::Game);
	// Initialised once it is this instance's world, so that its listeners find its context.
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, NAME_None, true);
	InitializeWorldContext(Context, World);
	World->InitWorld();
}

void UGameInstance::InitializeForPlayInEditor(int32 PIEInstanceIndex)
{
	checkf(GEngine != nullptr, TEXT("UGameInstance::InitializeForPlayInEditor: %s needs a running engine"), *GetName());
	checkf(WorldContext == nullptr, TEXT("UGameInstance %s is already initialized"), *GetName());
	// The lookup by PIE instance gives the first match, so a second context with the same number
	// could not be found.
	checkf(GEngine->GetWorldContextFromPIEInstance(PIEInstanceIndex) == nullptr, TEXT("PIE instance %d already runs"), PIEInstanceIndex);
	FWorldContext& Context = GEngine->CreateNewWorldContext(EWorldType::PIE);
	// Set before the world is initialised, so that a lookup by number already works for its
	// listeners.
	Context.PIEInstance = PIEInstanceIndex;
	// Initialised once it is this instance's world, so that its listeners find its context.
	UWorld* World = UWorld::CreateWorld(EWorldType::PIE, false, NAME_None, true);
	InitializeWorldContext(Context, World);
	World->InitWorld();
}

void UGameInstance::StartGameInstance()
{
	UWorld* World = GetWorld();
	checkf(World != nullptr, TEXT("UGameInstance::StartGameInstance: %s has no world"), *GetName());
	// The game mode comes before the controllers, and BeginPlay comes last, after every player has
	// had its turn to spawn one.
	World->SetGameMode();
	for (ULocalPlayer* Player : LocalPlayers)
	{
		// Players created with a controller of their own are left as they are.
		if (Player && !Player->PlayerController)
		{
			FString Error;
			Player->SpawnPlayActor(FString(), Error, World);
		}
	}
	World->BeginPlay();
}

void UGameInstance::Shutdown()
{
	while (LocalPlayers.Num() > 0)
	{
		RemoveLocalPlayer(LocalPlayers.Last());
	}
	if (WorldContext)
	{
		UWorld* World = WorldContext->World();
		FWorldContext* Context = WorldContext;
		// Cleared before the world is destroyed: GetWorld gives null from here on, and a second
		// Shutdown finds nothing to do. The locals carry the world and the context through the
		// remaining steps.
		WorldContext = nullptr;
		if (World)
		{
			World->DestroyWorld(false);
			World->SetGameInstance(nullptr);
		}
		if (GEngine)
		{
			// Last, since the context may not be used after the engine drops it. PreExit watches
			// for this removal to tell whether the instance owned a context.
			GEngine->RemoveWorldContext(*Context);
		}
	}
}

UWorld* UGameInstance::GetWorld() const
{
	return WorldContext ? WorldContext->World() : nullptr;
}

// Controller ids are unique within the instance: a repeated one gives null and a message in
// OutError. A player whose controller is not spawned, or fails to spawn, is still listed and
// returned.
ULocalPlayer* UGameInstance::CreateLocalPlayer(int32 ControllerId, FString& OutError, bool bSpawnPlayerController)
{
	for (ULocalPlayer* Existing : LocalPlayers)
	{
		if (Existing->GetControllerId() == ControllerId)
		{
			OutError = FString::Printf(TEXT("A local player already exists for controller %d"), ControllerId);
			return nullptr;
		}
	}
	ULocalPlayer* Player = NewObject<ULocalPlayer>(this);
	Player->SetControllerId(ControllerId);
	if (WorldContext)
	{
		// Copied once, so the viewport client must have been initialised with the context by now
		// for the player to get it.
		Player->ViewportClient = WorldContext->GameViewport;
	}
	LocalPlayers.Add(Player);
	if (bSpawnPlayerController && GetWorld())
	{
		Player->SpawnPlayActor(FString(), OutError, GetWorld());
	}
	return Player;
}

bool UGameInstance::RemoveLocalPlayer(ULocalPlayer* ExistingPlayer)
{
	// Null or another instance's player changes nothing.
	if (!ExistingPlayer || !LocalPlayers.Contains(ExistingPlayer))
	{
		return false;
	}
	if (ExistingPlayer->PlayerController)
	{
		// Destroyed while still linked to its player; then both sides let go of each other.
		ExistingPlayer->PlayerController->Destroy();
		ExistingPlayer->PlayerController->Player = nullptr;
		ExistingPlayer->PlayerController = nullptr;
	}
	LocalPlayers.RemoveSingle(ExistingPlayer);
	return true;
}

// The class comes from the engine config, with AGameModeBase when the entry is absent or empty. An
// entry that does not load as a game mode class is logged and falls back to the same default.
AGameModeBase* UGameInstance::CreateGameModeForURL(UWorld* InWorld)
{
	UClass* GameModeClass = AGameModeBase::StaticClass();
	FString ConfiguredClass;
	if (GConfig && GConfig->GetString(TEXT("/Script/EngineSettings.GameMapsSettings"), TEXT("GlobalDefaultGameMode"), ConfiguredClass, GEngineIni)
		&& !ConfiguredClass.IsEmpty())
	{
		if (UClass* Loaded = StaticLoadClass(AGameModeBase::StaticClass(), nullptr, *ConfiguredClass))
		{
			GameModeClass = Loaded;
		}
		else
		{
			UE_LOG(LogGameInstance, Warning, TEXT("Default game mode %s is not a game mode class; using GameModeBase"), *ConfiguredClass);
		}
	}
	return InWorld->SpawnActor<AGameModeBase>(GameModeClass);
}

void UGameInstance::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	UGameInstance* This = static_cast<UGameInstance*>(InThis);
	// The context is not a reflected object, so its world and viewport client are reported by
	// hand. Before initialisation and after Shutdown there is nothing to report.
	if (This->WorldContext)
	{
		UWorld* World = This->WorldContext->World();
		Collector.AddReferencedObject(World, This);
		Collector.AddReferencedObject(This->WorldContext->GameViewport, This);
	}
}
