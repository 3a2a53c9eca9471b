// Draw elements: what widgets paint into, and what the renderer draws from.
//
// Painting a window fills its FSlateWindowElementList with FSlateDrawElements in paint order.
// Every element records its layer and the clip in force when it was made (the top of the list's
// clip stack: PushClip/PopClip). Custom-vertex elements copy their vertices and indices into
// storage pooled by the list, so a list that is reset and refilled every frame stops allocating
// once its pools have grown.
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Layout/Clipping.h"
#include "Layout/PaintGeometry.h"
#include "Layout/SlateRect.h"
#include "Math/Color.h"
#include "Math/Vector2D.h"
#include "Rendering/RenderingCommon.h"
#include "Rendering/SlateRenderTransform.h"
#include "Rendering/SlateResourceHandle.h"
#include "Styling/SlateBrush.h"
#include "Templates/SharedPointer.h"

class FSlateWindowElementList;
class SWindow;
struct FSlateFontInfo;

// One clip in force: the zone pushed, already intersected with the zones below it.
struct FSlateClippingState
{
	explicit FSlateClippingState(const FSlateClippingZone& InZone) : Zone(InZone) {}

	// The rectangle a scissoring renderer clips to (window space, whole pixels).
	FSlateRect GetScissorRect() const { return Zone.GetBoundingBox(); }

	FSlateClippingZone Zone;
};

class SLATECORE_API FSlateDrawElement
{
public:
	enum class EElementType : uint8
	{
		// A brush drawn as an image or nine-slice box.
		ET_Box,
		// A brush drawn only along its margins.
		ET_Border,
		// Triangles given by the widget: vertices, indices and a texture.
		ET_CustomVerts,
		// A line of text: one quad per glyph from the font atlas, kept like custom vertices.
		ET_Text,
	};

	// A box (or border, for a border brush) of the brush over the paint geometry, with the tint
	// as its colour. Nothing is added for a null brush, a brush that draws nothing, or a fully
	// transparent tint.
	static void MakeBox(FSlateWindowElementList& ElementList, uint32 InLayer, const FPaintGeometry& PaintGeometry,
		const FSlateBrush* InBrush, ESlateDrawEffect InDrawEffects = ESlateDrawEffect::None,
		const FLinearColor& InTint = FLinearColor::White);

	// Triangles in window space, textured by the resource handle (a null handle draws untextured).
	// The vertices and indices are copied, so the caller may reuse its arrays at once.
	static void MakeCustomVerts(FSlateWindowElementList& ElementList, uint32 InLayer,
		const FSlateResourceHandle& InRenderResourceHandle, const TArray<FSlateVertex>& InVerts,
		const TArray<SlateIndex>& InIndexes, ISlateUpdatableInstanceBuffer* InInstanceData, uint32 InInstanceOffset,
		uint32 InNumInstances, ESlateDrawEffect InDrawEffects = ESlateDrawEffect::None);

	// A line of text in a font, its top-left corner at the paint geometry's origin, glyphs sized
	// by the font and the geometry's scale. Nothing is added for blank text, a fully transparent
	// tint or when no font face can be loaded.
	static void MakeText(FSlateWindowElementList& ElementList, uint32 InLayer, const FPaintGeometry& PaintGeometry,
		const FString& InText, const FSlateFontInfo& InFontInfo, ESlateDrawEffect InDrawEffects = ESlateDrawEffect::None,
		const FLinearColor& InTint = FLinearColor::White);

	EElementType GetElementType() const { return ElementType; }
	int32 GetLayer() const { return LayerId; }
	ESlateDrawEffect GetDrawEffects() const { return DrawEffects; }

	// Clip: INDEX_NONE when nothing was pushed, else the index into the list's clipping states.
	int32 GetClippingIndex() const { return ClippingIndex; }
	bool IsClipped() const { return ClippingIndex != INDEX_NONE; }
	// The scissor rectangle in force (window space); meaningful only when IsClipped.
	const FSlateRect& GetClippingRect() const { return ClippingRect; }

	// Boxes and borders: where, in window space, and with what.
	const FSlateRenderTransform& GetRenderTransform() const { return RenderTransform; }
	const FVector2D& GetPosition() const { return Position; }
	const FVector2D& GetLocalSize() const { return LocalSize; }
	float GetScale() const { return Scale; }
	const FSlateBrush& GetBrush() const { return Brush; }
	const FLinearColor& GetTint() const { return Tint; }

	// Custom vertices and text: ranges in the list's vertex and index pools.
	const FSlateResourceHandle& GetResourceHandle() const { return ResourceHandle; }
	int32 GetVertexOffset() const { return VertexOffset; }
	int32 GetNumVertices() const { return NumVertices; }
	int32 GetIndexOffset() const { return IndexOffset; }
	int32 GetNumIndices() const { return NumIndices; }
	ISlateUpdatableInstanceBuffer* GetInstanceData() const { return InstanceData; }
	uint32 GetInstanceOffset() const { return InstanceOffset; }
	uint32 GetNumInstances() const { return NumInstances; }

	// An empty box element; elements are made through the Make functions.
	FSlateDrawElement();

private:
	friend class FSlateWindowElementList;

	void Init(FSlateWindowElementList& ElementList, EElementType InElementType, uint32 InLayer,
		const FPaintGeometry& PaintGeometry, ESlateDrawEffect InDrawEffects);

	FSlateRenderTransform RenderTransform;
	FVector2D Position;
	FVector2D LocalSize;
	float Scale;
	FSlateRect ClippingRect;
	int32 ClippingIndex;
	int32 LayerId;
	EElementType ElementType;
	ESlateDrawEffect DrawEffects;

	FSlateBrush Brush;
	FLinearColor Tint;

	FSlateResourceHandle ResourceHandle;
	int32 VertexOffset;
	int32 NumVertices;
	int32 IndexOffset;
	int32 NumIndices;
	ISlateUpdatableInstanceBuffer* InstanceData;
	uint32 InstanceOffset;
	uint32 NumInstances;
};

// Everything painted into one window in one frame.
class SLATECORE_API FSlateWindowElementList
{
public:
	explicit FSlateWindowElementList(const TSharedPtr<SWindow>& InPaintWindow = TSharedPtr<SWindow>());

	FSlateWindowElementList(const FSlateWindowElementList&) = delete;
	FSlateWindowElementList& operator=(const FSlateWindowElementList&) = delete;

	// The window painted, if any (tests paint without one).
	TSharedPtr<SWindow> GetWindow() const { return PaintWindow.Pin(); }
	SWindow* GetPaintWindow() const { return GetWindow().Get(); }

	// Pushes a clip; elements made until the matching PopClip are clipped to it (and to the clips
	// below it, unless the zone says not to intersect its parent).
	void PushClip(const FSlateClippingZone& InClipZone);
	void PopClip();
	// Index of the clip in force, INDEX_NONE when none.
	int32 GetClippingIndex() const { return ClipStack.Num() > 0 ? ClipStack.Last() : INDEX_NONE; }
	int32 GetClipStackDepth() const { return ClipStack.Num(); }
	const TArray<FSlateClippingState>& GetClippingStates() const { return ClippingStates; }

	const TArray<FSlateDrawElement>& GetDrawElements() const { return DrawElements; }
	const TArray<FSlateVertex>& GetVertexData() const { return VertexData; }
	const TArray<SlateIndex>& GetIndexData() const { return IndexData; }
	const FSlateVertex* GetElementVertices(const FSlateDrawElement& Element) const;
	const SlateIndex* GetElementIndices(const FSlateDrawElement& Element) const;

	// A new element at the end of the list, carrying the current clip.
	FSlateDrawElement& AddUninitialized();

	// Appends to the pools; returns the offset of the first appended entry.
	int32 AppendVertices(const TArray<FSlateVertex>& InVerts);
	int32 AppendIndices(const TArray<SlateIndex>& InIndexes);

	// Empties the list for the next frame, keeping every pool's storage. Any clip still pushed
	// is dropped.
	void ResetElementList();

private:
	// Text appends its glyphs straight into the pools.
	friend class FSlateDrawElement;

	TWeakPtr<SWindow> PaintWindow;
	TArray<FSlateDrawElement> DrawElements;
	TArray<FSlateVertex> VertexData;
	TArray<SlateIndex> IndexData;
	TArray<FSlateClippingState> ClippingStates;
	TArray<int32> ClipStack;
};

// The element lists of every window painted in one frame, handed to the renderer.
class SLATECORE_API FSlateDrawBuffer
{
public:
	FSlateDrawBuffer();
	~FSlateDrawBuffer();

	// The list for this window, reset for a new frame; lists are kept and reused across frames.
	FSlateWindowElementList& AddWindowElementList(const TSharedRef<SWindow>& ForWindow);

	// Lists added since the last ClearBuffer, in order.
	const TArray<FSlateWindowElementList*>& GetWindowElementLists() const { return ActiveLists; }

	// Starts a new frame; lists of windows that are gone are dropped.
	void ClearBuffer();

private:
	struct FPooledList
	{
		TWeakPtr<SWindow> Window;
		TSharedPtr<FSlateWindowElementList> List;
	};

	TArray<FPooledList> Pool;
	TArray<FSlateWindowElementList*> ActiveLists;
	// Where the next window's list is looked for first: after the one found last.
	int32 NextSearchIndex = 0;
};
