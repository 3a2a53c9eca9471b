// UGameEngine: the engine of a standalone game. It runs one world context of type Game with its
// game instance, local player and game viewport.
#pragma once

#include "CoreMinimal.h"
#include "Engine/Engine.h"

class UGameInstance;

class ENGINE_API UGameEngine : public UEngine
{
	DECLARE_CLASS_BODY(UGameEngine, UEngine)

public:
	UGameEngine();

	// Makes the game instance with its Game world context and world, the game viewport (in a
	// window when Slate runs), the first local player with its player controller, and begins play.
	virtual void Init() override;
	virtual void PreExit() override;

	UGameInstance* GameInstance = nullptr;
};
