// FScriptedItemInput: the input script's lines that aim at UI items by path (click "Debug/Demo
// Window", check, type, drag, ...) and its expectations, for the engine loop.
//
// The item's place is asked of the engine's item locator (the UI plugin) when the line's frame
// comes, from the last frame the UI finished, so the line lands wherever the window is, whatever
// the DPI scale or canvas zoom. An action becomes the pixel events a person's mouse and keys
// would make, over the next frames: the pointer moves onto the item a frame before a press, and a
// press and its release each get a frame (a check box that is already in the asked state, or a
// node already open, is left alone):
//
//   hover        move                         frame F
//   click        move, down, up               F, F+1, F+2
//   doubleclick  click, then doubleclick, up  F .. F+4
//   type         click, Ctrl+A, the text      F .. F+5 (the text replaces the field's)
//   drag         move, down, two moves, up    F .. F+4 (DX DY in the UI's units)
//
// An item scrolled out of sight in its window is scrolled to first, as a person would, for up to
// ScrollFrames frames; the later lines' frames then count from the frame the action started in.
// Expectations read the same last finished frame; expect-log reads every line the run logged
// since the script started.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Templates/UniquePtr.h"

class FOutputDevice;
struct FHostViewport;
struct FInputScriptEvent;
struct FViewportItem;

class FScriptedItemInput
{
public:
	// With bCaptureLog, the run's log is kept for expect-log from now on.
	explicit FScriptedItemInput(bool bCaptureLog);
	~FScriptedItemInput();

	FScriptedItemInput(const FScriptedItemInput&) = delete;
	FScriptedItemInput& operator=(const FScriptedItemInput&) = delete;

	// How many frames an action waits for its item to be scrolled into view.
	static constexpr int32 ScrollFrames = 10;

	// The pixel events of an item action, for frame Frame on: added to OutEvents with their frames.
	// False, with OutProblem naming the item and what is there instead, when it cannot be done; with
	// bOutScrolled when the item is there but out of sight and its window was asked to scroll to it
	// (the action can be tried again in the next frames).
	bool Expand(const FInputScriptEvent& Event, const FHostViewport& Viewport, int32 Frame, TArray<FInputScriptEvent>& OutEvents,
		FString& OutProblem, bool& bOutScrolled) const;

	// Whether the expectation of an expect or wait-until line holds now; OutProblem says what was
	// seen instead.
	bool Holds(const FInputScriptEvent& Event, const FHostViewport& Viewport, FString& OutProblem) const;

private:
	// True when exactly one item answers to the path; bOutAbsent when none does (rather than several).
	bool FindItem(const FInputScriptEvent& Event, const FHostViewport& Viewport, FViewportItem& OutItem, FString& OutProblem,
		bool* bOutAbsent = nullptr) const;

	TUniquePtr<FOutputDevice> LogCapture;
};
