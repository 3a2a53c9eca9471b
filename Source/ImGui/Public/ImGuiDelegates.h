// Debug delegates: the way other modules of the game draw with ImGui.
//
// Functions bound to these delegates run inside an open ImGui frame, with the context that
// broadcasts them as the current context, so whatever they draw lands in that context. Per-world
// delegates are broadcast only by the context of their world; multi-context delegates by every
// context, once per context per frame. The early variants run when the world starts its tick, the
// others after the world has ticked its actors.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"

class UWorld;

// What the module's registration functions take: a single-cast delegate without parameters.
DECLARE_DELEGATE(FImGuiDelegate);

enum class EImGuiDelegateCategory : int32
{
	// Bound to the world delegate of one context index.
	PerContext = 0,
	// Bound to the multi-context delegate.
	MultiContext = 1,
};

// Names one registration made through the module interface; give it back to remove it.
struct FImGuiDelegateHandle
{
	FImGuiDelegateHandle() = default;
	FImGuiDelegateHandle(const FDelegateHandle& InHandle, EImGuiDelegateCategory InCategory, int32 InIndex = 0)
		: Handle(InHandle), Category(InCategory), Index(InIndex)
	{
	}

	bool IsValid() const { return Handle.IsValid(); }
	void Reset() { Handle.Reset(); }

	// The binding inside its multicast delegate; not set if the registered delegate was unbound.
	FDelegateHandle Handle;
	EImGuiDelegateCategory Category = EImGuiDelegateCategory::MultiContext;
	// The context index of a PerContext binding; 0 for MultiContext.
	int32 Index = 0;
};

// Access to the debug delegates. Bind with the engine's usual means (AddRaw, AddUObject, AddLambda,
// AddStatic) and remove the binding with the returned handle or RemoveAll. The world forms take the
// context of the world: every editor world maps to the editor context, a game world to the game
// context, a PIE world to its instance. The world, or GWorld for the forms without argument, must
// not be null.
class IMGUI_API FImGuiDelegates
{
public:
	// Broadcast when GWorld (or the given world) starts its tick.
	static FSimpleMulticastDelegate& OnWorldEarlyDebug();
	static FSimpleMulticastDelegate& OnWorldEarlyDebug(UWorld* World);

	// Broadcast by every context when its world starts its tick.
	static FSimpleMulticastDelegate& OnMultiContextEarlyDebug();

	// Broadcast after GWorld (or the given world) ticked its actors.
	static FSimpleMulticastDelegate& OnWorldDebug();
	static FSimpleMulticastDelegate& OnWorldDebug(UWorld* World);

	// Broadcast by every context after its world ticked its actors.
	static FSimpleMulticastDelegate& OnMultiContextDebug();
};
