/*
 * Bundles the context passed down during painting. The With functions change a copy, so a parent's
 * arguments stay intact for its other children; the widget and grid pointers are plain and not
 * owned.
 */
#include "Types/PaintArgs.h"

FPaintArgs::FPaintArgs(const SWidget* InPaintParent, FHittestGrid* InHittestGrid, const FVector2D& InWindowOffset,
	double InCurrentTime, float InDeltaTime)
	: PaintParent(InPaintParent), HittestGrid(InHittestGrid), WindowOffset(InWindowOffset), CurrentTime(InCurrentTime),
	  DeltaTime(InDeltaTime), bInheritedHittestability(true)
{
}

FPaintArgs FPaintArgs::WithNewParent(const SWidget* InPaintParent) const
{
	FPaintArgs Args(*this);
	Args.PaintParent = InPaintParent;
	return Args;
}

FPaintArgs FPaintArgs::WithInheritedHittestability(bool bInInheritedHittestability) const
{
	FPaintArgs Args(*this);
	Args.bInheritedHittestability = bInInheritedHittestability;
	return Args;
}
