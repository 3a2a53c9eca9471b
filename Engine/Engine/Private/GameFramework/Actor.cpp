/*
 * Gives actors empty lifecycle hooks for subclasses to override, and finds the owning world
 * through the outer chain, which Destroy relies on.
 */
#include "GameFramework/Actor.h"

#include "Engine/World.h"
#include "UObject/Reflection.h"

DEFINE_CLASS(AActor, "Engine")
{
	Class.CastFlags(CASTCLASS_AActor);
}

AActor::AActor() = default;

UWorld* AActor::GetWorld() const
{
	return GetTypedOuter<UWorld>();
}

void AActor::BeginPlay()
{
}

void AActor::EndPlay()
{
}

void AActor::Tick(float DeltaSeconds)
{
}

bool AActor::Destroy()
{
	UWorld* World = GetWorld();
	// An actor with no world among its outers is not destroyed, and the caller gets false.
	return World && World->DestroyActor(this);
}
