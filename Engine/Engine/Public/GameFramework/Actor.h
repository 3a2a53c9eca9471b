// AActor: an object placed in a world, with a life from BeginPlay to EndPlay and an optional tick.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

class UWorld;

// How an actor ticks.
struct FActorTickFunction
{
	// Whether the actor ticks at all; subclasses that tick set it in their constructor.
	bool bCanEverTick = false;
	// Whether the tick runs while the world is paused.
	bool bTickEvenWhenPaused = false;
	// Switched by SetActorTickEnabled.
	bool bTickEnabled = true;
};

class ENGINE_API AActor : public UObject
{
	DECLARE_CLASS_BODY(AActor, UObject)

public:
	AActor();

	// The world the actor was spawned in (its outer).
	virtual UWorld* GetWorld() const override;

	// Play begins: for actors of a world that has begun play, right after spawning.
	virtual void BeginPlay();
	// Play ends: the actor is destroyed or its world goes away.
	virtual void EndPlay();
	// Every world tick while the actor ticks (PrimaryActorTick).
	virtual void Tick(float DeltaSeconds);
	// Whether the actor ticks in a world that ticks for its viewports only (the editor's world):
	// most actors wait for play, editor helpers that animate in the level viewport say yes.
	virtual bool ShouldTickIfViewportsOnly() const { return false; }

	// Takes the actor out of its world; true if it was in one.
	bool Destroy();

	bool HasActorBegunPlay() const { return bActorHasBegunPlay; }
	bool IsActorBeingDestroyed() const { return bActorIsBeingDestroyed; }
	void SetActorTickEnabled(bool bEnabled) { PrimaryActorTick.bTickEnabled = bEnabled; }
	bool IsActorTickEnabled() const { return PrimaryActorTick.bCanEverTick && PrimaryActorTick.bTickEnabled; }

	FActorTickFunction PrimaryActorTick;

private:
	friend class UWorld;
	bool bActorHasBegunPlay = false;
	bool bActorIsBeingDestroyed = false;
};
