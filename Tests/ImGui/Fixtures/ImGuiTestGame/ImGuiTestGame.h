// ImGuiTestGame: a game module of the tests that uses the ImGui plugin the way any other module of
// a game does, through the plugin's exported interface only. At start-up it finds the plugin by
// name, registers a texture of its own with it and binds a function to the multi-context debug
// delegate; that function draws a window with Dear ImGui in every context, with the texture in it.
// When the plugin's library is reloaded, the module registers its texture with the new copy.
//
// The whole-system tests load it into the host by name (libImGuiTestGame.so, listed in the test
// project's descriptor) and read back, through the virtual functions below, what each context's
// last draw saw.
#pragma once

#include "CoreMinimal.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Math/Vector2D.h"
#include "Modules/ModuleInterface.h"

// What one draw of the window saw in one context.
struct FImGuiTestGameDraw
{
	// The context's name, as its ini file is named: "Editor", "PIEContext0", ...
	FString ContextName;
	// GFrameNumber of the draw.
	uint32 Frame = 0;
	// The window's position in the context, as Dear ImGui placed it.
	FVector2D WindowPosition = FVector2D::ZeroVector;
	// Draw commands in the window's draw list that use the module's texture.
	int32 TextureCommands = 0;
};

class IImGuiTestGameModule : public IModuleInterface
{
public:
	// The latest draw in each context that drew the window, in the order the contexts first drew.
	virtual const TArray<FImGuiTestGameDraw>& GetDraws() const = 0;

	// Moves the window of the named context to the position at that context's next draw, as a
	// person dragging it would.
	virtual void MoveWindow(const FString& ContextName, const FVector2D& Position) = 0;
};
