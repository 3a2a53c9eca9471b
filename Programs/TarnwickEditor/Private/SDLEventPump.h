// FSDLEventPump: the platform side of a window run. It drains SDL's event queue once per frame and
// hands each event to FSlateApplication through FHostInput, for the viewport whose window it
// belongs to: keyboard, text input, mouse, wheel, game controllers (SDL's game controller API) and
// touch. A window gaining SDL's focus becomes the active one (its viewport is then in the
// foreground) and one losing it leaves the front; input into a window only moves Slate focus.
// Closing a window destroys it, and closing the last one asks the run to end.
#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "CoreTypes.h"

struct FHostViewport;
class FSlateSDLRenderer;
union SDL_Event;
struct _SDL_GameController;

class FSDLEventPump
{
public:
	explicit FSDLEventPump(FSlateSDLRenderer& InRenderer);
	~FSDLEventPump();

	FSDLEventPump(const FSDLEventPump&) = delete;
	FSDLEventPump& operator=(const FSDLEventPump&) = delete;

	// Starts SDL's event, game controller and text input handling.
	bool Initialize();

	// Handles every queued event. Viewports is the current list of the engine's viewports.
	void PumpEvents(const TArray<FHostViewport>& Viewports);

	// Whether the last window was closed (or SDL was asked to quit).
	bool IsQuitRequested() const { return bQuitRequested; }

private:
	const FHostViewport* FindViewportOfWindow(const TArray<FHostViewport>& Viewports, uint32 WindowId) const;
	void HandleEvent(const SDL_Event& Event, const TArray<FHostViewport>& Viewports);
	void CloseWindow(const TArray<FHostViewport>& Viewports, uint32 WindowId);
	void UpdateGamepadAttached() const;
	// The controller id (0 and up) of an SDL joystick instance.
	int32 ControllerIdOf(int32 InstanceId) const;
	// A small touch index for an SDL finger id.
	int32 TouchIndexOf(int64 FingerId, bool bAssign);

	FSlateSDLRenderer& Renderer;
	bool bInitialized = false;
	bool bQuitRequested = false;
	// Open controllers by SDL joystick instance id, in the order they arrived.
	TArray<TPair<int32, _SDL_GameController*>> Controllers;
	TArray<int64> ActiveFingers;
};
