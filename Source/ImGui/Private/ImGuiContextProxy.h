// One Dear ImGui context of the plugin and its frame cycle.
//
// The plugin keeps one proxy per context index: the editor, a standalone game, every Play-In-Editor
// instance. A proxy creates its context on the font atlas that all contexts share, with an ini file
// of its own (Saved/ImGui/<Name>.ini, written by Dear ImGui: window layouts survive the context), and
// keeps one ImGui frame open between its ticks, so code drawing during a world's tick lands in it.
//
// Once per engine frame (GFrameNumber is the guard, whoever calls) Tick closes the open frame and
// opens the next one back to back: it broadcasts the debug delegates not yet broadcast, renders,
// takes the draw lists over, records the requested cursor and the active-item state, copies the
// gathered input into ImGui and starts the new frame. Within one frame the debug delegates run in a
// fixed order, each group at most once: multi-context early, world early of the context's index, the
// proxy's own draw event, world of the index, multi-context.
//
// Dear ImGui has one current context for the whole process, and any code may change it between two
// calls, so every operation that calls ImGui first makes this proxy's context current.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "GenericPlatform/ICursor.h"
#include "ImGuiDrawBuffers.h"
#include "ImGuiInputState.h"
#include "ImGuiItemTable.h"

#include <imgui.h>

class FImGuiContextProxy
{
public:
	// Creates the context on InFontAtlas (shared, never built nor freed here), styled for InDPIScale.
	// The new context is left current with its first frame open, so ImGui can be called at once.
	FImGuiContextProxy(const FString& InName, int32 InContextIndex, ImFontAtlas* InFontAtlas, float InDPIScale);

	// Destroys the context, which saves its ini file. The context that was current stays current,
	// unless it was this one.
	~FImGuiContextProxy();

	FImGuiContextProxy(const FImGuiContextProxy&) = delete;
	FImGuiContextProxy& operator=(const FImGuiContextProxy&) = delete;
	FImGuiContextProxy(FImGuiContextProxy&&) = delete;
	FImGuiContextProxy& operator=(FImGuiContextProxy&&) = delete;

	// The frame cycle. Only the first call in an engine frame has an effect; afterwards the context
	// is current and a new frame open.
	void Tick(float DeltaSeconds);

	// The early debug delegates, once per open frame. For when a world of this context starts ticking.
	void DrawEarlyDebug();

	// Every debug delegate group not yet broadcast in the open frame, in order. For when a world of
	// this context has ticked its actors, and for Tick before it renders.
	void DrawDebug();

	// For a context that is not ticked for a while (its Play-In-Editor instance ended): renders the
	// open frame and leaves none open, so the context holds on to nothing of the fonts that frame was
	// laid out with. ResumeFrame opens a frame again, with the fonts of that time, for when the
	// context is needed once more. Neither changes the current context.
	void SuspendFrame();
	void ResumeFrame();
	bool IsFrameOpen() const { return bIsFrameStarted; }

	void SetAsCurrent() { ImGui::SetCurrentContext(Context); }

	// Replaces the whole style with the default style scaled by Scale, unless Scale is the one
	// already applied: style changes made by other code are lost then. Fonts are not touched.
	void SetDPIScale(float Scale);
	float GetDPIScale() const { return DPIScale; }

	// The ImGui display in ImGui units, applied at every frame start.
	void SetDisplaySize(const FVector2D& Size) { DisplaySize = Size; }
	const FVector2D& GetDisplaySize() const { return DisplaySize; }

	const FString& GetName() const { return Name; }
	int32 GetContextIndex() const { return ContextIndex; }
	ImGuiContext* GetContext() const { return Context; }

	// The geometry of the last rendered frame, one element per ImGui draw list.
	const TArray<FImGuiDrawBuffers>& GetDrawLists() const { return DrawLists; }

	// Lives as long as the proxy; the input handler keeps a pointer to it.
	FImGuiInputState& GetInputState() { return InputState; }
	const FImGuiInputState& GetInputState() const { return InputState; }

	// The items of the last finished frame, while FImGuiItemTable::IsGathering.
	const FImGuiItemTable& GetItemTable() const { return ItemTable; }

	// What the last frame asked for.
	EMouseCursor::Type GetMouseCursor() const { return MouseCursor; }
	bool HasActiveItem() const { return bHasActiveItem; }
	bool WantsMouseCapture() const { return bWantsMouseCapture; }

	// Broadcast inside the frame, after the early delegates and before the world delegates.
	FSimpleMulticastDelegate& OnDraw() { return DrawEvent; }

	// The engine cursor for an ImGui cursor; the ones without an engine equivalent (the hand among
	// them) hide the cursor.
	static EMouseCursor::Type MouseCursorFromImGui(ImGuiMouseCursor ImGuiCursor);

	// The file that Dear ImGui reads and writes the context's window layout in, or null when the
	// ini folder cannot be created or written: the context then starts with the layouts saved there
	// before, if any, and saves nothing.
	const ANSICHAR* GetIniFilename() const { return bSavesIni ? IniFilename.GetData() : nullptr; }

private:
	// Renders the open frame and takes its draw lists.
	void EndFrame();
	// Opens a frame on the current context with the gathered input, unless one is open.
	void BeginFrame(float DeltaTime);

	ImGuiContext* Context = nullptr;

	FVector2D DisplaySize = FVector2D(3840.0f, 2160.0f);
	float DPIScale = 1.0f;

	EMouseCursor::Type MouseCursor = EMouseCursor::None;
	bool bHasActiveItem = false;
	bool bWantsMouseCapture = false;

	bool bIsFrameStarted = false;
	bool bIsDrawEarlyDebugCalled = false;
	bool bIsDrawDebugCalled = false;

	FImGuiInputState InputState;
	TArray<FImGuiDrawBuffers> DrawLists;
	// The context's test engine data: lives as long as the context.
	FImGuiItemTable ItemTable;

	FString Name;
	int32 ContextIndex;

	uint32 LastFrameNumber = 0;

	FSimpleMulticastDelegate DrawEvent;

	// ImGuiIO::IniFilename points into it, and the context writes the file when it is destroyed, so
	// it is released only after the context.
	TArray<ANSICHAR> IniFilename;
	bool bSavesIni = false;
};
