// UEngine: the object that runs the worlds. Every world the engine runs belongs to a world
// context: the editor world, each Play-In-Editor instance, or the world of a standalone game.
#pragma once

#include "CoreMinimal.h"
#include "Containers/IndirectArray.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "Engine/EngineTypes.h"

class UGameInstance;
class UGameUserSettings;
class UGameViewportClient;
class UWorld;

// One world the engine runs and what belongs to it.
struct ENGINE_API FWorldContext
{
	FWorldContext() = default;

	// The context's current world (null before the world is made and after it is gone).
	UWorld* World() const { return ThisCurrentWorld; }
	void SetCurrentWorld(UWorld* World);

	EWorldType::Type WorldType = EWorldType::None;
	// Names the context among the engine's contexts ("Context_<N>").
	FName ContextHandle;
	// The game instance that owns this context (game and PIE contexts).
	UGameInstance* OwningGameInstance = nullptr;
	// The viewport that shows the context's world (game and PIE contexts).
	UGameViewportClient* GameViewport = nullptr;
	// The Play-In-Editor instance number, from 0; INDEX_NONE for other contexts.
	int32 PIEInstance = INDEX_NONE;

private:
	UWorld* ThisCurrentWorld = nullptr;
};

class ENGINE_API UEngine : public UObject
{
	DECLARE_CLASS_BODY(UEngine, UObject)

public:
	UEngine();

	// Starts the engine: it becomes GEngine. Subclasses make their worlds here.
	virtual void Init();
	// Tears down every world context; GEngine is cleared if it is this engine.
	virtual void PreExit();

	// One engine frame of the worlds: each context's world ticks in context order (so the editor
	// world before the PIE worlds), with GWorld that world while it ticks and back afterwards.
	virtual void Tick(float DeltaSeconds, bool bIdleMode);

	// The editor runs (GIsEditor).
	bool IsEditor() const;

	// The cap on frames a second (the console variable t.MaxFPS); 0 or less: no cap. The engine's
	// loop waits out what is left of a frame that came in under the cap's time.
	float GetMaxFPS() const;
	void SetMaxFPS(float MaxFPS);

	// Contexts in the order they were made.
	const TIndirectArray<FWorldContext>& GetWorldContexts() const { return WorldList; }

	// A new context of the type, at the end of the list.
	FWorldContext& CreateNewWorldContext(EWorldType::Type WorldType);
	// Removes the context of the world (if any) and makes its world current nowhere.
	void DestroyWorldContext(UWorld* InWorld);
	// Removes this context (a reference into GetWorldContexts); the world is left alone. The engine's
	// GameViewport is cleared when it was the context's.
	void RemoveWorldContext(const FWorldContext& Context);

	FWorldContext* GetWorldContextFromWorld(const UWorld* InWorld);
	FWorldContext* GetWorldContextFromGameViewport(const UGameViewportClient* InViewport);
	FWorldContext* GetWorldContextFromHandle(FName WorldContextHandle);
	// The PIE context of the instance number; null when that instance does not run.
	FWorldContext* GetWorldContextFromPIEInstance(int32 PIEInstance);
	const FWorldContext* GetWorldContextFromPIEInstance(int32 PIEInstance) const;
	FWorldContext& GetWorldContextFromWorldChecked(const UWorld* InWorld);

	// The game viewport of the PIE context that follows the one of CurrentViewport, wrapping
	// around; null when no PIE context has a viewport (as in a game or an editor without PIE).
	virtual UGameViewportClient* GetNextPIEViewport(UGameViewportClient* CurrentViewport);

	// The world GWorld returns to between world ticks: the editor world if there is one, else the
	// first game or PIE world.
	UWorld* GetDefaultWorld() const;

	// The settings of the game's window and display, made and loaded on first use.
	UGameUserSettings* GetGameUserSettings();
	const UGameUserSettings* GetGameUserSettings() const;

	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

	// The viewport of the game, or of the PIE instance that was last made or focused.
	UGameViewportClient* GameViewport = nullptr;

protected:
	TIndirectArray<FWorldContext> WorldList;
	int32 NextWorldContextHandle = 0;
	UGameUserSettings* GameUserSettings = nullptr;
};

// The running engine; null before Init and after PreExit.
extern ENGINE_API UEngine* GEngine;
