// FIntPoint: a point or size in whole units (texture sizes, pixel positions).
#pragma once

#include "CoreTypes.h"
#include "Math/UnrealMathUtility.h"

// Pairs two signed 32-bit integers and does its arithmetic axis by axis without widening, so
// results have to fit in int32. The plain operators return a new point, while the compound ones
// change this point and return it for chaining. Equality and GetTypeHash read the same two fields,
// so equal points hash alike.
struct CORE_API FIntPoint
{
	int32 X;
	int32 Y;

	static const FIntPoint ZeroValue;
	static const FIntPoint NoneValue;

	// Left uninitialised, as the engine's is, so arrays of points can grow without writing them.
	FIntPoint() = default;
	constexpr FIntPoint(int32 InX, int32 InY) : X(InX), Y(InY) {}
	constexpr explicit FIntPoint(int32 InXY) : X(InXY), Y(InXY) {}
	constexpr explicit FIntPoint(EForceInit) : X(0), Y(0) {}

	constexpr bool operator==(const FIntPoint& Other) const { return X == Other.X && Y == Other.Y; }
	constexpr bool operator!=(const FIntPoint& Other) const { return !(*this == Other); }

	constexpr FIntPoint operator+(const FIntPoint& Other) const { return FIntPoint(X + Other.X, Y + Other.Y); }
	constexpr FIntPoint operator-(const FIntPoint& Other) const { return FIntPoint(X - Other.X, Y - Other.Y); }
	constexpr FIntPoint operator*(int32 Scale) const { return FIntPoint(X * Scale, Y * Scale); }
	// Integer division drops the fraction towards zero: (7, -7) / 2 gives (3, -3). The divisor
	// must not be zero.
	constexpr FIntPoint operator/(int32 Divisor) const { return FIntPoint(X / Divisor, Y / Divisor); }
	constexpr FIntPoint operator/(const FIntPoint& Other) const { return FIntPoint(X / Other.X, Y / Other.Y); }
	constexpr FIntPoint operator-() const { return FIntPoint(-X, -Y); }

	FIntPoint& operator+=(const FIntPoint& Other) { X += Other.X; Y += Other.Y; return *this; }
	FIntPoint& operator-=(const FIntPoint& Other) { X -= Other.X; Y -= Other.Y; return *this; }
	FIntPoint& operator*=(int32 Scale) { X *= Scale; Y *= Scale; return *this; }
	FIntPoint& operator/=(int32 Divisor) { X /= Divisor; Y /= Divisor; return *this; }

	// Index 0 is X; any other value, not just 1, selects Y.
	int32& operator[](int32 Index) { return Index == 0 ? X : Y; }
	int32 operator[](int32 Index) const { return Index == 0 ? X : Y; }

	constexpr int32 GetMax() const { return FMath::Max(X, Y); }
	constexpr int32 GetMin() const { return FMath::Min(X, Y); }
	// The sum fits in int32 while neither component exceeds 32767 in magnitude.
	constexpr int32 SizeSquared() const { return X * X + Y * Y; }
	// The cast truncates the root, so (3, 4) gives 5 but (1, 1) gives 1.
	int32 Size() const { return static_cast<int32>(FMath::Sqrt(static_cast<float>(SizeSquared()))); }

	constexpr FIntPoint ComponentMax(const FIntPoint& Other) const
	{
		return FIntPoint(FMath::Max(X, Other.X), FMath::Max(Y, Other.Y));
	}
	constexpr FIntPoint ComponentMin(const FIntPoint& Other) const
	{
		return FIntPoint(FMath::Min(X, Other.X), FMath::Min(Y, Other.Y));
	}

	// Counts the blocks needed to cover a size: (5, 8) by 4 gives (2, 2).
	static constexpr FIntPoint DivideAndRoundUp(FIntPoint Lhs, int32 Divisor)
	{
		return FIntPoint(FMath::DivideAndRoundUp(Lhs.X, Divisor), FMath::DivideAndRoundUp(Lhs.Y, Divisor));
	}

	friend constexpr uint32 GetTypeHash(const FIntPoint& Point)
	{
		// Scaling only X makes the order matter, so (1, 2) and (2, 1) hash differently; the
		// unsigned casts let the product wrap.
		return static_cast<uint32>(Point.X) * 0x9E3779B1u ^ static_cast<uint32>(Point.Y);
	}
};
