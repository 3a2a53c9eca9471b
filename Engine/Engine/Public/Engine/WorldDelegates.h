// Process-wide events about worlds. Listeners run on the game thread.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
// The initialisation event carries UWorld's own type. World.h includes this header after UWorld,
// so either header may come first.
#include "Engine/World.h"

class ENGINE_API FWorldDelegates
{
public:
	// A world has been initialised (UWorld::InitWorld): the world, ready to be used and bound to its
	// world context (game instance, PIE instance), and the values it was initialised with. Raised
	// once per world, before it begins play and before its first tick.
	DECLARE_MULTICAST_DELEGATE_TwoParams(FWorldInitializationEvent, UWorld*, const UWorld::InitializationValues);
	static FWorldInitializationEvent OnPostWorldInitialization;

	// A world starts its tick, before any actor ticks: the world, the tick type, the delta seconds.
	DECLARE_MULTICAST_DELEGATE_ThreeParams(FWorldTickStart, UWorld*, ELevelTick, float);
	static FWorldTickStart OnWorldTickStart;

	// Every actor of a world has ticked: the world, the tick type, the delta seconds.
	DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnWorldPostActorTick, UWorld*, ELevelTick, float);
	static FOnWorldPostActorTick OnWorldPostActorTick;

	FWorldDelegates() = delete;
};
