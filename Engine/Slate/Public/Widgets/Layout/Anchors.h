// FAnchors: where a constraint canvas slot is attached, as fractions of the canvas (0 the left or
// top edge, 1 the right or bottom). Equal minimum and maximum on an axis pin the slot to a point;
// different ones stretch it between them.
#pragma once

#include "CoreMinimal.h"
#include "Math/Vector2D.h"

struct FAnchors
{
	FAnchors() : Minimum(0.0f, 0.0f), Maximum(0.0f, 0.0f) {}
	explicit FAnchors(float UnifiedAnchor) : Minimum(UnifiedAnchor, UnifiedAnchor), Maximum(UnifiedAnchor, UnifiedAnchor) {}
	FAnchors(float Horizontal, float Vertical) : Minimum(Horizontal, Vertical), Maximum(Horizontal, Vertical) {}
	FAnchors(float MinX, float MinY, float MaxX, float MaxY) : Minimum(MinX, MinY), Maximum(MaxX, MaxY) {}

	bool IsStretchedHorizontal() const { return Minimum.X != Maximum.X; }
	bool IsStretchedVertical() const { return Minimum.Y != Maximum.Y; }

	bool operator==(const FAnchors& Other) const { return Minimum == Other.Minimum && Maximum == Other.Maximum; }
	bool operator!=(const FAnchors& Other) const { return !(*this == Other); }

	FVector2D Minimum;
	FVector2D Maximum;
};
