// FMath: the scalar maths every module shares (rounding, clamping, interpolation, trigonometry),
// and the engine's numeric constants.
#pragma once

#include "CoreTypes.h"

#include <cmath>
#include <type_traits>

#undef PI
#define PI (3.1415926535897932f)
#define INV_PI (0.31830988618f)
#define HALF_PI (1.57079632679f)
#define SMALL_NUMBER (1.e-8f)
#define KINDA_SMALL_NUMBER (1.e-4f)
#define BIG_NUMBER (3.4e+38f)
#define DELTA (0.00001f)

struct FMath
{
	// Comparison and clamping: one type for every argument, as the engine's templates take them.
	template <typename T>
	static constexpr T Min(const T A, const T B) { return (A <= B) ? A : B; }

	template <typename T>
	static constexpr T Max(const T A, const T B) { return (A >= B) ? A : B; }

	template <typename T>
	static constexpr T Min3(const T A, const T B, const T C) { return Min(Min(A, B), C); }

	template <typename T>
	static constexpr T Max3(const T A, const T B, const T C) { return Max(Max(A, B), C); }

	template <typename T>
	static constexpr T Clamp(const T X, const T MinValue, const T MaxValue)
	{
		return X < MinValue ? MinValue : (X < MaxValue ? X : MaxValue);
	}

	template <typename T>
	static constexpr T Abs(const T A) { return (A >= T(0)) ? A : -A; }

	// -1, 0 or 1 in the argument's own type.
	template <typename T>
	static constexpr T Sign(const T A) { return (A > T(0)) ? T(1) : ((A < T(0)) ? T(-1) : T(0)); }

	template <typename T>
	static constexpr T Square(const T A) { return A * A; }

	// Powers, roots and logarithms.
	static FORCEINLINE float Sqrt(float Value) { return std::sqrt(Value); }
	static FORCEINLINE float InvSqrt(float Value) { return 1.0f / std::sqrt(Value); }
	static FORCEINLINE float Pow(float A, float B) { return std::pow(A, B); }
	static FORCEINLINE float Loge(float Value) { return std::log(Value); }
	static FORCEINLINE float LogX(float Base, float Value) { return std::log(Value) / std::log(Base); }
	static FORCEINLINE float Log2(float Value) { return std::log2(Value); }
	static FORCEINLINE float Exp(float Value) { return std::exp(Value); }

	// Trigonometry, in radians.
	static FORCEINLINE float Sin(float Value) { return std::sin(Value); }
	static FORCEINLINE float Cos(float Value) { return std::cos(Value); }
	static FORCEINLINE float Tan(float Value) { return std::tan(Value); }
	static FORCEINLINE float Asin(float Value) { return std::asin(Clamp(Value, -1.0f, 1.0f)); }
	static FORCEINLINE float Acos(float Value) { return std::acos(Clamp(Value, -1.0f, 1.0f)); }
	static FORCEINLINE float Atan(float Value) { return std::atan(Value); }
	static FORCEINLINE float Atan2(float Y, float X) { return std::atan2(Y, X); }
	static FORCEINLINE void SinCos(float* OutSin, float* OutCos, float Value)
	{
		*OutSin = std::sin(Value);
		*OutCos = std::cos(Value);
	}
	static constexpr float DegreesToRadians(float Degrees) { return Degrees * (PI / 180.0f); }
	static constexpr float RadiansToDegrees(float Radians) { return Radians * (180.0f / PI); }

	// Rounding. RoundToInt and RoundToFloat round halves up (towards positive infinity), as
	// floor(x + 0.5): pixel snapping relies on -0.5 going to 0, not to -1.
	static FORCEINLINE int32 TruncToInt(float F) { return static_cast<int32>(F); }
	static FORCEINLINE float TruncToFloat(float F) { return std::trunc(F); }
	static FORCEINLINE int32 FloorToInt(float F) { return static_cast<int32>(std::floor(F)); }
	static FORCEINLINE float FloorToFloat(float F) { return std::floor(F); }
	static FORCEINLINE double FloorToDouble(double F) { return std::floor(F); }
	static FORCEINLINE int32 CeilToInt(float F) { return static_cast<int32>(std::ceil(F)); }
	static FORCEINLINE float CeilToFloat(float F) { return std::ceil(F); }
	static FORCEINLINE int32 RoundToInt(float F) { return FloorToInt(F + 0.5f); }
	static FORCEINLINE float RoundToFloat(float F) { return FloorToFloat(F + 0.5f); }
	static FORCEINLINE float RoundFromZero(float F) { return (F < 0.0f) ? std::floor(F) : std::ceil(F); }
	static FORCEINLINE float RoundToZero(float F) { return (F < 0.0f) ? std::ceil(F) : std::floor(F); }
	static FORCEINLINE float RoundToNegativeInfinity(float F) { return std::floor(F); }
	static FORCEINLINE float RoundToPositiveInfinity(float F) { return std::ceil(F); }
	static FORCEINLINE float Frac(float Value) { return Value - FloorToFloat(Value); }
	static FORCEINLINE float Fractional(float Value) { return Value - TruncToFloat(Value); }

	// Remainder with the sign of X. A divisor too close to zero gives 0 rather than a NaN that
	// would spread through a layout.
	static FORCEINLINE float Fmod(float X, float Y)
	{
		return (std::fabs(Y) <= SMALL_NUMBER) ? 0.0f : std::fmod(X, Y);
	}

	static FORCEINLINE bool IsNaN(float A) { return std::isnan(A); }
	static FORCEINLINE bool IsFinite(float A) { return std::isfinite(A); }

	static FORCEINLINE bool IsNearlyEqual(float A, float B, float ErrorTolerance = SMALL_NUMBER)
	{
		return std::fabs(A - B) <= ErrorTolerance;
	}
	static FORCEINLINE bool IsNearlyEqual(double A, double B, double ErrorTolerance = SMALL_NUMBER)
	{
		return std::fabs(A - B) <= ErrorTolerance;
	}
	static FORCEINLINE bool IsNearlyZero(float Value, float ErrorTolerance = SMALL_NUMBER)
	{
		return std::fabs(Value) <= ErrorTolerance;
	}
	static FORCEINLINE bool IsNearlyZero(double Value, double ErrorTolerance = SMALL_NUMBER)
	{
		return std::fabs(Value) <= ErrorTolerance;
	}

	// Interpolation.
	template <typename T, typename U>
	static constexpr T Lerp(const T& A, const T& B, const U& Alpha)
	{
		return static_cast<T>(A + Alpha * (B - A));
	}

	// Moves Current towards Target by a share of the remaining distance that grows with
	// DeltaTime * InterpSpeed, never overshooting; a speed of zero or less jumps to the target.
	static float FInterpTo(float Current, float Target, float DeltaTime, float InterpSpeed)
	{
		if (InterpSpeed <= 0.0f)
		{
			return Target;
		}
		const float Dist = Target - Current;
		if (Square(Dist) < SMALL_NUMBER)
		{
			return Target;
		}
		return Current + Dist * Clamp(DeltaTime * InterpSpeed, 0.0f, 1.0f);
	}

	// Moves Current towards Target by at most DeltaTime * InterpSpeed.
	static float FInterpConstantTo(float Current, float Target, float DeltaTime, float InterpSpeed)
	{
		const float Dist = Target - Current;
		if (Square(Dist) < SMALL_NUMBER)
		{
			return Target;
		}
		const float Step = InterpSpeed * DeltaTime;
		return Current + Clamp(Dist, -Step, Step);
	}

	// Integers. Zero counts as a power of two, as the engine's bit test has it.
	template <typename T>
	static constexpr bool IsPowerOfTwo(T Value)
	{
		static_assert(std::is_integral_v<T>, "IsPowerOfTwo takes an integer");
		return (Value & (Value - 1)) == 0;
	}

	template <typename T>
	static constexpr T DivideAndRoundUp(T Dividend, T Divisor)
	{
		return (Dividend + Divisor - 1) / Divisor;
	}

	template <typename T>
	static constexpr T DivideAndRoundDown(T Dividend, T Divisor)
	{
		return Dividend / Divisor;
	}

	template <typename T>
	static T GridSnap(T Location, T Grid)
	{
		return (Grid == T(0)) ? Location : static_cast<T>(std::floor((Location + Grid / T(2)) / Grid) * Grid);
	}
};
