/*
 * Resolves worlds and game instances to the engine's world contexts, and those to ImGui context
 * indices. The lookup goes from world to game instance to world context; a null on the way comes
 * out as null, which the index lookup turns into INVALID_CONTEXT_INDEX.
 */
#include "Utilities/WorldContext.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"

namespace Utilities
{
	const FWorldContext* FindWorldContext(const UGameInstance* GameInstance)
	{
		return GameInstance ? GameInstance->GetWorldContext() : nullptr;
	}

	const FWorldContext* FindWorldContext(const UWorld* World)
	{
		return World ? FindWorldContext(World->GetGameInstance()) : nullptr;
	}

	int32 ContextIndexFromWorldContext(const FWorldContext& WorldContext)
	{
		switch (WorldContext.WorldType)
		{
		case EWorldType::PIE:
			// Instance 0 gives 0 and instance 1 gives 1; the other contexts have negative indices,
			// so these numbers cannot collide with them.
			return WorldContext.PIEInstance;
		case EWorldType::Game:
			return GAME_CONTEXT_INDEX;
		case EWorldType::Editor:
			return EDITOR_CONTEXT_INDEX;
		default:
			return INVALID_CONTEXT_INDEX;
		}
	}

	int32 ContextIndexFromWorldGameInstance(const UWorld* World)
	{
		const FWorldContext* WorldContext = FindWorldContext(World);
		return WorldContext ? ContextIndexFromWorldContext(*WorldContext) : INVALID_CONTEXT_INDEX;
	}

	int32 ContextIndexFromWorld(const UWorld* World)
	{
		checkf(World, TEXT("A valid world is required to find its context index."));
		return World->WorldType == EWorldType::Editor ? EDITOR_CONTEXT_INDEX : ContextIndexFromWorldGameInstance(World);
	}

	const FWorldContext* FindWorldContextByNetMode(ENetMode NetMode)
	{
		checkf(GEngine, TEXT("GEngine required to get list of worlds."));
		for (const FWorldContext& WorldContext : GEngine->GetWorldContexts())
		{
			const UWorld* World = WorldContext.World();
			if (World && World->GetNetMode() == NetMode)
			{
				// This points at the engine's own entry, not at a copy.
				return &WorldContext;
			}
		}
		return nullptr;
	}
}
