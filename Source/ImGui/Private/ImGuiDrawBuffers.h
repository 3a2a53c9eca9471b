// One draw list of a context's last ImGui frame, and the paint commands made from it.
//
// After ImGui::Render the context proxy moves every draw list's three buffers into an
// FImGuiDrawBuffers (ReplaceDrawLists): the buffers are swapped, not copied, and ImGui gets the
// previous frame's buffers back to refill, so once capacities have grown neither side allocates.
// When the ImGui widget paints, each object converts its vertices into Slate vertices once and
// yields one FImGuiPaintCommand plus that command's 32-bit indices per ImGui command.
//
// Geometry stays as ImGui made it: one command becomes one Slate element, in ImGui's order, and
// every element of a list gets the list's whole vertex array, which its indices address.
//
// What of Dear ImGui's draw data the plugin honours (the context sets only the backend flags that
// go with it: the mouse cursors, and the gamepad while one is attached):
//   [x] ImDrawCmd::ElemCount, taken in order: a command's indices follow the previous command's.
//   [x] ImDrawCmd::ClipRect, as the element's clip rectangle, under the canvas transform.
//   [x] ImDrawCmd::TextureId, as a texture index; one that names no texture draws the fallback.
//   [x] ImDrawVert position, texture coordinates and colour (channels as packed, no gamma).
//   [ ] ImDrawCmd::VtxOffset: not needed, since the backend does not claim RendererHasVtxOffset
//       and ImGui then keeps every list's vertices within what 16-bit indices address.
//   [ ] ImDrawCmd::IdxOffset: not read; equal to the running count above for such lists.
//   [ ] ImDrawCmd::UserCallback: not called; such a command is painted as the geometry it has.
//   [ ] ImGuiViewport and multiple platform windows: one display per context.
#pragma once

#include "CoreMinimal.h"
#include "Layout/SlateRect.h"
#include "Rendering/RenderingCommon.h"

#include <imgui.h>

// What the widget needs to emit one Slate element for one ImGui command.
struct FImGuiPaintCommand
{
	// The command's number of indices.
	uint32 ElementCount = 0;
	// In Slate render space, well-formed (Left <= Right, Top <= Bottom) under any transform.
	FSlateRect ClipRect;
	// The command's texture id as a texture index; may be INDEX_NONE or name no texture, which is
	// the texture manager's to answer with its fallback.
	int32 TextureIndex = INDEX_NONE;
};

class FImGuiDrawBuffers
{
public:
	// Three empty buffers.
	FImGuiDrawBuffers() = default;
	// ImVector gives its block back through ImGui::MemFree: ImGui's allocator made it.
	~FImGuiDrawBuffers() = default;

	// Moves only, and leaves the source empty: two owners of one block would free it twice.
	FImGuiDrawBuffers(FImGuiDrawBuffers&& Other);
	FImGuiDrawBuffers& operator=(FImGuiDrawBuffers&& Other);
	FImGuiDrawBuffers(const FImGuiDrawBuffers&) = delete;
	FImGuiDrawBuffers& operator=(const FImGuiDrawBuffers&) = delete;

	// Swaps the three buffers with the list's, then resets the list for a new frame: this object
	// holds the new geometry and the list this object's previous buffers, empty but with their
	// capacity.
	void TakeDrawList(ImDrawList& DrawList);

	int32 CommandCount() const { return CommandBuffer.Size; }

	// OutVertices gets one Slate vertex per ImGui vertex, its position under Transform. Its
	// allocation never shrinks, and elements are written once, not first initialised.
	void CopyVertices(TArray<FSlateVertex>& OutVertices, const FTransform2D& Transform) const;

	// The command at CommandIndex, its clip rectangle under Transform.
	FImGuiPaintCommand GetPaintCommand(int32 CommandIndex, const FTransform2D& Transform) const;

	// OutIndices gets Count indices from StartIndex on, widened to 32 bits and used unchanged (they
	// address the whole vertex array of the list). Its allocation never shrinks.
	void CopyIndices(TArray<uint32>& OutIndices, int32 StartIndex, int32 Count) const;

	const ImVector<ImDrawCmd>& GetCommandBuffer() const { return CommandBuffer; }
	const ImVector<ImDrawIdx>& GetIndexBuffer() const { return IndexBuffer; }
	const ImVector<ImDrawVert>& GetVertexBuffer() const { return VertexBuffer; }

private:
	ImVector<ImDrawCmd> CommandBuffer;
	ImVector<ImDrawIdx> IndexBuffer;
	ImVector<ImDrawVert> VertexBuffer;
};

// Refills a context's lists from a frame's draw data, right after ImGui::Render. With draw lists,
// the array gets one element per list (surplus elements destroyed, the array's allocation kept)
// and each element takes the list at its position. Without draw data or lists, the array is
// emptied and its allocation released: nothing is painted for the context until a frame brings
// draw data again.
void ReplaceDrawLists(TArray<FImGuiDrawBuffers>& DrawLists, ImDrawData* DrawData);
