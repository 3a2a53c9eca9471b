// Types shared by the game framework's classes.
#pragma once

#include "CoreTypes.h"

// What a world is for; a world context has the same type as its world.
namespace EWorldType
{
	enum Type
	{
		// Not set up yet, or torn down.
		None,
		// The world of a standalone game.
		Game,
		// The world the editor edits.
		Editor,
		// A Play-In-Editor world.
		PIE,
		// A preview world of an editor tool.
		EditorPreview,
		// A preview world of a game.
		GamePreview,
		// A world used for remote procedure calls of a game.
		GameRPC,
		// A world that was loaded but is not in use.
		Inactive,
	};
}
