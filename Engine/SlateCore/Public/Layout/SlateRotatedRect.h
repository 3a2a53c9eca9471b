// FSlateRotatedRect: a rectangle under a render transform, a corner and two edge vectors.
#pragma once

#include "CoreTypes.h"
#include "Layout/SlateRect.h"
#include "Math/TransformCalculus2D.h"
#include "Math/Vector2D.h"
#include "Rendering/SlateLayoutTransform.h"

class SLATECORE_API FSlateRotatedRect
{
public:
	FSlateRotatedRect();
	explicit FSlateRotatedRect(const FSlateRect& AlignedRect);
	FSlateRotatedRect(const FVector2D& InTopLeft, const FVector2D& InExtentX, const FVector2D& InExtentY);

	// The smallest axis-aligned rectangle holding all four corners.
	FSlateRect ToBoundingRect() const;

	// Whether the point lies inside (edges included).
	bool IsUnderLocation(const FVector2D& Location) const;

	bool operator==(const FSlateRotatedRect& Other) const
	{
		return TopLeft == Other.TopLeft && ExtentX == Other.ExtentX && ExtentY == Other.ExtentY;
	}

	FVector2D TopLeft;
	// Edge from the top-left to the top-right corner.
	FVector2D ExtentX;
	// Edge from the top-left to the bottom-left corner.
	FVector2D ExtentY;
};

// The rectangle under any transform of the transform calculus.
template <typename TransformType>
FSlateRotatedRect TransformRect(const TransformType& Transform, const FSlateRotatedRect& Rect)
{
	return FSlateRotatedRect(
		TransformPoint(Transform, Rect.TopLeft), TransformVector(Transform, Rect.ExtentX), TransformVector(Transform, Rect.ExtentY));
}

// An axis-aligned rectangle under a transform that keeps axes aligned (scale and translation).
template <typename TransformType>
FSlateRect TransformRect(const TransformType& Transform, const FSlateRect& Rect)
{
	const FVector2D TopLeft = TransformPoint(Transform, Rect.GetTopLeft());
	const FVector2D BottomRight = TransformPoint(Transform, Rect.GetBottomRight());
	return FSlateRect(FMath::Min(TopLeft.X, BottomRight.X), FMath::Min(TopLeft.Y, BottomRight.Y),
		FMath::Max(TopLeft.X, BottomRight.X), FMath::Max(TopLeft.Y, BottomRight.Y));
}
