/*
 * Finds the widget under the cursor from what was painted: Clear starts a frame, AddWidget records
 * widgets in paint order, and the queries search from the last entry back. Entries do not keep
 * their widgets alive.
 */
#include "Input/HittestGrid.h"

#include "Widgets/SWidget.h"

FHittestGrid::FHittestGrid() : WindowOffset(0.0f, 0.0f) {}

FHittestGrid::~FHittestGrid() = default;

void FHittestGrid::Clear(const FVector2D& InWindowOffset)
{
	Entries.Reset();
	WindowOffset = InWindowOffset;
}

void FHittestGrid::AddWidget(const TSharedRef<const SWidget>& InWidget, const FGeometry& InPaintGeometry, const FSlateRect& InClipRect)
{
	FEntry& Entry = Entries[Entries.Emplace()];
	Entry.Widget = InWidget;
	Entry.Geometry = InPaintGeometry;
	Entry.ClipRect = InClipRect;
}

TSharedPtr<SWidget> FHittestGrid::FindTopmostWidgetAt(const FVector2D& DesktopPoint) const
{
	// Geometry and clip rectangles are relative to the window: desktop (500, 300) with the window
	// at (400, 200) becomes (100, 100).
	const FVector2D PaintPoint = DesktopPoint - WindowOffset;
	// Later entries were painted on top of earlier ones.
	for (int32 Index = Entries.Num() - 1; Index >= 0; --Index)
	{
		const FEntry& Entry = Entries[Index];
		if (Entry.ClipRect.ContainsPoint(PaintPoint) && Entry.Geometry.IsUnderLocation(PaintPoint))
		{
			// A widget destroyed since it was painted is skipped, and the search goes on beneath
			// it.
			if (TSharedPtr<const SWidget> Widget = Entry.Widget.Pin())
			{
				return ConstCastSharedPtr<SWidget>(Widget);
			}
		}
	}
	return TSharedPtr<SWidget>();
}

void FHittestGrid::GetBubblePath(const FVector2D& DesktopPoint, TArray<TSharedRef<SWidget>>& OutPath) const
{
	OutPath.Reset();
	TSharedPtr<SWidget> Current = FindTopmostWidgetAt(DesktopPoint);
	while (Current.IsValid())
	{
		// Inserting at the front while climbing the parents leaves the path ordered from root to
		// hit widget.
		OutPath.Insert(Current.ToSharedRef(), 0);
		Current = Current->GetParentWidget();
	}
}
