/*
 * Collects what widgets paint into one list per window. The Make functions append elements stamped
 * with the clip in force, while custom vertices and glyphs go into arrays shared by the whole
 * list, which elements address by offset and count. Clips form a stack of indices into stored
 * clipping states. FSlateDrawBuffer pools the lists: ClearBuffer drops the active set, then
 * AddWindowElementList hands out an emptied list for each window to be painted.
 */
#include "Rendering/DrawElements.h"

#include "Fonts/SlateFontCache.h"
#include "Misc/AssertionMacros.h"

FSlateDrawElement::FSlateDrawElement()
	: RenderTransform(), Position(0.0f, 0.0f), LocalSize(0.0f, 0.0f), Scale(1.0f), ClippingRect(), ClippingIndex(INDEX_NONE),
	  LayerId(0), ElementType(EElementType::ET_Box), DrawEffects(ESlateDrawEffect::None), Brush(),
	  Tint(1.0f, 1.0f, 1.0f, 1.0f), ResourceHandle(), VertexOffset(0), NumVertices(0), IndexOffset(0), NumIndices(0),
	  InstanceData(nullptr), InstanceOffset(0), NumInstances(0)
{
}

// Leaves the clipping fields alone because AddUninitialized has already set them.
void FSlateDrawElement::Init(FSlateWindowElementList& ElementList, EElementType InElementType, uint32 InLayer,
	const FPaintGeometry& PaintGeometry, ESlateDrawEffect InDrawEffects)
{
	ElementType = InElementType;
	LayerId = static_cast<int32>(InLayer);
	DrawEffects = InDrawEffects;
	RenderTransform = PaintGeometry.GetAccumulatedRenderTransform();
	Position = PaintGeometry.DrawPosition;
	LocalSize = PaintGeometry.GetLocalSize();
	Scale = PaintGeometry.DrawScale;
}

void FSlateDrawElement::MakeBox(FSlateWindowElementList& ElementList, uint32 InLayer, const FPaintGeometry& PaintGeometry,
	const FSlateBrush* InBrush, ESlateDrawEffect InDrawEffects, const FLinearColor& InTint)
{
	if (InBrush == nullptr || InBrush->DrawAs == ESlateBrushDrawType::NoDrawType || InTint.A == 0.0f)
	{
		return;
	}
	const EElementType Type = InBrush->DrawAs == ESlateBrushDrawType::Border ? EElementType::ET_Border : EElementType::ET_Box;
	FSlateDrawElement& Element = ElementList.AddUninitialized();
	Element.Init(ElementList, Type, InLayer, PaintGeometry, InDrawEffects);
	// The brush is copied, so later changes to the caller's brush do not reach this element.
	Element.Brush = *InBrush;
	Element.Tint = InTint;
}

void FSlateDrawElement::MakeCustomVerts(FSlateWindowElementList& ElementList, uint32 InLayer,
	const FSlateResourceHandle& InRenderResourceHandle, const TArray<FSlateVertex>& InVerts,
	const TArray<SlateIndex>& InIndexes, ISlateUpdatableInstanceBuffer* InInstanceData, uint32 InInstanceOffset,
	uint32 InNumInstances, ESlateDrawEffect InDrawEffects)
{
	FSlateDrawElement& Element = ElementList.AddUninitialized();
	Element.Init(ElementList, EElementType::ET_CustomVerts, InLayer, FPaintGeometry(), InDrawEffects);
	Element.ResourceHandle = InRenderResourceHandle;
	Element.VertexOffset = ElementList.AppendVertices(InVerts);
	Element.NumVertices = InVerts.Num();
	// Indices are stored as given, without adding the vertex offset, so they stay relative to the
	// vertices passed in with them.
	Element.IndexOffset = ElementList.AppendIndices(InIndexes);
	Element.NumIndices = InIndexes.Num();
	Element.InstanceData = InInstanceData;
	Element.InstanceOffset = InInstanceOffset;
	Element.NumInstances = InNumInstances;
}

void FSlateDrawElement::MakeText(FSlateWindowElementList& ElementList, uint32 InLayer, const FPaintGeometry& PaintGeometry,
	const FString& InText, const FSlateFontInfo& InFontInfo, ESlateDrawEffect InDrawEffects, const FLinearColor& InTint)
{
	if (InText.IsEmpty() || InTint.A == 0.0f)
	{
		return;
	}
	FSlateFontCache& FontCache = FSlateFontCache::Get();
	// Noted before the font cache appends, since glyphs go straight into the shared arrays and the
	// element's ranges are the growth from here: 120 vertices before and 128 after give offset 120
	// and count 8.
	const int32 FirstVertex = ElementList.VertexData.Num();
	const int32 FirstIndex = ElementList.IndexData.Num();
	// Glyphs go where the render transform puts the geometry's origin, at the layout's scale.
	const FVector2D Origin = PaintGeometry.GetAccumulatedRenderTransform().TransformPoint(FVector2D(0.0f, 0.0f));
	const int32 NumQuads = FontCache.AppendTextGeometry(InText, InFontInfo, PaintGeometry.DrawScale, Origin, InTint.ToFColor(true),
		ElementList.VertexData, ElementList.IndexData);
	if (NumQuads == 0)
	{
		return;
	}
	FSlateDrawElement& Element = ElementList.AddUninitialized();
	Element.Init(ElementList, EElementType::ET_Text, InLayer, PaintGeometry, InDrawEffects);
	Element.Tint = InTint;
	Element.ResourceHandle = FontCache.GetAtlasHandle();
	Element.VertexOffset = FirstVertex;
	Element.NumVertices = ElementList.VertexData.Num() - FirstVertex;
	Element.IndexOffset = FirstIndex;
	Element.NumIndices = ElementList.IndexData.Num() - FirstIndex;
	Element.InstanceData = nullptr;
	Element.InstanceOffset = 0;
	Element.NumInstances = 0;
}

FSlateWindowElementList::FSlateWindowElementList(const TSharedPtr<SWindow>& InPaintWindow) : PaintWindow(InPaintWindow) {}

// A zone that should not intersect its parent replaces the one in force until it is popped.
// Otherwise nested spans of 0 to 100 and 50 to 150 give 50 to 100.
void FSlateWindowElementList::PushClip(const FSlateClippingZone& InClipZone)
{
	FSlateClippingZone Effective = InClipZone;
	if (ClipStack.Num() > 0 && InClipZone.GetShouldIntersectParent())
	{
		// Nested clips narrow: the new zone is cut to the one in force. Renderers scissor with
		// rectangles, so rotated zones meet as their bounding boxes.
		const FSlateRect Parent = ClippingStates[ClipStack.Last()].Zone.GetBoundingBox();
		Effective = FSlateClippingZone(InClipZone.GetBoundingBox().IntersectionWith(Parent));
		// The zone was rebuilt from a bare rectangle, so the caller's flag is copied over.
		Effective.SetShouldIntersectParent(InClipZone.GetShouldIntersectParent());
	}
	// The state stays stored after its pop, because elements already painted refer to it by index.
	ClipStack.Add(ClippingStates.Add(FSlateClippingState(Effective)));
}

void FSlateWindowElementList::PopClip()
{
	checkf(ClipStack.Num() > 0, TEXT("PopClip without a matching PushClip (%d elements painted)"), DrawElements.Num());
	// Every paint pushes and pops; the stack keeps its storage for the next frame.
	ClipStack.Pop(false);
}

// The pointer holds only until the next append to VertexData, which may move the storage.
const FSlateVertex* FSlateWindowElementList::GetElementVertices(const FSlateDrawElement& Element) const
{
	return VertexData.GetData() + Element.GetVertexOffset();
}

const SlateIndex* FSlateWindowElementList::GetElementIndices(const FSlateDrawElement& Element) const
{
	return IndexData.GetData() + Element.GetIndexOffset();
}

// Despite the name, the element is default-constructed, so fields a caller leaves alone have
// defined values. The reference is good only until the next element is added.
FSlateDrawElement& FSlateWindowElementList::AddUninitialized()
{
	// Emplace first, then index: the reference must be taken after any reallocation.
	FSlateDrawElement& Element = DrawElements[DrawElements.Emplace()];
	const int32 ClippingIndex = GetClippingIndex();
	Element.ClippingIndex = ClippingIndex;
	if (ClippingIndex != INDEX_NONE)
	{
		Element.ClippingRect = ClippingStates[ClippingIndex].GetScissorRect();
	}
	return Element;
}

int32 FSlateWindowElementList::AppendVertices(const TArray<FSlateVertex>& InVerts)
{
	const int32 Offset = VertexData.Num();
	VertexData.Append(InVerts);
	return Offset;
}

int32 FSlateWindowElementList::AppendIndices(const TArray<SlateIndex>& InIndexes)
{
	const int32 Offset = IndexData.Num();
	IndexData.Append(InIndexes);
	return Offset;
}

// The arrays are emptied together, because elements hold offsets and indices into the others.
// Reset keeps the allocations for reuse.
void FSlateWindowElementList::ResetElementList()
{
	DrawElements.Reset();
	VertexData.Reset();
	IndexData.Reset();
	ClippingStates.Reset();
	ClipStack.Reset();
}

FSlateDrawBuffer::FSlateDrawBuffer() = default;

FSlateDrawBuffer::~FSlateDrawBuffer() = default;

// Call it once per window between two ClearBuffer calls, since a second call empties the list
// handed out by the first.
FSlateWindowElementList& FSlateDrawBuffer::AddWindowElementList(const TSharedRef<SWindow>& ForWindow)
{
	// Windows are painted in the same order every frame, so the search starts after the list found
	// last: one comparison per window instead of a scan of the pool. Pinning the pooled windows to
	// compare them would also cost two atomic count changes per entry looked at.
	const int32 Count = Pool.Num();
	for (int32 Step = 0; Step < Count; ++Step)
	{
		// The modulo wraps the start: with three windows and the third found last, NextSearchIndex
		// is 3 and the search begins at 0. An empty pool skips the loop, so nothing is divided by
		// zero.
		const int32 Index = (NextSearchIndex + Step) % Count;
		FPooledList& Pooled = Pool[Index];
		if (Pooled.Window.HasSameObject(&ForWindow.Get()))
		{
			NextSearchIndex = Index + 1;
			Pooled.List->ResetElementList();
			ActiveLists.Add(Pooled.List.Get());
			return *Pooled.List;
		}
	}
	FPooledList& Pooled = Pool[Pool.Emplace()];
	Pooled.Window = ForWindow;
	// The list has its own allocation, so pointers in ActiveLists and references held by callers
	// survive growth of the pool.
	Pooled.List = MakeShared<FSlateWindowElementList>(ForWindow);
	NextSearchIndex = Pool.Num();
	ActiveLists.Add(Pooled.List.Get());
	return *Pooled.List;
}

void FSlateDrawBuffer::ClearBuffer()
{
	// ActiveLists holds plain pointers to pooled lists, so it is emptied before any of them is
	// freed.
	ActiveLists.Reset();
	NextSearchIndex = 0;
	// Going backwards, a removal shifts only entries already visited. Lists of living windows keep
	// their contents until AddWindowElementList resets them.
	for (int32 Index = Pool.Num() - 1; Index >= 0; --Index)
	{
		if (!Pool[Index].Window.IsValid())
		{
			Pool.RemoveAt(Index);
		}
	}
}
