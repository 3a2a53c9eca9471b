// UWorld: the place where actors live and tick. GWorld is the world the engine works in right now.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"

class AActor;
class AGameModeBase;
class APlayerController;
class UGameInstance;
class ULocalPlayer;

class ENGINE_API UWorld : public UObject
{
	DECLARE_CLASS_BODY(UWorld, UObject)

public:
	UWorld();

	// How a world is initialised. The engine's values choose which of its parts a world gets
	// (scenes, physics, audio, navigation, ...); the stand-in's worlds have none of those parts, so
	// there is nothing to choose, and the type is here for what listeners of the initialisation
	// event are given.
	struct InitializationValues
	{
	};

	// Makes a world of the given type in the transient package and initialises it (InitWorld),
	// unless bInSkipInitWorld: whoever binds the world to its context first (a game instance, the
	// editor) initialises it after, so that listeners see it where it belongs. With
	// bInformEngineOfWorld the engine learns of it (a world context of its own).
	static UWorld* CreateWorld(EWorldType::Type InWorldType, bool bInformEngineOfWorld, FName WorldName = NAME_None,
		bool bInSkipInitWorld = false);

	// Initialises the world and raises FWorldDelegates::OnPostWorldInitialization; once per world
	// (a second call is a mistake, reported and ignored).
	void InitWorld(const InitializationValues IVS = InitializationValues());
	bool IsInitialized() const { return bIsWorldInitialized; }

	// Ends play, destroys every actor and leaves the world to the garbage collector.
	void DestroyWorld(bool bInformEngineOfWorld);

	// One frame of the world: FWorldDelegates::OnWorldTickStart, then the ticking actors' Tick
	// (LEVELTICK_All: all of them; LEVELTICK_ViewportsOnly: those that tick if viewports only;
	// LEVELTICK_PauseTick: those that tick while paused; LEVELTICK_TimeOnly: none), then
	// FWorldDelegates::OnWorldPostActorTick. GWorld is this world for the whole call.
	void Tick(ELevelTick TickType, float DeltaSeconds);

	virtual UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }

	UGameInstance* GetGameInstance() const { return OwningGameInstance; }
	void SetGameInstance(UGameInstance* NewGameInstance) { OwningGameInstance = NewGameInstance; }

	// How the world takes part in a networked game. Nothing here opens connections, so a world is
	// NM_Standalone unless whoever runs it says otherwise.
	ENetMode GetNetMode() const { return NetMode; }
	void SetNetMode(ENetMode InNetMode) { NetMode = InNetMode; }

	// Game, PIE and game preview worlds run game code; editor worlds do not.
	bool IsGameWorld() const;
	bool IsPlayInEditor() const { return WorldType == EWorldType::PIE; }

	// Makes an actor of Class in this world; it begins play at once if the world already has.
	AActor* SpawnActor(UClass* Class, FName Name = NAME_None);
	template <typename T> T* SpawnActor(UClass* Class = T::StaticClass(), FName Name = NAME_None)
	{
		return static_cast<T*>(SpawnActor(Class, Name));
	}

	// Ends the actor's play and takes it out of the world; false if it is not in this world.
	bool DestroyActor(AActor* Actor);

	const TArray<AActor*>& GetActors() const { return Actors; }

	// The first player controller of the world, and the local player it belongs to.
	APlayerController* GetFirstPlayerController() const;
	ULocalPlayer* GetFirstLocalPlayerFromController() const;

	// The game mode of a game world, spawned by SetGameMode.
	AGameModeBase* GetAuthGameMode() const { return AuthorityGameMode; }

	// Spawns the game mode of a game or PIE world from the project's configured default game mode
	// ([/Script/EngineSettings.GameMapsSettings] GlobalDefaultGameMode in the engine ini), or
	// AGameModeBase when none is configured or the class is unknown. True if there is one after.
	bool SetGameMode();

	// Starts play: every actor's BeginPlay. Happens once.
	void BeginPlay();
	bool HasBegunPlay() const { return bBegunPlay; }

	// Game time since the world began, and the delta of the current or last tick.
	float GetTimeSeconds() const { return TimeSeconds; }
	float GetDeltaSeconds() const { return DeltaTimeSeconds; }
	bool IsTickingActors() const { return bInActorTick; }

	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

	EWorldType::Type WorldType = EWorldType::None;

private:
	UGameInstance* OwningGameInstance = nullptr;
	AGameModeBase* AuthorityGameMode = nullptr;
	ENetMode NetMode = NM_Standalone;
	TArray<AActor*> Actors;
	// The actors of the tick under way; a member so a warm tick does not allocate.
	TArray<AActor*> TickingActors;
	float TimeSeconds = 0.0f;
	float DeltaTimeSeconds = 0.0f;
	bool bBegunPlay = false;
	bool bInActorTick = false;
	bool bIsWorldInitialized = false;
};

// Stands for the current world: converts to UWorld* and answers -> like one.
class ENGINE_API UWorldProxy
{
public:
	UWorldProxy() = default;

	UWorld* operator->() const
	{
		checkf(World != nullptr, TEXT("GWorld is used while no world is current"));
		return World;
	}
	UWorld& operator*() const { return *operator->(); }
	UWorldProxy& operator=(UWorld* InWorld)
	{
		World = InWorld;
		return *this;
	}
	operator UWorld*() const { return World; }
	UWorld* GetReference() const { return World; }

private:
	UWorld* World = nullptr;
};

// The world being ticked while a world ticks; otherwise the editor world in the editor and the
// game world in a game (null before the engine made one).
extern ENGINE_API UWorldProxy GWorld;

#include "Engine/WorldDelegates.h"
