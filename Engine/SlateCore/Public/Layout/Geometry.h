// FGeometry: a widget's place on screen, handed down the widget tree during arrange, paint, tick
// and input.
//
// A geometry is a local rectangle, (0, 0) to its local Size, plus two accumulated transforms that
// take local points to the window: the layout transform (uniform scale and translation, what
// panels arrange) and the render transform (layout plus any render transforms of the widget and
// its ancestors, what is drawn and hit-tested). A child geometry is made from its parent's with
// MakeChild; the layout scale therefore multiplies down the tree, which is how scale boxes and
// DPI scalers scale everything below them.
#pragma once

#include "CoreTypes.h"
#include "Layout/PaintGeometry.h"
#include "Layout/SlateRect.h"
#include "Layout/SlateRotatedRect.h"
#include "Math/Vector2D.h"
#include "Rendering/SlateLayoutTransform.h"
#include "Rendering/SlateRenderTransform.h"
#include "Templates/SharedPointer.h"

class FArrangedWidget;
class FString;
class SWidget;

class SLATECORE_API FGeometry
{
public:
	// A zero-size geometry at the origin, scale 1.
	FGeometry();

	// A child placed at OffsetFromParent (in the parent's local units) with the given size and
	// relative scale, below a parent whose absolute position and scale are given.
	FGeometry(const FVector2D& OffsetFromParent, const FVector2D& ParentAbsolutePosition, const FVector2D& InLocalSize,
		float InScale);

	// The geometry of a root widget (a window's content): local size and the layout transform to
	// the window; with no render transform beyond the layout.
	static FGeometry MakeRoot(const FVector2D& LocalSize, const FSlateLayoutTransform& LayoutTransform);
	static FGeometry MakeRoot(const FVector2D& LocalSize, const FSlateLayoutTransform& LayoutTransform,
		const FSlateRenderTransform& RenderTransform);

	// A child geometry: its local size and its layout transform relative to this geometry; the
	// render transform (about the normalised pivot, (0.5, 0.5) is the centre) applies to the child
	// and everything below it.
	FGeometry MakeChild(const FVector2D& LocalSize, const FSlateLayoutTransform& LayoutTransform,
		const FSlateRenderTransform& RenderTransform, const FVector2D& RenderTransformPivot) const;
	FGeometry MakeChild(const FVector2D& LocalSize, const FSlateLayoutTransform& LayoutTransform) const;
	FGeometry MakeChild(const FVector2D& ChildOffset, const FVector2D& LocalSize, float ChildScale = 1.0f) const;
	// The same rectangle with a further render transform about the pivot.
	FGeometry MakeChild(const FSlateRenderTransform& RenderTransform, const FVector2D& RenderTransformPivot = FVector2D(0.5f, 0.5f)) const;

	// A child geometry for a widget, including the widget's own render transform if it has one.
	FArrangedWidget MakeChild(const TSharedRef<SWidget>& ChildWidget, const FVector2D& LocalSize,
		const FSlateLayoutTransform& LayoutTransform) const;
	FArrangedWidget MakeChild(const TSharedRef<SWidget>& ChildWidget, const FVector2D& ChildOffset,
		const FVector2D& LocalSize, float ChildScale = 1.0f) const;

	// Paint geometries for draw elements: the whole local rectangle, or a sub-rectangle.
	FPaintGeometry ToPaintGeometry() const;
	FPaintGeometry ToPaintGeometry(const FVector2D& LocalOffset, const FVector2D& LocalSize, float LocalScale = 1.0f) const;
	FPaintGeometry ToPaintGeometry(const FVector2D& LocalSize, const FSlateLayoutTransform& LayoutTransform) const;
	FPaintGeometry ToOffsetPaintGeometry(const FVector2D& LocalOffset) const;

	// Local point to window (absolute) space through the render transform, and back.
	FVector2D LocalToAbsolute(const FVector2D& LocalCoordinate) const;
	FVector2D AbsoluteToLocal(const FVector2D& AbsoluteCoordinate) const;
	// The local point snapped so that it lands on a whole absolute pixel.
	FVector2D LocalToRoundedLocal(const FVector2D& LocalCoordinate) const;

	// Bounds in window space: of the layout rectangle, and of the rendered (possibly rotated) one.
	FSlateRect GetLayoutBoundingRect() const;
	FSlateRect GetLayoutBoundingRect(const FSlateRect& LocalSpaceRect) const;
	FSlateRect GetRenderBoundingRect() const;
	FSlateRect GetRenderBoundingRect(const FSlateRect& LocalSpaceRect) const;

	// Whether the absolute point is on the rendered rectangle.
	bool IsUnderLocation(const FVector2D& AbsoluteCoordinate) const;

	const FVector2D& GetLocalSize() const { return Size; }
	FVector2D GetAbsoluteSize() const;
	FVector2D GetAbsolutePosition() const { return AbsolutePosition; }
	// The absolute position of a normalised local coordinate ((1, 1) is the bottom-right corner).
	FVector2D GetAbsolutePositionAtCoordinates(const FVector2D& NormalCoordinates) const;

	FSlateLayoutTransform GetAccumulatedLayoutTransform() const { return FSlateLayoutTransform(Scale, AbsolutePosition); }
	const FSlateRenderTransform& GetAccumulatedRenderTransform() const { return AccumulatedRenderTransform; }
	bool HasRenderTransform() const { return bHasRenderTransform; }

	// Moves this geometry (and so everything made from it) by a further layout transform, as a
	// window offset does when paint space becomes desktop space.
	void AppendTransform(const FSlateLayoutTransform& LayoutTransform);

	bool operator==(const FGeometry& Other) const;
	bool operator!=(const FGeometry& Other) const { return !(*this == Other); }

	FString ToString() const;

	// Local size.
	FVector2D Size;
	// Accumulated layout scale: local units to window pixels.
	float Scale;
	// Window-space position of the local origin under the layout transform.
	FVector2D AbsolutePosition;
	// Position relative to the parent, in the parent's local units.
	FVector2D Position;

private:
	FGeometry(const FVector2D& InLocalSize, const FSlateLayoutTransform& InLocalLayoutTransform,
		const FSlateRenderTransform& InLocalRenderTransform, const FVector2D& InLocalRenderTransformPivot,
		const FSlateLayoutTransform& ParentAccumulatedLayoutTransform,
		const FSlateRenderTransform& ParentAccumulatedRenderTransform, bool bParentHasRenderTransform);

	FSlateRenderTransform AccumulatedRenderTransform;
	bool bHasRenderTransform;
};
