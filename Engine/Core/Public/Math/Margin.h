// FMargin: space around the four sides of a box (padding, slot offsets, border-brush margins).
#pragma once

#include "CoreTypes.h"
#include "Math/Vector2D.h"

// The axis a layout runs along.
enum EOrientation : int
{
	Orient_Horizontal,
	Orient_Vertical,
};

struct FMargin
{
	float Left;
	float Top;
	float Right;
	float Bottom;

	constexpr FMargin() : Left(0.0f), Top(0.0f), Right(0.0f), Bottom(0.0f) {}
	// The same space on all four sides.
	constexpr FMargin(float UniformMargin) : Left(UniformMargin), Top(UniformMargin), Right(UniformMargin), Bottom(UniformMargin) {}
	// Horizontal for left and right, Vertical for top and bottom.
	constexpr FMargin(float Horizontal, float Vertical) : Left(Horizontal), Top(Vertical), Right(Horizontal), Bottom(Vertical) {}
	constexpr FMargin(const FVector2D& HorizontalAndVertical)
		: Left(HorizontalAndVertical.X), Top(HorizontalAndVertical.Y), Right(HorizontalAndVertical.X), Bottom(HorizontalAndVertical.Y)
	{
	}
	constexpr FMargin(float InLeft, float InTop, float InRight, float InBottom) : Left(InLeft), Top(InTop), Right(InRight), Bottom(InBottom) {}

	constexpr FMargin operator*(float Scale) const { return FMargin(Left * Scale, Top * Scale, Right * Scale, Bottom * Scale); }
	constexpr FMargin operator*(const FMargin& Scale) const
	{
		return FMargin(Left * Scale.Left, Top * Scale.Top, Right * Scale.Right, Bottom * Scale.Bottom);
	}
	constexpr FMargin operator+(const FMargin& Other) const
	{
		return FMargin(Left + Other.Left, Top + Other.Top, Right + Other.Right, Bottom + Other.Bottom);
	}
	constexpr FMargin operator-(const FMargin& Other) const
	{
		return FMargin(Left - Other.Left, Top - Other.Top, Right - Other.Right, Bottom - Other.Bottom);
	}

	constexpr bool operator==(const FMargin& Other) const
	{
		return Left == Other.Left && Top == Other.Top && Right == Other.Right && Bottom == Other.Bottom;
	}
	constexpr bool operator!=(const FMargin& Other) const { return !(*this == Other); }

	// The room the margin takes: left plus right across, top plus bottom down.
	constexpr FVector2D GetDesiredSize() const { return FVector2D(Left + Right, Top + Bottom); }
	constexpr FVector2D GetTopLeft() const { return FVector2D(Left, Top); }

	template <EOrientation Orientation>
	constexpr float GetTotalSpaceAlong() const
	{
		return Orientation == Orient_Horizontal ? Left + Right : Top + Bottom;
	}

	constexpr bool IsUniform() const { return Left == Top && Left == Right && Left == Bottom; }
};
