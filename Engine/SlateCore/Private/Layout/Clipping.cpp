/*
 * Builds clipping zones from rectangles, geometries or four corners, and tests points against
 * them. Both geometry constructors transform the local corners and pass them to
 * InitializeFromArbitraryPoints, which decides between a rounded rectangle and a free quad. That
 * choice is kept in bIsAxisAligned and selects the test used by IsPointInside.
 */
#include "Layout/Clipping.h"

#include "Layout/Geometry.h"
#include "Layout/PaintGeometry.h"
#include "Math/UnrealMathUtility.h"

FSlateClippingZone::FSlateClippingZone(const FSlateRect& AxisAlignedRect)
{
	// Scissor rectangles are whole pixels; rounding here keeps every renderer's clip the same.
	const FSlateRect Rounded = AxisAlignedRect.Round();
	TopLeft = Rounded.GetTopLeft();
	TopRight = Rounded.GetTopRight();
	BottomLeft = Rounded.GetBottomLeft();
	BottomRight = Rounded.GetBottomRight();
	bIsAxisAligned = true;
}

FSlateClippingZone::FSlateClippingZone(const FGeometry& BoundingGeometry)
{
	// The accumulated render transform may rotate or shear, so all four corners are transformed,
	// not just two.
	const FSlateRenderTransform& Transform = BoundingGeometry.GetAccumulatedRenderTransform();
	const FVector2D LocalSize = BoundingGeometry.GetLocalSize();
	InitializeFromArbitraryPoints(Transform.TransformPoint(FVector2D(0.0f, 0.0f)),
		Transform.TransformPoint(FVector2D(LocalSize.X, 0.0f)), Transform.TransformPoint(FVector2D(0.0f, LocalSize.Y)),
		Transform.TransformPoint(LocalSize));
}

FSlateClippingZone::FSlateClippingZone(const FPaintGeometry& PaintingGeometry)
{
	const FSlateRenderTransform& Transform = PaintingGeometry.GetAccumulatedRenderTransform();
	const FVector2D LocalSize = PaintingGeometry.GetLocalSize();
	InitializeFromArbitraryPoints(Transform.TransformPoint(FVector2D(0.0f, 0.0f)),
		Transform.TransformPoint(FVector2D(LocalSize.X, 0.0f)), Transform.TransformPoint(FVector2D(0.0f, LocalSize.Y)),
		Transform.TransformPoint(LocalSize));
}

FSlateClippingZone::FSlateClippingZone(const FVector2D& InTopLeft, const FVector2D& InTopRight,
	const FVector2D& InBottomLeft, const FVector2D& InBottomRight)
{
	InitializeFromArbitraryPoints(InTopLeft, InTopRight, InBottomLeft, InBottomRight);
}

void FSlateClippingZone::InitializeFromArbitraryPoints(const FVector2D& InTopLeft, const FVector2D& InTopRight,
	const FVector2D& InBottomLeft, const FVector2D& InBottomRight)
{
	// The comparison is exact, so a tiny rotation already makes the zone a quad. A quarter turn
	// does so too, because its left corners no longer share an X.
	bIsAxisAligned = InTopLeft.X == InBottomLeft.X && InTopRight.X == InBottomRight.X && InTopLeft.Y == InTopRight.Y
		&& InBottomLeft.Y == InBottomRight.Y;
	if (bIsAxisAligned)
	{
		// An axis-aligned quad is a rectangle: normalise it (a mirroring transform may have
		// swapped corners) and round it like any other rectangle.
		const FSlateRect Rounded = FSlateRect(FMath::Min(InTopLeft.X, InTopRight.X), FMath::Min(InTopLeft.Y, InBottomLeft.Y),
			FMath::Max(InTopLeft.X, InTopRight.X), FMath::Max(InTopLeft.Y, InBottomLeft.Y))
										 .Round();
		TopLeft = Rounded.GetTopLeft();
		TopRight = Rounded.GetTopRight();
		BottomLeft = Rounded.GetBottomLeft();
		BottomRight = Rounded.GetBottomRight();
	}
	else
	{
		// Corners of a free quad keep their fractions, as rounding them one by one would change
		// its shape.
		TopLeft = InTopLeft;
		TopRight = InTopRight;
		BottomLeft = InBottomLeft;
		BottomRight = InBottomRight;
	}
}

FSlateRect FSlateClippingZone::GetBoundingBox() const
{
	const FVector2D Points[4] = {TopLeft, TopRight, BottomLeft, BottomRight};
	// Starting from a real corner, not from zero, keeps the origin out of the box.
	FSlateRect Box(Points[0], Points[0]);
	for (const FVector2D& Point : Points)
	{
		Box.Left = FMath::Min(Box.Left, Point.X);
		Box.Top = FMath::Min(Box.Top, Point.Y);
		Box.Right = FMath::Max(Box.Right, Point.X);
		Box.Bottom = FMath::Max(Box.Bottom, Point.Y);
	}
	return Box;
}

bool FSlateClippingZone::IsPointInside(const FVector2D& Point) const
{
	if (bIsAxisAligned)
	{
		return GetBoundingBox().ContainsPoint(Point);
	}
	// Inside a convex quad: on the same side of all four edges, walking around it.
	const FVector2D Corners[4] = {TopLeft, TopRight, BottomRight, BottomLeft};
	float Sign = 0.0f;
	for (int32 Index = 0; Index < 4; ++Index)
	{
		const FVector2D& A = Corners[Index];
		const FVector2D& B = Corners[(Index + 1) % 4];
		// The cross product's sign tells the side of the edge. For the diamond (5,0), (10,5),
		// (5,10), (0,5), the centre (5,5) gives 25 on every edge, while (10,0) gives -25 and then
		// 25 and is rejected.
		const float Cross = (B - A) ^ (Point - A);
		// Zero means that the point lies on the edge's line, which decides nothing, so points on
		// the border count as inside.
		if (Cross != 0.0f)
		{
			// Comparing with the sign seen before, not with a fixed one, makes the test work for
			// either winding, as after mirroring.
			if (Sign != 0.0f && (Cross > 0.0f) != (Sign > 0.0f))
			{
				return false;
			}
			Sign = Cross;
		}
	}
	return true;
}

bool FSlateClippingZone::operator==(const FSlateClippingZone& Other) const
{
	// Corners are compared by position, so the same area with its corners in another order is not
	// equal.
	return TopLeft == Other.TopLeft && TopRight == Other.TopRight && BottomLeft == Other.BottomLeft
		&& BottomRight == Other.BottomRight && bIsAxisAligned == Other.bIsAxisAligned && bIntersect == Other.bIntersect;
}
