// FPaintArgs: what every widget's paint receives beside its geometry: the widget painting it, the
// frame's time, the window's desktop offset, whether the parents let hit testing through, and
// the hit-test grid that records what was painted where.
#pragma once

#include "CoreTypes.h"
#include "Math/Vector2D.h"

class FHittestGrid;
class SWidget;

class SLATECORE_API FPaintArgs
{
public:
	FPaintArgs(const SWidget* InPaintParent, FHittestGrid* InHittestGrid, const FVector2D& InWindowOffset,
		double InCurrentTime, float InDeltaTime);

	// The same arguments one level down the tree.
	FPaintArgs WithNewParent(const SWidget* InPaintParent) const;
	// The same arguments with the inherited hit-testability narrowed.
	FPaintArgs WithInheritedHittestability(bool bInInheritedHittestability) const;

	const SWidget* GetPaintParent() const { return PaintParent; }
	FHittestGrid* GetHittestGrid() const { return HittestGrid; }
	// Desktop position of the window's origin: paint space plus this is screen space.
	const FVector2D& GetWindowToDesktopTransform() const { return WindowOffset; }
	double GetCurrentTime() const { return CurrentTime; }
	float GetDeltaTime() const { return DeltaTime; }
	// False once an ancestor's visibility keeps its children from hit testing.
	bool GetInheritedHittestability() const { return bInheritedHittestability; }

private:
	const SWidget* PaintParent;
	FHittestGrid* HittestGrid;
	FVector2D WindowOffset;
	double CurrentTime;
	float DeltaTime;
	bool bInheritedHittestability;
};
