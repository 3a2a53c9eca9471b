// AGameModeBase: the rules of a game world. One is spawned in every game and PIE world, of the
// class the project configures as its default game mode.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"

class APlayerController;

class ENGINE_API AGameModeBase : public AActor
{
	DECLARE_CLASS_BODY(AGameModeBase, AActor)

public:
	AGameModeBase();

	// Spawns the player controller of a new local player.
	virtual APlayerController* SpawnPlayerController();

	// The class of the player controllers this game mode spawns.
	TSubclassOf<APlayerController> PlayerControllerClass;
};
