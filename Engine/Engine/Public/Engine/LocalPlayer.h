// ULocalPlayer: a player on this machine (keyboard and mouse, or a gamepad), with the Slate
// operations its game code asked for.
#pragma once

#include "CoreMinimal.h"
#include "Input/Reply.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

class APlayerController;
class UGameInstance;
class UGameViewportClient;
class UWorld;

class ENGINE_API ULocalPlayer : public UObject
{
	DECLARE_CLASS_BODY(ULocalPlayer, UObject)

public:
	ULocalPlayer();

	// Spawns the player's controller in InWorld; false (with OutError) without a world.
	bool SpawnPlayActor(const FString& URL, FString& OutError, UWorld* InWorld);

	// The Slate operations the game wants done for this player (capture the mouse, focus a
	// widget...). The engine applies them after input processing and the player's tick through
	// FSlateApplication::ProcessReply, then clears them.
	FReply& GetSlateOperations() { return SlateOperations; }
	const FReply& GetSlateOperations() const { return SlateOperations; }
	// Applies and clears the pending operations; nothing happens when there are none or Slate
	// does not run.
	void ApplySlateOperations();

	int32 GetControllerId() const { return ControllerId; }
	void SetControllerId(int32 NewControllerId) { ControllerId = NewControllerId; }
	UGameInstance* GetGameInstance() const;
	virtual UWorld* GetWorld() const override;

	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

	APlayerController* PlayerController = nullptr;
	UGameViewportClient* ViewportClient = nullptr;

private:
	FReply SlateOperations = FReply::Unhandled();
	int32 ControllerId = 0;
};
