// FSDLEventPump: the platform side of a window run. It drains SDL's event queue once per frame,
// turns each SDL event into the host's input events once (FInputRecorder::Translate, the input
// script's events), shows them to the recorder, and hands them to FSlateApplication through
// FHostInput::Dispatch, the same dispatch scripts and replays take, for the viewport whose window
// it belongs to: keyboard, text input, mouse, wheel, game controllers (SDL's game controller API) and
// touch. A window gaining SDL's focus becomes the active one (its viewport is then in the
// foreground) and one losing it leaves the front; input into a window only moves Slate focus.
// Closing a window destroys it, and closing the last one asks the run to end.
//
//   [x] Keys with their modifiers, and typed text (SDL's UTF-8 text input, one character at a time).
//   [x] Mouse motion, the five buttons, double clicks and the vertical wheel (flipped wheels too).
//   [x] Game controllers: buttons and axes of every controller, plugged in and out while running.
//   [x] Touch: up to ten fingers, each keeping its touch index while it is down.
//   [x] Window focus, closing and the last window closing.
//   [ ] Horizontal wheel: dropped; Slate has no horizontal wheel event to give it to.
//   [ ] Clipboard: neither read nor written; nothing in the project asks for it.
//   [ ] Text composition (SDL_TEXTEDITING, input methods): only committed text arrives.
//   [x] Display changes: the primary display's new size becomes the platform's desktop, unless
//       the run gave its own (SetFollowsDisplay).
//   [ ] Files dropped onto a window: ignored.
#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "CoreTypes.h"
#include "GenericPlatform/GenericApplicationMessageHandler.h"
#include "InputCoreTypes.h"
#include "InputScript.h"
#include "Math/IntPoint.h"

class FHostPlatformApplication;
class FInputRecorder;
struct FInputScriptEvent;
struct FHostViewport;
class FSlateSDLRenderer;
union SDL_Event;
struct _SDL_GameController;

class FSDLEventPump
{
public:
	FSDLEventPump(FSlateSDLRenderer& InRenderer, FHostPlatformApplication& InPlatform);
	~FSDLEventPump();

	FSDLEventPump(const FSDLEventPump&) = delete;
	FSDLEventPump& operator=(const FSDLEventPump&) = delete;

	// Starts SDL's event, game controller and text input handling.
	bool Initialize();

	// Handles every queued event. Viewports is the current list of the engine's viewports.
	void PumpEvents(const TArray<FHostViewport>& Viewports);

	// Whether the last window was closed (or SDL was asked to quit).
	bool IsQuitRequested() const { return bQuitRequested; }

	// Every event pumped from now on is shown to the recorder first (null: none is).
	void SetRecorder(FInputRecorder* InRecorder) { Recorder = InRecorder; }

	// The size of SDL's primary display (its desktop mode); false when SDL cannot tell.
	static bool ReadDisplaySize(FIntPoint& OutSize);
	// Whether a change of the display becomes the platform's desktop (a run with its own -Desktop=
	// keeps that).
	void SetFollowsDisplay(bool bInFollowsDisplay) { bFollowsDisplay = bInFollowsDisplay; }

	// What an SDL event means to the engine, as this pump hands it on ------------------------------

	const FHostViewport* FindViewportOfWindow(const TArray<FHostViewport>& Viewports, uint32 WindowId) const;
	// The controller id (0 and up) of an SDL joystick instance; INDEX_NONE for one not open.
	int32 ControllerIdOf(int32 InstanceId) const;
	// Controllers open now; the next one to arrive gets this id.
	int32 GetNumControllers() const { return Controllers.Num(); }
	// The touch index of a finger touching now; INDEX_NONE for one that is not.
	int32 FindTouchIndex(int64 FingerId) const;
	// The touch index the next finger to touch gets.
	int32 GetNextTouchIndex() const;
	static EMouseButtons::Type ToMouseButton(uint8 Button);
	static FKey ToGamepadButton(uint8 Button);
	// SDL's axes run -32768..32767 with Y down; the engine's sticks have Y up and triggers 0..1.
	static bool ToGamepadAxis(uint8 Axis, int16 RawValue, FKey& OutKey, float& OutValue);

private:
	// One event: translated, recorded and dispatched; what it changes of the pump's own state
	// (controllers, fingers, windows) around that.
	void HandleEvent(const SDL_Event& Event, const TArray<FHostViewport>& Viewports);
	void HandleControllerDevice(const SDL_Event& Event);
	void HandleDisplayEvent() const;
	void CloseWindow(const TArray<FHostViewport>& Viewports, uint32 WindowId);
	void UpdateGamepadAttached() const;
	// A small touch index for an SDL finger id.
	int32 TouchIndexOf(int64 FingerId, bool bAssign);

	FSlateSDLRenderer& Renderer;
	FHostPlatformApplication& Platform;
	// Reused for every event, so a busy mouse does not allocate once warm.
	TArray<FInputScriptEvent> Translated;
	bool bInitialized = false;
	bool bQuitRequested = false;
	bool bFollowsDisplay = true;
	FInputRecorder* Recorder = nullptr;
	// Open controllers by SDL joystick instance id, in the order they arrived.
	TArray<TPair<int32, _SDL_GameController*>> Controllers;
	TArray<int64> ActiveFingers;
};
