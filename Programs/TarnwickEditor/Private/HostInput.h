// FHostInput: hands platform input to FSlateApplication's platform entry points, as an operating
// system would for the window an event belongs to. Scripted input and SDL events both come
// through here, so a script drives the same input path as a person's hands.
//
// An event aimed at a viewport makes its window the active one first (the platform activates the
// window, and keyboard focus, or the controller's user focus, moves to the viewport widget unless
// it is already inside that window), as clicking or typing into a window activates it. Positions
// are inside the viewport and become screen positions through the window's place on the desktop.
//
// Window runs take activation from SDL's window focus events alone and only move Slate focus
// with their input (FocusViewport, EHostInputActivation::FocusOnly).
#pragma once

#include "CoreTypes.h"
#include "InputCoreTypes.h"
#include "Math/Vector2D.h"

class FHostPlatformApplication;

// What an event does to its viewport's window before it is delivered.
enum class EHostInputActivation : uint8
{
	// Scripted input: the event activates its window, as clicking or typing into a window does.
	Activate,
	// Window runs: the window system activates windows (SDL's focus events arrive as focus and
	// blur); input into a window only moves Slate focus into it.
	FocusOnly,
};
struct FHostViewport;
struct FInputScriptEvent;

class FHostInput
{
public:
	// The platform activates the viewport's window (it comes to the front), then FocusViewport.
	static void ActivateViewport(const FHostViewport& Viewport, int32 UserIndex = 0);
	// The viewport's window leaves the front; Slate focus stays in it.
	static void DeactivateViewport(const FHostViewport& Viewport);
	// Moves keyboard focus (user 0) or the controller's user focus into the viewport's window.
	static void FocusViewport(const FHostViewport& Viewport, int32 UserIndex = 0);

	// The screen position of a point inside the viewport's window.
	static FVector2D ToScreen(const FHostViewport& Viewport, const FVector2D& LocalPosition);

	// Delivers one input event (not console or screenshot lines) to the viewport: the one dispatch of
	// SDL's events in window runs, of scripts and of replayed recordings. Gamepad events plug their
	// controller into the platform.
	static void Dispatch(const FInputScriptEvent& Event, const FHostViewport& Viewport, FHostPlatformApplication& Platform,
		EHostInputActivation Activation = EHostInputActivation::Activate);

	// A key press or release with the platform's codes for the key.
	static void SendKey(const FKey& Key, bool bDown, bool bRepeat);
};
