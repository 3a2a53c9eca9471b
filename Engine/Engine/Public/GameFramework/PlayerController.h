// APlayerController: the actor through which a local player's input reaches the game.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "GameFramework/Actor.h"
#include "InputCoreTypes.h"

class ULocalPlayer;
class UPlayerInput;

class ENGINE_API APlayerController : public AActor
{
	DECLARE_CLASS_BODY(APlayerController, AActor)

public:
	APlayerController();

	// Makes the player input (from the input settings' default input class) if there is none.
	virtual void InitInputSystem();

	// A key event for this player: goes to the player input.
	virtual bool InputKey(FKey Key, EInputEvent EventType, float AmountDepressed, bool bGamepad);
	virtual bool InputAxis(FKey Key, float Delta, float DeltaTime, int32 NumSamples, bool bGamepad);

	// Runs a console command as this player typed it.
	virtual void ConsoleCommand(const FString& Command);

	// The player's tick applies the Slate operations its local player asked for.
	virtual void Tick(float DeltaSeconds) override;

	// Binds the controller to its local player and makes the input system.
	void SetPlayer(ULocalPlayer* InPlayer);
	ULocalPlayer* GetLocalPlayer() const { return Player; }

	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

	// Whether the game shows the mouse cursor over its viewport; hidden by default, so a click
	// into the game keeps the mouse captured after the button is released.
	virtual bool ShouldShowMouseCursor() const { return bShowMouseCursor; }

	ULocalPlayer* Player = nullptr;
	UPlayerInput* PlayerInput = nullptr;
	bool bShowMouseCursor = false;
};
