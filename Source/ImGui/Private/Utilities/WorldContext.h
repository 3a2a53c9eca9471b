// Context indices: which ImGui context belongs to which engine world context.
//
// The editor has one context for all its worlds, a standalone game one, and every Play-In-Editor
// instance one of its own, named by its instance number. These small rules turn a world, a game
// instance or a world context into that index.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"

class UGameInstance;
class UWorld;
struct FWorldContext;

namespace Utilities
{
	// No context: the world or world context cannot be resolved.
	static constexpr int32 INVALID_CONTEXT_INDEX = -10;
	static constexpr int32 EDITOR_CONTEXT_INDEX = -1;
	static constexpr int32 GAME_CONTEXT_INDEX = -2;

	// The world context of the world's game instance; null without a world, a game instance or
	// the instance's world context.
	const FWorldContext* FindWorldContext(const UWorld* World);
	const FWorldContext* FindWorldContext(const UGameInstance* GameInstance);

	// By the world context's type: PIE gives its instance, Game and Editor their contexts, any
	// other type none.
	int32 ContextIndexFromWorldContext(const FWorldContext& WorldContext);

	// The index of the world's game-instance world context; the world's own type is not looked at,
	// so an editor world (which has no game instance) gives INVALID_CONTEXT_INDEX.
	int32 ContextIndexFromWorldGameInstance(const UWorld* World);

	// Every editor world maps to the editor context; other worlds go by their game instance.
	int32 ContextIndexFromWorld(const UWorld* World);

	// The first world context whose current world runs in the net mode, or null. Needs GEngine.
	const FWorldContext* FindWorldContextByNetMode(ENetMode NetMode);
}
