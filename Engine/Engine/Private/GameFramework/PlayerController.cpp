/*
 * Connects a local player to the world's input and console. SetPlayer links both sides and makes
 * sure an input object exists; key and axis events are then forwarded to that object, and report
 * unhandled before it exists. Each tick lets the player apply its pending Slate operations.
 */
#include "GameFramework/PlayerController.h"

#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/PlayerInput.h"
#include "HAL/IConsoleManager.h"
#include "Misc/OutputDeviceRedirector.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

DEFINE_CLASS(APlayerController, "Engine")
{
	Class.Flags(CLASS_Config).Config("Game").CastFlags(CASTCLASS_APlayerController);
	Class.Property("Player", &ThisClass::Player, CPF_Transient);
	Class.Property("PlayerInput", &ThisClass::PlayerInput, CPF_Transient);
}

APlayerController::APlayerController()
{
	PrimaryActorTick.bCanEverTick = true;
	// Keeps Tick, and with it the player's Slate operations, running while the game is paused.
	PrimaryActorTick.bTickEvenWhenPaused = true;
}

void APlayerController::InitInputSystem()
{
	// Repeated calls keep the existing input object, so its pressed keys survive a second
	// SetPlayer.
	if (!PlayerInput)
	{
		PlayerInput = NewObject<UPlayerInput>(this, UInputSettings::GetDefaultInputClass());
	}
}

bool APlayerController::InputKey(FKey Key, EInputEvent EventType, float AmountDepressed, bool bGamepad)
{
	return PlayerInput && PlayerInput->InputKey(Key, EventType, AmountDepressed, bGamepad);
}

bool APlayerController::InputAxis(FKey Key, float Delta, float DeltaTime, int32 NumSamples, bool bGamepad)
{
	return PlayerInput && PlayerInput->InputAxis(Key, Delta, DeltaTime, NumSamples, bGamepad);
}

void APlayerController::ConsoleCommand(const FString& Command)
{
	IConsoleManager::Get().ProcessUserConsoleInput(*Command, *GLog, GetWorld());
}

void APlayerController::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	if (Player)
	{
		Player->ApplySlateOperations();
	}
}

void APlayerController::SetPlayer(ULocalPlayer* InPlayer)
{
	// Null is accepted: Tick then skips the Slate step, while the input object is still created
	// below.
	Player = InPlayer;
	if (InPlayer)
	{
		InPlayer->PlayerController = this;
	}
	InitInputSystem();
}

void APlayerController::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
}
