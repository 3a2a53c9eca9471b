// UGameInstance: one running game (a standalone game or one Play-In-Editor instance): its world
// context and its local players.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

struct FWorldContext;
class AGameModeBase;
class ULocalPlayer;
class UWorld;

class ENGINE_API UGameInstance : public UObject
{
	DECLARE_CLASS_BODY(UGameInstance, UObject)

public:
	UGameInstance();

	// A standalone game: a world context of type Game in GEngine and its Game world.
	void InitializeStandalone();
	// A Play-In-Editor instance: a PIE world context in GEngine numbered PIEInstanceIndex, and its
	// PIE world.
	void InitializeForPlayInEditor(int32 PIEInstanceIndex);

	// Spawns the world's game mode and begins play.
	void StartGameInstance();

	// Removes the local players, destroys the world and the world context.
	virtual void Shutdown();

	FWorldContext* GetWorldContext() const { return WorldContext; }
	virtual UWorld* GetWorld() const override;

	// A new local player for ControllerId; with bSpawnPlayerController and a world, its player
	// controller is spawned at once. Null (with OutError) if the id is taken.
	ULocalPlayer* CreateLocalPlayer(int32 ControllerId, FString& OutError, bool bSpawnPlayerController);
	bool RemoveLocalPlayer(ULocalPlayer* ExistingPlayer);
	const TArray<ULocalPlayer*>& GetLocalPlayers() const { return LocalPlayers; }
	ULocalPlayer* GetFirstGamePlayer() const { return LocalPlayers.Num() > 0 ? LocalPlayers[0] : nullptr; }
	int32 GetNumLocalPlayers() const { return LocalPlayers.Num(); }

	// The game mode class for a world of this game: the configured default game mode.
	AGameModeBase* CreateGameModeForURL(UWorld* InWorld);

	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

private:
	void InitializeWorldContext(FWorldContext& Context, UWorld* World);

	FWorldContext* WorldContext = nullptr;
	TArray<ULocalPlayer*> LocalPlayers;
};
