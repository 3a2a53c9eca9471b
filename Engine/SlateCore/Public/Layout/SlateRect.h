// FSlateRect: an axis-aligned rectangle given by its edges, in whatever space its user works in.
#pragma once

#include "CoreTypes.h"
#include "Math/Margin.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector2D.h"

// Stores only four edges and derives size, centre and corners from them on each call. Y grows
// downwards, so a normal rectangle has Top <= Bottom. The edges are public and no constructor
// reorders or clamps them, so an inverted rectangle can exist until a caller checks IsValid.
// Combining and resizing methods leave their operands alone and return a new rectangle.
class FSlateRect
{
public:
	// The default rectangle (-1, -1, -1, -1) is the "not set" rectangle: IsValid is false.
	constexpr explicit FSlateRect(float InLeft = -1.0f, float InTop = -1.0f, float InRight = -1.0f, float InBottom = -1.0f)
		: Left(InLeft), Top(InTop), Right(InRight), Bottom(InBottom)
	{
	}

	constexpr FSlateRect(const FVector2D& InStartPos, const FVector2D& InEndPos)
		: Left(InStartPos.X), Top(InStartPos.Y), Right(InEndPos.X), Bottom(InEndPos.Y)
	{
	}

	static constexpr FSlateRect FromPointAndExtent(const FVector2D& TopLeft, const FVector2D& Size)
	{
		// A negative Size is kept as it is and gives an inverted rectangle.
		return FSlateRect(TopLeft, TopLeft + Size);
	}

	// Set and not inverted.
	constexpr bool IsValid() const
	{
		// All four edges must be -1 to count as not set, so (-1, -1, 5, 5) is valid. A zero-size
		// rectangle elsewhere is valid too, though IsEmpty.
		return !(Left == -1.0f && Right == -1.0f && Bottom == -1.0f && Top == -1.0f) && Right >= Left && Bottom >= Top;
	}

	// No area.
	constexpr bool IsEmpty() const { return GetSize().X <= 0.0f || GetSize().Y <= 0.0f; }

	constexpr FVector2D GetSize() const { return FVector2D(Right - Left, Bottom - Top); }
	constexpr float GetArea() const { return (Right - Left) * (Bottom - Top); }
	constexpr FVector2D GetCenter() const { return FVector2D((Left + Right) * 0.5f, (Top + Bottom) * 0.5f); }
	constexpr FVector2D GetTopLeft() const { return FVector2D(Left, Top); }
	constexpr FVector2D GetTopRight() const { return FVector2D(Right, Top); }
	constexpr FVector2D GetBottomLeft() const { return FVector2D(Left, Bottom); }
	constexpr FVector2D GetBottomRight() const { return FVector2D(Right, Bottom); }

	// Edges included.
	constexpr bool ContainsPoint(const FVector2D& Point) const
	{
		return Point.X >= Left && Point.X <= Right && Point.Y >= Top && Point.Y <= Bottom;
	}

	// The common part of both rectangles. Without overlap the result is the zero rectangle
	// (0, 0, 0, 0), which must not be drawn.
	constexpr FSlateRect IntersectionWith(const FSlateRect& Other) const
	{
		bool bOverlapping = false;
		return IntersectionWith(Other, bOverlapping);
	}

	constexpr FSlateRect IntersectionWith(const FSlateRect& Other, bool& bOutOverlapping) const
	{
		// The inner edge wins on each side: (0, 0, 10, 10) with (6, 4, 20, 8) gives (6, 4, 10, 8).
		const FSlateRect Intersected(Left > Other.Left ? Left : Other.Left, Top > Other.Top ? Top : Other.Top,
			Right < Other.Right ? Right : Other.Right, Bottom < Other.Bottom ? Bottom : Other.Bottom);
		// Strict comparisons let touching rectangles count as overlapping, with a zero-area
		// result, whereas DoRectanglesIntersect rejects them.
		if (Intersected.Bottom < Intersected.Top || Intersected.Right < Intersected.Left)
		{
			bOutOverlapping = false;
			return FSlateRect(0.0f, 0.0f, 0.0f, 0.0f);
		}
		bOutOverlapping = true;
		return Intersected;
	}

	// The smallest rectangle holding both.
	constexpr FSlateRect Expand(const FSlateRect& Other) const
	{
		// A rectangle that is not set is not skipped: its -1 edges join the minimum and maximum.
		return FSlateRect(Left < Other.Left ? Left : Other.Left, Top < Other.Top ? Top : Other.Top,
			Right > Other.Right ? Right : Other.Right, Bottom > Other.Bottom ? Bottom : Other.Bottom);
	}

	constexpr FSlateRect ExtendBy(const FMargin& Extend) const
	{
		return FSlateRect(Left - Extend.Left, Top - Extend.Top, Right + Extend.Right, Bottom + Extend.Bottom);
	}

	constexpr FSlateRect InsetBy(const FMargin& Inset) const
	{
		// Nothing is clamped: insets of 6 on both sides of a 0 to 10 width give Left 6 and Right
		// 4, which IsValid rejects.
		return FSlateRect(Left + Inset.Left, Top + Inset.Top, Right - Inset.Right, Bottom - Inset.Bottom);
	}

	constexpr FSlateRect OffsetBy(const FVector2D& Offset) const
	{
		return FSlateRect(GetTopLeft() + Offset, GetBottomRight() + Offset);
	}

	// Every edge to the nearest whole pixel.
	FSlateRect Round() const
	{
		// Edges round independently, so the size may change (0.4 to 1.6 becomes 0 to 2), but
		// rectangles sharing an edge still share it.
		return FSlateRect(FMath::RoundToFloat(Left), FMath::RoundToFloat(Top), FMath::RoundToFloat(Right),
			FMath::RoundToFloat(Bottom));
	}

	constexpr bool operator==(const FSlateRect& Other) const
	{
		// Exact float comparison, without tolerance.
		return Left == Other.Left && Top == Other.Top && Right == Other.Right && Bottom == Other.Bottom;
	}
	constexpr bool operator!=(const FSlateRect& Other) const { return !(*this == Other); }

	// Overlap with a positive area.
	static constexpr bool DoRectanglesIntersect(const FSlateRect& A, const FSlateRect& B)
	{
		// Negates the four ways to be apart; >= and <= make a shared edge count as apart.
		return !(B.Left >= A.Right || B.Right <= A.Left || B.Top >= A.Bottom || B.Bottom <= A.Top);
	}

	float Left;
	float Top;
	float Right;
	float Bottom;
};
