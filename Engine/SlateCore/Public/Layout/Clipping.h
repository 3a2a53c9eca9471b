// Clipping: how a widget clips what it and its children draw, and the clip zone pushed on a
// window element list.
#pragma once

#include "CoreTypes.h"
#include "Layout/SlateRect.h"
#include "Math/Vector2D.h"

class FGeometry;
class FPaintGeometry;

enum class EWidgetClipping : uint8
{
	// Clip as the parent does; the widget adds no clipping of its own.
	Inherit,
	// Clip to the widget's bounds, intersected with the parent's clip.
	ClipToBounds,
	// Clip to the widget's bounds, ignoring the parent's clip.
	ClipToBoundsWithoutIntersecting,
	// Clip to the bounds even where an optimisation would skip it.
	ClipToBoundsAlways,
	// Clip only where the content may overflow; treated as ClipToBounds here.
	OnDemand,
};

// A clip area: four corners in window (render) space. An axis-aligned zone is a rectangle; a
// rotated one is clipped against its bounding box by renderers that only scissor.
class SLATECORE_API FSlateClippingZone
{
public:
	// An axis-aligned zone; its edges are rounded to whole pixels as scissor rectangles are.
	explicit FSlateClippingZone(const FSlateRect& AxisAlignedRect);
	// The geometry's local rectangle under its accumulated render transform.
	explicit FSlateClippingZone(const FGeometry& BoundingGeometry);
	explicit FSlateClippingZone(const FPaintGeometry& PaintingGeometry);
	FSlateClippingZone(const FVector2D& InTopLeft, const FVector2D& InTopRight, const FVector2D& InBottomLeft,
		const FVector2D& InBottomRight);

	bool IsAxisAligned() const { return bIsAxisAligned; }
	FSlateRect GetBoundingBox() const;
	bool IsPointInside(const FVector2D& Point) const;

	// Whether the zone is intersected with the zone below it on the clip stack.
	bool GetShouldIntersectParent() const { return bIntersect; }
	void SetShouldIntersectParent(bool bValue) { bIntersect = bValue; }

	bool operator==(const FSlateClippingZone& Other) const;

	FVector2D TopLeft;
	FVector2D TopRight;
	FVector2D BottomLeft;
	FVector2D BottomRight;

private:
	void InitializeFromArbitraryPoints(const FVector2D& InTopLeft, const FVector2D& InTopRight,
		const FVector2D& InBottomLeft, const FVector2D& InBottomRight);

	bool bIsAxisAligned = true;
	bool bIntersect = true;
};
