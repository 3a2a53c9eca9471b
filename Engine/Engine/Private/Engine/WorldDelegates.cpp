/*
 * Defines the static events that UWorld broadcasts on initialisation and around each tick.
 */
#include "Engine/WorldDelegates.h"

FWorldDelegates::FWorldTickStart FWorldDelegates::OnWorldTickStart;
FWorldDelegates::FOnWorldPostActorTick FWorldDelegates::OnWorldPostActorTick;
FWorldDelegates::FWorldInitializationEvent FWorldDelegates::OnPostWorldInitialization;
