// ATarnwickGameModeBase: the project's game mode. It adds nothing to the engine's AGameModeBase;
// it exists so that the project names its own class as its default game mode
// ("/Script/Tarnwick.TarnwickGameModeBase" in Config/DefaultEngine.ini) and can grow rules later
// without touching the configuration of maps that already use it.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameModeBase.h"
#include "UObject/UObjectGlobals.h"

/**
 * 
 */
class TARNWICK_API ATarnwickGameModeBase : public AGameModeBase
{
	DECLARE_CLASS_BODY(ATarnwickGameModeBase, AGameModeBase)

public:
	ATarnwickGameModeBase(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
	virtual ~ATarnwickGameModeBase() override;
};
