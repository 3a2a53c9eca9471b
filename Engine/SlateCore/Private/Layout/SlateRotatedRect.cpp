/*
 * Describes a rectangle that may be rotated or sheared as one corner and two edge vectors, from
 * which the other corners follow by addition. An upright rectangle converts to this form, and
 * ToBoundingRect goes back to an upright one, losing any rotation.
 */
#include "Layout/SlateRotatedRect.h"

#include "Math/UnrealMathUtility.h"

FSlateRotatedRect::FSlateRotatedRect() : TopLeft(0.0f, 0.0f), ExtentX(0.0f, 0.0f), ExtentY(0.0f, 0.0f) {}

FSlateRotatedRect::FSlateRotatedRect(const FSlateRect& AlignedRect)
	: TopLeft(AlignedRect.Left, AlignedRect.Top), ExtentX(AlignedRect.Right - AlignedRect.Left, 0.0f),
	  ExtentY(0.0f, AlignedRect.Bottom - AlignedRect.Top)
{
}

FSlateRotatedRect::FSlateRotatedRect(const FVector2D& InTopLeft, const FVector2D& InExtentX, const FVector2D& InExtentY)
	: TopLeft(InTopLeft), ExtentX(InExtentX), ExtentY(InExtentY)
{
}

// Takes the extremes of the four corners. Corner (0, 0) with edges (3, 4) and (-4, 3) gives left
// -4, top 0, right 3, bottom 7.
FSlateRect FSlateRotatedRect::ToBoundingRect() const
{
	const FVector2D Points[4] = {TopLeft, TopLeft + ExtentX, TopLeft + ExtentY, TopLeft + ExtentX + ExtentY};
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

bool FSlateRotatedRect::IsUnderLocation(const FVector2D& Location) const
{
	// Solve Location = TopLeft + s * ExtentX + t * ExtentY; inside when both s and t are in [0, 1].
	const FVector2D Offset = Location - TopLeft;
	const float Det = ExtentX ^ ExtentY;
	if (Det == 0.0f)
	{
		// A collapsed rectangle has no inside.
		return false;
	}
	// Dividing by the signed determinant keeps the test valid for mirrored rectangles. The edges
	// count as inside.
	const float S = (Offset ^ ExtentY) / Det;
	const float T = (ExtentX ^ Offset) / Det;
	return S >= 0.0f && S <= 1.0f && T >= 0.0f && T <= 1.0f;
}
