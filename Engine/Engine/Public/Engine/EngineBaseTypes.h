// Basic enumerations of the game framework: what a world tick covers and how a world takes part in
// networking.
#pragma once

#include "CoreTypes.h"

// What a world tick does.
enum ELevelTick
{
	// Only advance time, no actor ticks.
	LEVELTICK_TimeOnly = 0,
	// Only update the viewports.
	LEVELTICK_ViewportsOnly = 1,
	// A full tick: time, actors and viewports.
	LEVELTICK_All = 2,
	// The tick of a paused world.
	LEVELTICK_PauseTick = 3,
};

// How a world runs with respect to the network.
enum ENetMode
{
	// A game without networking.
	NM_Standalone,
	// A server with no local players.
	NM_DedicatedServer,
	// A server with a local player.
	NM_ListenServer,
	// A client connected to a server.
	NM_Client,
	NM_MAX,
};

// What happened to a key.
enum EInputEvent
{
	IE_Pressed = 0,
	IE_Released = 1,
	IE_Repeat = 2,
	IE_DoubleClick = 3,
	IE_Axis = 4,
	IE_MAX = 5,
};

// How a click into a game viewport takes the mouse for the game. A captured mouse sends every
// pointer event to the viewport, wherever the pointer is, until the capture ends.
enum class EMouseCaptureMode : uint8
{
	// Never captured.
	NoCapture,
	// Captured by the first press, which only takes the mouse (the game does not see it); kept
	// until the viewport loses focus, or released with the buttons while the game shows a cursor.
	CapturePermanently,
	// As CapturePermanently, but the first press reaches the game too.
	CapturePermanently_IncludingInitialMouseDown,
	// Captured while a button is held, released with the last one.
	CaptureDuringMouseDown,
	// Captured while the right button is held.
	CaptureDuringRightMouseDown,
};

// Whether a game viewport keeps the cursor inside itself.
enum class EMouseLockMode : uint8
{
	// Never locked.
	DoNotLock,
	// Locked while the viewport holds the mouse capture.
	LockOnCapture,
	// Locked whenever the viewport holds the capture; here the same as LockOnCapture, as nothing
	// else takes the mouse into a viewport.
	LockAlways,
	// Locked while the viewport is fullscreen; the host's viewports never are.
	LockInFullscreen,
};
