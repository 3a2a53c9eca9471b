// FImGuiItemTable: the items one Dear ImGui context submitted in its last finished frame, as Dear
// ImGui's test engine hooks report them (IMGUI_ENABLE_TEST_ENGINE): every item's id, rectangle,
// window, label and status flags. Scripts find their buttons and check boxes in it by path.
//
// The hooks run only while the context's TestEngineHookItems is on, which the proxy sets from
// SetGathering at every frame start: a run without a script or recording pays nothing. The table
// holds two frames, the one being submitted and the last finished one, and swaps them when the
// proxy ends a frame; once warm it allocates nothing (the arrays keep their capacity).
#pragma once

#include "CoreMinimal.h"

#include <imgui.h>

// Dear ImGui's internal header is left to the sources: it brings the compiler's memory intrinsics in.
struct ImGuiContext;
struct ImGuiWindow;
struct ImRect;

class FImGuiItemTable
{
public:
	struct FItem
	{
		ImGuiID Id = 0;
		ImGuiWindow* Window = nullptr;
		ImVec2 Min;
		ImVec2 Max;
		// Into the frame's label characters; -1 without a label.
		int32 LabelOffset = -1;
		// ImGuiItemStatusFlags.
		int StatusFlags = 0;
		bool bClipped = false;
	};

	// Whether the contexts call the hooks from their next frame on (process wide: every context).
	static void SetGathering(bool bGather) { bGathering = bGather; }
	static bool IsGathering() { return bGathering; }

	// The hooks' entry points (the context's TestEngine points to its table).
	void AddItem(const ImGuiContext& Context, const ImRect& Rect, ImGuiID Id);
	void SetItemInfo(ImGuiID Id, const char* Label, int Flags);
	void Log(const char* Text);

	// The frame being submitted becomes the finished one.
	void EndFrame();

	// The last finished frame.
	const TArray<FItem>& GetItems() const { return Finished.Items; }
	const char* GetLabel(const FItem& Item) const { return Item.LabelOffset >= 0 ? &Finished.Labels[Item.LabelOffset] : ""; }
	// The label of an item of the frame being submitted or the last one (Dear ImGui's tools ask).
	const char* FindDebugLabel(ImGuiID Id) const;

private:
	struct FFrame
	{
		TArray<FItem> Items;
		TArray<char> Labels;

		void Reset()
		{
			Items.Reset();
			Labels.Reset();
		}
	};

	FFrame Submitting;
	FFrame Finished;

	static bool bGathering;
};
