// FVector2D: a 2D point, offset or size in float units — Slate's positions, sizes and offsets.
#pragma once

#include "CoreTypes.h"
#include "Math/IntPoint.h"
#include "Math/UnrealMathUtility.h"

// Stores two floats and derives every other result from them on demand, so X and Y may be written
// directly at any time. Operators and queries return new values, while the compound assignments,
// Set, Normalize and the reference accessors change the vector in place. Named helpers reuse the
// operators: Distance subtracts and takes Size, and the static Max and Min forward to ComponentMax
// and ComponentMin. Rounding and clamping come from FMath.
struct CORE_API FVector2D
{
	float X;
	float Y;

	// FVector2D is still incomplete inside its own body, so the constants can only be declared
	// here and need an out-of-class definition.
	static const FVector2D ZeroVector;
	static const FVector2D UnitVector;

	// Left uninitialised, as the engine's is: vertex arrays grow without writing every element.
	// FVector2D(ForceInit) or FVector2D::ZeroVector give a zero vector.
	FVector2D() = default;
	constexpr FVector2D(float InX, float InY) : X(InX), Y(InY) {}
	constexpr explicit FVector2D(EForceInit) : X(0.0f), Y(0.0f) {}
	// Implicit, so an FIntPoint can be passed where an FVector2D is expected. Integers beyond
	// 16777216 may lose their low bits in a float.
	constexpr FVector2D(FIntPoint InPos) : X(static_cast<float>(InPos.X)), Y(static_cast<float>(InPos.Y)) {}

	// Component-wise arithmetic with vectors, and with scalars on every component.
	constexpr FVector2D operator+(const FVector2D& V) const { return FVector2D(X + V.X, Y + V.Y); }
	constexpr FVector2D operator-(const FVector2D& V) const { return FVector2D(X - V.X, Y - V.Y); }
	constexpr FVector2D operator*(const FVector2D& V) const { return FVector2D(X * V.X, Y * V.Y); }
	constexpr FVector2D operator/(const FVector2D& V) const { return FVector2D(X / V.X, Y / V.Y); }
	constexpr FVector2D operator+(float A) const { return FVector2D(X + A, Y + A); }
	constexpr FVector2D operator-(float A) const { return FVector2D(X - A, Y - A); }
	constexpr FVector2D operator*(float Scale) const { return FVector2D(X * Scale, Y * Scale); }
	FVector2D operator/(float Scale) const
	{
		// One division and two multiplications, so the last bit may differ from dividing each
		// component. A zero Scale is not caught: the reciprocal becomes infinite, and a zero
		// component then turns into NaN.
		const float RScale = 1.0f / Scale;
		return FVector2D(X * RScale, Y * RScale);
	}
	constexpr FVector2D operator-() const { return FVector2D(-X, -Y); }

	FVector2D& operator+=(const FVector2D& V) { X += V.X; Y += V.Y; return *this; }
	FVector2D& operator-=(const FVector2D& V) { X -= V.X; Y -= V.Y; return *this; }
	FVector2D& operator*=(const FVector2D& V) { X *= V.X; Y *= V.Y; return *this; }
	FVector2D& operator/=(const FVector2D& V) { X /= V.X; Y /= V.Y; return *this; }
	// Scale is taken by value, so V *= V.X scales both components by the old X: (2, 3) becomes (4,
	// 6).
	FVector2D& operator*=(float Scale) { X *= Scale; Y *= Scale; return *this; }
	FVector2D& operator/=(float V) { const float RV = 1.0f / V; X *= RV; Y *= RV; return *this; }

	// Dot product (|) and the z of the 3D cross product (^).
	constexpr float operator|(const FVector2D& V) const { return X * V.X + Y * V.Y; }
	// The sign tells the side: (1, 0) ^ (0, 1) is 1, the swapped order gives -1, and parallel
	// vectors give 0.
	constexpr float operator^(const FVector2D& V) const { return X * V.Y - Y * V.X; }
	static constexpr float DotProduct(const FVector2D& A, const FVector2D& B) { return A | B; }
	static constexpr float CrossProduct(const FVector2D& A, const FVector2D& B) { return A ^ B; }

	// Exact comparison; Equals takes a tolerance per component.
	constexpr bool operator==(const FVector2D& V) const { return X == V.X && Y == V.Y; }
	constexpr bool operator!=(const FVector2D& V) const { return !(*this == V); }
	// Both components at once, as the engine compares vectors.
	constexpr bool operator<(const FVector2D& V) const { return X < V.X && Y < V.Y; }
	// These comparisons do not order all vectors: for (1, 5) and (2, 3) all four are false. Don't
	// sort by them or replace !(A < B) with A >= B.
	constexpr bool operator>(const FVector2D& V) const { return X > V.X && Y > V.Y; }
	constexpr bool operator<=(const FVector2D& V) const { return X <= V.X && Y <= V.Y; }
	constexpr bool operator>=(const FVector2D& V) const { return X >= V.X && Y >= V.Y; }

	bool Equals(const FVector2D& V, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance;
	}

	// Index 0 selects X and any other value selects Y, with no range check.
	float& operator[](int32 Index) { return Index == 0 ? X : Y; }
	float operator[](int32 Index) const { return Index == 0 ? X : Y; }
	float& Component(int32 Index) { return (*this)[Index]; }
	float Component(int32 Index) const { return (*this)[Index]; }

	void Set(float InX, float InY) { X = InX; Y = InY; }

	float Size() const { return FMath::Sqrt(X * X + Y * Y); }
	constexpr float SizeSquared() const { return X * X + Y * Y; }
	static float Distance(const FVector2D& A, const FVector2D& B) { return (B - A).Size(); }
	// Avoids the square root; compare it with a squared radius, such as 25 for a distance of 5.
	static constexpr float DistSquared(const FVector2D& A, const FVector2D& B) { return (B - A).SizeSquared(); }

	constexpr bool IsZero() const { return X == 0.0f && Y == 0.0f; }
	bool IsNearlyZero(float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance;
	}

	// The unit vector in this direction, or zero when the vector is too short to have one.
	FVector2D GetSafeNormal(float Tolerance = SMALL_NUMBER) const
	{
		const float SquareSum = SizeSquared();
		// Tolerance is compared with the squared length, so the default 1e-8 cuts off at a length
		// of about 0.0001. (3, 4) has 25, is scaled by 0.2 and gives (0.6, 0.8). A NaN sum fails
		// the test and gives zero.
		if (SquareSum > Tolerance)
		{
			const float Scale = FMath::InvSqrt(SquareSum);
			return FVector2D(X * Scale, Y * Scale);
		}
		return FVector2D(0.0f, 0.0f);
	}
	// Normalises in place; a vector too short to normalise becomes zero.
	void Normalize(float Tolerance = SMALL_NUMBER) { *this = GetSafeNormal(Tolerance); }

	constexpr float GetMax() const { return FMath::Max(X, Y); }
	constexpr float GetMin() const { return FMath::Min(X, Y); }
	// Compares magnitudes and drops the sign: (-7, 3) gives 7, where GetMax gives 3.
	float GetAbsMax() const { return FMath::Max(FMath::Abs(X), FMath::Abs(Y)); }
	float GetAbsMin() const { return FMath::Min(FMath::Abs(X), FMath::Abs(Y)); }
	FVector2D GetAbs() const { return FVector2D(FMath::Abs(X), FMath::Abs(Y)); }
	// Zero counts as positive, unlike in FMath::Sign: (-2, 0) gives (-1, 1).
	FVector2D GetSignVector() const { return FVector2D(X >= 0.0f ? 1.0f : -1.0f, Y >= 0.0f ? 1.0f : -1.0f); }

	// The result can mix both inputs: (1, 5) and (3, 2) give (3, 5).
	constexpr FVector2D ComponentMax(const FVector2D& V) const
	{
		return FVector2D(FMath::Max(X, V.X), FMath::Max(Y, V.Y));
	}
	constexpr FVector2D ComponentMin(const FVector2D& V) const
	{
		return FVector2D(FMath::Min(X, V.X), FMath::Min(Y, V.Y));
	}
	static constexpr FVector2D Max(const FVector2D& A, const FVector2D& B) { return A.ComponentMax(B); }
	static constexpr FVector2D Min(const FVector2D& A, const FVector2D& B) { return A.ComponentMin(B); }

	FVector2D ClampAxes(float MinAxisVal, float MaxAxisVal) const
	{
		return FVector2D(FMath::Clamp(X, MinAxisVal, MaxAxisVal), FMath::Clamp(Y, MinAxisVal, MaxAxisVal));
	}

	// Each component rounded as FMath::RoundToFloat rounds (halves up).
	FVector2D RoundToVector() const { return FVector2D(FMath::RoundToFloat(X), FMath::RoundToFloat(Y)); }
	// Rounds halves up instead of truncating: (2.5, -2.5) becomes (3, -2).
	FIntPoint IntPoint() const { return FIntPoint(FMath::RoundToInt(X), FMath::RoundToInt(Y)); }

	// Infinite components also return true, since the test is for finiteness.
	bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y); }
};

// Member operators need the vector on the left; this free function allows 2.0f * V.
constexpr FVector2D operator*(float Scale, const FVector2D& V) { return V * Scale; }
