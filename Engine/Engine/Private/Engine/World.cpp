/*
 * Keeps a world's list of actors and drives their lives: spawning, beginning play, ticking and
 * destruction. CreateWorld makes the object and, unless told to skip it, runs InitWorld, which
 * announces the world once. BeginPlay then starts the actors already present, while SpawnActor
 * starts later ones itself. Tick and BeginPlay both walk a copy of the actor list, TickingActors,
 * because actor code may change the list while it runs.
 */
#include "Engine/World.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/Actor.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "UObject/GCObject.h"
#include "UObject/Package.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"
#include "Templates/Casts.h"

DEFINE_LOG_CATEGORY_STATIC(LogWorld, Log, All);

UWorldProxy GWorld;

DEFINE_CLASS(UWorld, "Engine")
{
	Class.Flags(CLASS_Transient).CastFlags(CASTCLASS_UWorld);
	Class.Property("OwningGameInstance", &ThisClass::OwningGameInstance, CPF_Transient);
	Class.Property("AuthorityGameMode", &ThisClass::AuthorityGameMode, CPF_Transient);
	Class.Property("Actors", &ThisClass::Actors, CPF_Transient);
}

UWorld::UWorld() = default;

UWorld* UWorld::CreateWorld(EWorldType::Type InWorldType, bool bInformEngineOfWorld, FName WorldName, bool bInSkipInitWorld)
{
	UWorld* World = NewObject<UWorld>(GetTransientPackage(), UWorld::StaticClass(), WorldName);
	World->WorldType = InWorldType;
	if (bInformEngineOfWorld && GEngine)
	{
		// The context points at the world before InitWorld broadcasts, so listeners can already
		// find it through the engine.
		FWorldContext& Context = GEngine->CreateNewWorldContext(InWorldType);
		Context.SetCurrentWorld(World);
	}
	UE_LOG(LogWorld, Log, TEXT("Created world %s of type %d"), *World->GetName(), int32(InWorldType));
	if (!bInSkipInitWorld)
	{
		World->InitWorld();
	}
	return World;
}

void UWorld::InitWorld(const InitializationValues IVS)
{
	if (bIsWorldInitialized)
	{
		UE_LOG(LogWorld, Warning, TEXT("World %s is initialised already; InitWorld is ignored"), *GetName());
		return;
	}
	// Set before the broadcast, so a listener that calls InitWorld again gets the warning instead
	// of a second announcement.
	bIsWorldInitialized = true;
	FWorldDelegates::OnPostWorldInitialization.Broadcast(this, IVS);
}

void UWorld::DestroyWorld(bool bInformEngineOfWorld)
{
	// Actors may destroy others in their EndPlay; take them from the back.
	while (Actors.Num() > 0)
	{
		DestroyActor(Actors.Last());
	}
	AuthorityGameMode = nullptr;
	if (bInformEngineOfWorld && GEngine)
	{
		GEngine->DestroyWorldContext(this);
	}
	if (GWorld.GetReference() == this)
	{
		// Moves the global off this world before it is marked for kill; without an engine it
		// becomes null.
		GWorld = GEngine ? GEngine->GetDefaultWorld() : nullptr;
	}
	WorldType = EWorldType::Inactive;
	MarkPendingKill();
}

bool UWorld::IsGameWorld() const
{
	return WorldType == EWorldType::Game || WorldType == EWorldType::PIE || WorldType == EWorldType::GamePreview;
}

namespace
{
	// Decides by tick type alone; LEVELTICK_TimeOnly falls to the default, though Tick skips its
	// actor loop for it anyway.
	bool ShouldActorTick(const AActor& Actor, ELevelTick TickType)
	{
		switch (TickType)
		{
		case LEVELTICK_All:
			return true;
		case LEVELTICK_ViewportsOnly:
			return Actor.ShouldTickIfViewportsOnly();
		case LEVELTICK_PauseTick:
			return Actor.PrimaryActorTick.bTickEvenWhenPaused;
		default:
			return false;
		}
	}
}

void UWorld::Tick(ELevelTick TickType, float DeltaSeconds)
{
	// Actor code reads the current world through GWorld, so the former value is put back at the
	// end, which also lets one world tick inside another.
	UWorld* const PreviousWorld = GWorld;
	GWorld = this;

	DeltaTimeSeconds = DeltaSeconds;
	if (TickType != LEVELTICK_PauseTick)
	{
		// A paused tick leaves the clock alone: at 10.0 with a delta of 0.5, LEVELTICK_PauseTick
		// keeps 10.0 and the other types give 10.5. DeltaTimeSeconds becomes 0.5 either way.
		TimeSeconds += DeltaSeconds;
	}

	FWorldDelegates::OnWorldTickStart.Broadcast(this, TickType, DeltaSeconds);

	if (TickType != LEVELTICK_TimeOnly)
	{
		// Actors spawned during the tick wait for the next one; destroyed ones are skipped.
		TickingActors.Reset();
		TickingActors.Append(Actors);
		bInActorTick = true;
		for (AActor* Actor : TickingActors)
		{
			if (Actor && !Actor->IsActorBeingDestroyed() && Actor->IsActorTickEnabled()
				&& ShouldActorTick(*Actor, TickType))
			{
				Actor->Tick(DeltaSeconds);
			}
		}
		bInActorTick = false;
		TickingActors.Reset();
	}

	FWorldDelegates::OnWorldPostActorTick.Broadcast(this, TickType, DeltaSeconds);

	GWorld = PreviousWorld;
}

AActor* UWorld::SpawnActor(UClass* Class, FName Name)
{
	checkf(Class != nullptr && Class->IsChildOf(AActor::StaticClass()), TEXT("UWorld::SpawnActor: %s is not an actor class"),
		Class ? *Class->GetName() : TEXT("(null)"));
	AActor* Actor = NewObject<AActor>(this, Class, Name);
	Actors.Add(Actor);
	if (bBegunPlay)
	{
		// Set before the call, so an actor that destroys itself in BeginPlay still gets its
		// EndPlay.
		Actor->bActorHasBegunPlay = true;
		Actor->BeginPlay();
	}
	return Actor;
}

bool UWorld::DestroyActor(AActor* Actor)
{
	// Null, an actor already on its way out and one that is not in this world's list are all
	// refused.
	if (!Actor || Actor->bActorIsBeingDestroyed || !Actors.Contains(Actor))
	{
		return false;
	}
	// Marked before EndPlay, so a nested call for the same actor returns false instead of ending
	// it twice.
	Actor->bActorIsBeingDestroyed = true;
	if (Actor->bActorHasBegunPlay)
	{
		Actor->EndPlay();
		Actor->bActorHasBegunPlay = false;
	}
	Actors.RemoveSingle(Actor);
	if (AuthorityGameMode == Actor)
	{
		AuthorityGameMode = nullptr;
	}
	Actor->MarkPendingKill();
	return true;
}

APlayerController* UWorld::GetFirstPlayerController() const
{
	for (AActor* Actor : Actors)
	{
		if (APlayerController* Controller = Cast<APlayerController>(Actor))
		{
			return Controller;
		}
	}
	return nullptr;
}

ULocalPlayer* UWorld::GetFirstLocalPlayerFromController() const
{
	for (AActor* Actor : Actors)
	{
		APlayerController* Controller = Cast<APlayerController>(Actor);
		if (Controller && Controller->GetLocalPlayer())
		{
			return Controller->GetLocalPlayer();
		}
	}
	return nullptr;
}

bool UWorld::SetGameMode()
{
	// An existing game mode is kept, and outside game worlds none is created; the game instance
	// chooses first, with a plain AGameModeBase as fallback.
	if (!AuthorityGameMode && IsGameWorld())
	{
		AuthorityGameMode = OwningGameInstance ? OwningGameInstance->CreateGameModeForURL(this) : nullptr;
		if (!AuthorityGameMode)
		{
			AuthorityGameMode = SpawnActor<AGameModeBase>();
		}
	}
	return AuthorityGameMode != nullptr;
}

void UWorld::BeginPlay()
{
	if (bBegunPlay)
	{
		return;
	}
	// Set before the loop: actors spawned by another's BeginPlay are not in the copy, so
	// SpawnActor must start them.
	bBegunPlay = true;
	TickingActors.Reset();
	TickingActors.Append(Actors);
	for (AActor* Actor : TickingActors)
	{
		if (Actor && !Actor->bActorIsBeingDestroyed && !Actor->bActorHasBegunPlay)
		{
			Actor->bActorHasBegunPlay = true;
			Actor->BeginPlay();
		}
	}
	TickingActors.Reset();
}

void UWorld::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	UWorld* This = static_cast<UWorld*>(InThis);
	// TickingActors is not among the reflected properties, so the collector learns of its actors
	// here.
	Collector.AddReferencedObjects(This->TickingActors, This);
}
