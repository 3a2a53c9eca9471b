// The demo controls that every ImGui context draws while the module's show-demo switch is on.
//
// From the controls the user opens Dear ImGui's demo window and a tiny extra window, separately in
// each Play-In-Editor context; the editor and standalone game contexts get the controls without
// the windows. Some of the demo window's examples keep their state in static variables that all
// contexts share, so while the demo window is open in more than one context each of them shows a
// warning.
//
// With a font that has them (the project's fonts, not Dear ImGui's built-in one), the controls show
// a line in Latin, Cyrillic, Chinese and Greek, and an icon in their window's title bar.
//
// Which windows are open is one bit per context index (0 to 31) in two masks. They live as long as
// the panel and survive the switch going off and on again; window placement is each context's own.
#pragma once

#include "CoreMinimal.h"

#include <imgui.h>

class FImGuiModuleProperties;

class FImGuiDemoPanel
{
public:
	explicit FImGuiDemoPanel(FImGuiModuleProperties& InProperties);

	// Draws the controls, and the windows open for this context, into the current ImGui context
	// inside its frame: the caller makes the context of ContextIndex current first. Contexts draw
	// one after the other, on the game thread.
	void DrawControls(int32 ContextIndex);

private:
	FImGuiModuleProperties& Properties;

	// Edited by the colour control; nothing else reads it.
	ImVec4 ClearColor = ImVec4(114.0f / 255.0f, 144.0f / 255.0f, 154.0f / 255.0f, 1.0f);

	// Bit i set: the window is open in the context with index i.
	int32 DemoWindowContexts = 0;
	int32 ExtraWindowContexts = 0;

	// How many contexts drew the demo window in the engine frame DemoWindowFrame, the last frame
	// in which any did.
	int32 DemoWindowCount = 0;
	uint32 DemoWindowFrame = 0;
};
