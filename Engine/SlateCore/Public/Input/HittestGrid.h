// FHittestGrid: the widgets of one window that can take pointer input, recorded while painting.
//
// Painting already visits every visible widget with its final geometry and clip, so it records
// here each widget that is hit-test visible (its own visibility and every ancestor's let pointer
// input through). Finding the widget under a point is then a search from the last painted
// (topmost) entry down, and the routing path is that widget and its parents.
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Layout/Geometry.h"
#include "Layout/SlateRect.h"
#include "Math/Vector2D.h"
#include "Templates/SharedPointer.h"

class SWidget;

class SLATECORE_API FHittestGrid
{
public:
	FHittestGrid();
	~FHittestGrid();

	// Starts a new paint; keeps the storage. WindowOffset is the window's desktop position, so
	// that queries take desktop (screen) coordinates.
	void Clear(const FVector2D& InWindowOffset = FVector2D(0.0f, 0.0f));

	// Records a painted widget: its paint-space geometry and the clip rectangle (paint space) in
	// force around it.
	void AddWidget(const TSharedRef<const SWidget>& InWidget, const FGeometry& InPaintGeometry, const FSlateRect& InClipRect);

	// The topmost recorded widget under the desktop point, or null. A widget is under the point
	// when its rendered rectangle holds it and its clip rectangle does too.
	TSharedPtr<SWidget> FindTopmostWidgetAt(const FVector2D& DesktopPoint) const;

	// The topmost widget under the point and its ancestors (parents first), for routing:
	// OutPath[0] is the root, the last entry the widget hit. Empty when nothing is hit.
	void GetBubblePath(const FVector2D& DesktopPoint, TArray<TSharedRef<SWidget>>& OutPath) const;

	int32 NumWidgets() const { return Entries.Num(); }
	const FVector2D& GetWindowOffset() const { return WindowOffset; }

private:
	struct FEntry
	{
		TWeakPtr<const SWidget> Widget;
		FGeometry Geometry;
		FSlateRect ClipRect;
	};

	TArray<FEntry> Entries;
	FVector2D WindowOffset;
};
