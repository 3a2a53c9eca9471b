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
