// Process-wide events about worlds. Listeners run on the game thread.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"

class UWorld;

class ENGINE_API FWorldDelegates
{
public:
	// A world starts its tick, before any actor ticks: the world, the tick type, the delta seconds.
	DECLARE_MULTICAST_DELEGATE_ThreeParams(FWorldTickStart, UWorld*, ELevelTick, float);
	static FWorldTickStart OnWorldTickStart;

	// Every actor of a world has ticked: the world, the tick type, the delta seconds.
	DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnWorldPostActorTick, UWorld*, ELevelTick, float);
	static FOnWorldPostActorTick OnWorldPostActorTick;

	FWorldDelegates() = delete;
};
