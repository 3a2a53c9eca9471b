/*
 * Pins down the numeric behaviour of FMath, FVector2D, FIntPoint and FMargin with small worked
 * values. The tests share no state and can run in any order. Where inputs and results are exact in
 * binary, such as halves and quarters, they compare with plain equality; results that may pick up
 * rounding error use a float or explicit tolerance. Checks made with static_assert fail the build
 * instead of the run.
 */
#include "Math/IntPoint.h"
#include "Math/Margin.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector2D.h"

#include <gtest/gtest.h>

#include <type_traits>

TEST(FMath, RoundingFunctionsFollowTheirOwnDirection)
{
	struct FCase
	{
		float Value;
		// Floor goes down, Ceil up and Trunc towards zero, so negative rows are where they part:
		// -2.75 gives -3, -2 and -2.
		int32 Floor, Ceil, Round, Trunc;
		// Moves any fraction away from zero, not just halves: 2.25 becomes 3 and -0.5 becomes -1.
		float FromZero;
	};
	// Halves round up (floor(x + 0.5)), so -0.5 becomes 0 and -1.5 becomes -1.
	const FCase Cases[] = {
		{1.5f, 1, 2, 2, 1, 2.0f},
		{-1.5f, -2, -1, -1, -1, -2.0f},
		{-0.5f, -1, 0, 0, 0, -1.0f},
		{2.25f, 2, 3, 2, 2, 3.0f},
		{-2.75f, -3, -2, -3, -2, -3.0f},
		{3.0f, 3, 3, 3, 3, 3.0f},
	};
	for (const FCase& Case : Cases)
	{
		// Prints the input with a failure, since the checks below are the same for every row.
		SCOPED_TRACE(Case.Value);
		EXPECT_EQ(FMath::FloorToInt(Case.Value), Case.Floor);
		EXPECT_EQ(FMath::CeilToInt(Case.Value), Case.Ceil);
		EXPECT_EQ(FMath::RoundToInt(Case.Value), Case.Round);
		EXPECT_EQ(FMath::RoundToFloat(Case.Value), float(Case.Round));
		EXPECT_EQ(FMath::TruncToInt(Case.Value), Case.Trunc);
		EXPECT_EQ(FMath::FloorToFloat(Case.Value), float(Case.Floor));
		EXPECT_EQ(FMath::RoundFromZero(Case.Value), Case.FromZero);
	}
	// The font size rule: 13 x scale, away from zero.
	EXPECT_EQ(FMath::RoundFromZero(13.0f * 1.25f), 17.0f);
	// 19.5 goes up to 20. In the line above, 16.25 goes up to 17, where RoundToInt would give 16.
	EXPECT_EQ(FMath::RoundFromZero(13.0f * 1.5f), 20.0f);
}

TEST(FMath, ClampMinMaxAbsSignKeepTheArgumentType)
{
	EXPECT_EQ(FMath::Clamp(5, 0, 3), 3);
	EXPECT_EQ(FMath::Clamp(-5, 0, 3), 0);
	EXPECT_EQ(FMath::Clamp(2, 0, 3), 2);
	// Too low a value returns the lower bound itself, and the result stays a float.
	EXPECT_EQ(FMath::Clamp(0.5f, 0.75f, 2.0f), 0.75f);
	EXPECT_EQ(FMath::Min(-1, 4), -1);
	EXPECT_EQ(FMath::Max(-1.0f, 4.0f), 4.0f);
	EXPECT_EQ(FMath::Max3(1, 7, 3), 7);
	EXPECT_EQ(FMath::Abs(-3.5f), 3.5f);
	EXPECT_EQ(FMath::Abs(-7), 7);
	EXPECT_EQ(FMath::Sign(-0.25f), -1.0f);
	// Zero has its own result, so Sign can return three values: -1, 0 and 1.
	EXPECT_EQ(FMath::Sign(0.0f), 0.0f);
	EXPECT_EQ(FMath::Sign(9), 1);
	EXPECT_EQ(FMath::Square(-3), 9);
	// Guards against a float argument being taken through an integer or double overload.
	static_assert(std::is_same_v<decltype(FMath::Abs(1.0f)), float>);
	static_assert(FMath::Clamp(10, 0, 5) == 5, "Clamp is usable in constant expressions");
}

TEST(FMath, FmodKeepsTheSignOfTheDividendAndSurvivesAZeroDivisor)
{
	EXPECT_FLOAT_EQ(FMath::Fmod(7.5f, 2.0f), 1.5f);
	// The remainder follows the dividend: -7.5 is -3 * 2 - 1.5.
	EXPECT_FLOAT_EQ(FMath::Fmod(-7.5f, 2.0f), -1.5f);
	// The standard fmod returns NaN for a zero divisor; here the result is 0, so callers need no
	// check of their own.
	EXPECT_EQ(FMath::Fmod(3.0f, 0.0f), 0.0f);
	// Measured up from the floor, unlike Fmod: -1.25 - (-2) = 0.75, so a negative input still
	// gives a positive fraction.
	EXPECT_FLOAT_EQ(FMath::Frac(-1.25f), 0.75f);
}

TEST(FMath, NearlyEqualUsesAnInclusiveTolerance)
{
	EXPECT_TRUE(FMath::IsNearlyEqual(1.0f, 1.0f + 1e-9f));
	EXPECT_FALSE(FMath::IsNearlyEqual(1.0f, 1.001f));
	// 0.25 and 1.25 are exact in float, so the difference equals the tolerance and tests the
	// boundary itself. With a strict comparison this line would fail.
	EXPECT_TRUE(FMath::IsNearlyEqual(1.0f, 1.25f, 0.25f));
	EXPECT_FALSE(FMath::IsNearlyEqual(1.0f, 1.26f, 0.25f));
	EXPECT_TRUE(FMath::IsNearlyZero(1e-9f));
	EXPECT_FALSE(FMath::IsNearlyZero(1e-3f));
	// The size of the value counts, not its sign: 0.001 is within 0.002.
	EXPECT_TRUE(FMath::IsNearlyZero(-1e-3f, 2e-3f));
}

TEST(FMath, TrigonometryAndPowersMatchTheirDefinitions)
{
	EXPECT_NEAR(FMath::Sin(PI / 6.0f), 0.5f, 1e-6f);
	EXPECT_NEAR(FMath::Cos(PI), -1.0f, 1e-6f);
	// The first argument is y and the second x. The point (-1, 1) lies in the second quadrant, at
	// three quarters of PI; swapping the arguments would give a negative angle.
	EXPECT_NEAR(FMath::Atan2(1.0f, -1.0f), 0.75f * PI, 1e-6f);
	EXPECT_NEAR(FMath::Atan2(-1.0f, 0.0f), -HALF_PI, 1e-6f);
	EXPECT_FLOAT_EQ(FMath::Sqrt(16.0f), 4.0f);
	EXPECT_FLOAT_EQ(FMath::InvSqrt(16.0f), 0.25f);
	EXPECT_FLOAT_EQ(FMath::Pow(2.0f, 10.0f), 1024.0f);
	// Exp and Loge undo each other, which ties Loge to the natural logarithm.
	EXPECT_FLOAT_EQ(FMath::Loge(FMath::Exp(2.5f)), 2.5f);
}

TEST(FMath, LerpMovesByTheAlphaShareOfTheDistance)
{
	EXPECT_FLOAT_EQ(FMath::Lerp(2.0f, 10.0f, 0.25f), 4.0f);
	// Alpha isn't clamped: 2 + 1.5 * 8 = 14, past the end value. Callers that need to stay in
	// range must limit alpha themselves.
	EXPECT_FLOAT_EQ(FMath::Lerp(2.0f, 10.0f, 1.5f), 14.0f);
	// The same template works on vectors, each component on its own: halfway from (0, 10) to (4,
	// -10) is (2, 0).
	const FVector2D Mid = FMath::Lerp(FVector2D(0.0f, 10.0f), FVector2D(4.0f, -10.0f), 0.5f);
	EXPECT_EQ(Mid, FVector2D(2.0f, 0.0f));
}

TEST(FMath, InterpToApproachesWithoutOvershooting)
{
	// A share of the remaining distance...
	EXPECT_FLOAT_EQ(FMath::FInterpTo(0.0f, 10.0f, 0.1f, 2.0f), 2.0f);
	// The share is time step times speed, 0.1 * 2 = 0.2, so a distance of 10 shrinks by 2 in
	// either direction.
	EXPECT_FLOAT_EQ(FMath::FInterpTo(10.0f, 0.0f, 0.1f, 2.0f), 8.0f);
	// ... capped at the whole distance, and a non-positive speed jumps.
	EXPECT_EQ(FMath::FInterpTo(0.0f, 10.0f, 1.0f, 5.0f), 10.0f);
	// Zero speed means arrive at once, not stand still, so a caller can't use it to pause the
	// movement.
	EXPECT_EQ(FMath::FInterpTo(0.0f, 10.0f, 0.1f, 0.0f), 10.0f);

	// A fixed step, capped at the target from either side.
	EXPECT_FLOAT_EQ(FMath::FInterpConstantTo(0.0f, 10.0f, 0.5f, 4.0f), 2.0f);
	// Here time step times speed is a distance, 0.5 * 4 = 2, whatever the gap to the target.
	EXPECT_FLOAT_EQ(FMath::FInterpConstantTo(10.0f, 0.0f, 0.5f, 4.0f), 8.0f);
	// A full step would reach 11.5, so the result stops at 10. The next line does the same
	// downwards, where a full step would reach -1.5.
	EXPECT_EQ(FMath::FInterpConstantTo(9.5f, 10.0f, 0.5f, 4.0f), 10.0f);
	EXPECT_EQ(FMath::FInterpConstantTo(0.5f, 0.0f, 0.5f, 4.0f), 0.0f);
}

TEST(FMath, IntegerHelpers)
{
	// 1 counts as a power of two, being 2 to the power 0. Signed and unsigned arguments are both
	// accepted.
	EXPECT_TRUE(FMath::IsPowerOfTwo(1u));
	EXPECT_TRUE(FMath::IsPowerOfTwo(1024));
	EXPECT_FALSE(FMath::IsPowerOfTwo(12));
	EXPECT_FALSE(FMath::IsPowerOfTwo(3u));
	// 10 / 4 = 2.5 goes up to 3, while the exact 12 / 4 stays at 3.
	EXPECT_EQ(FMath::DivideAndRoundUp(10, 4), 3);
	EXPECT_EQ(FMath::DivideAndRoundUp(12, 4), 3);
	EXPECT_EQ(FMath::DivideAndRoundUp(1u, 4u), 1u);
}

TEST(FVector2D, ArithmeticIsComponentWise)
{
	const FVector2D A(3.0f, -4.0f);
	const FVector2D B(0.5f, 2.0f);
	EXPECT_EQ(A + B, FVector2D(3.5f, -2.0f));
	EXPECT_EQ(A - B, FVector2D(2.5f, -6.0f));
	EXPECT_EQ(A * B, FVector2D(1.5f, -8.0f));
	// Division is also per component: 3 / 0.5 = 6 and -4 / 2 = -2.
	EXPECT_EQ(A / B, FVector2D(6.0f, -2.0f));
	EXPECT_EQ(A * 2.0f, FVector2D(6.0f, -8.0f));
	EXPECT_EQ(2.0f * A, FVector2D(6.0f, -8.0f));
	EXPECT_EQ(A / 2.0f, FVector2D(1.5f, -2.0f));
	EXPECT_EQ(A + 1.0f, FVector2D(4.0f, -3.0f));
	EXPECT_EQ(-A, FVector2D(-3.0f, 4.0f));

	FVector2D C = A;
	// The steps build on each other: (3.5, -2), then (7, -4), then (6, -5), then (3, -2.5).
	C += B;
	C *= 2.0f;
	C -= FVector2D(1.0f, 1.0f);
	C /= 2.0f;
	EXPECT_EQ(C, FVector2D(3.0f, -2.5f));
	C *= FVector2D(2.0f, -2.0f);
	EXPECT_EQ(C, FVector2D(6.0f, 5.0f));
}

TEST(FVector2D, LengthsProductsAndNormals)
{
	const FVector2D A(3.0f, -4.0f);
	EXPECT_FLOAT_EQ(A.Size(), 5.0f);
	EXPECT_FLOAT_EQ(A.SizeSquared(), 25.0f);
	// The | operator is the dot product: 3 * 2 + (-4) * 1 = 2.
	EXPECT_FLOAT_EQ(A | FVector2D(2.0f, 1.0f), 2.0f);
	EXPECT_FLOAT_EQ(FVector2D::DotProduct(A, FVector2D(2.0f, 1.0f)), 2.0f);
	// The ^ operator is the 2D cross product: 3 * 1 - (-4) * 2 = 11. Swapping the operands would
	// flip the sign.
	EXPECT_FLOAT_EQ(A ^ FVector2D(2.0f, 1.0f), 11.0f);
	EXPECT_FLOAT_EQ(FVector2D::Distance(FVector2D(1.0f, 1.0f), FVector2D(4.0f, 5.0f)), 5.0f);

	// 0.6 and 0.8 have no exact float form, so this compares with a tolerance.
	EXPECT_TRUE(A.GetSafeNormal().Equals(FVector2D(0.6f, -0.8f)));
	// Too short to have a direction: zero, not NaN.
	EXPECT_EQ(FVector2D(1e-5f, 0.0f).GetSafeNormal(), FVector2D::ZeroVector);
	FVector2D B(0.0f, -2.0f);
	// Changes the vector in place, where GetSafeNormal returns a new one.
	B.Normalize();
	EXPECT_EQ(B, FVector2D(0.0f, -1.0f));
}

TEST(FVector2D, ComponentQueries)
{
	const FVector2D A(-7.0f, 2.0f);
	EXPECT_EQ(A.GetMax(), 2.0f);
	EXPECT_EQ(A.GetMin(), -7.0f);
	// The largest size regardless of sign, so -7 wins here although GetMax returns 2.
	EXPECT_EQ(A.GetAbsMax(), 7.0f);
	EXPECT_EQ(A.GetAbs(), FVector2D(7.0f, 2.0f));
	EXPECT_EQ(A.ComponentMax(FVector2D(0.0f, 0.0f)), FVector2D(0.0f, 2.0f));
	EXPECT_EQ(A.ComponentMin(FVector2D(0.0f, 0.0f)), FVector2D(-7.0f, 0.0f));
	// Halves round up as in FMath, so -1.5 becomes -1 and not -2.
	EXPECT_EQ(FVector2D(1.5f, -1.5f).RoundToVector(), FVector2D(2.0f, -1.0f));
	EXPECT_EQ(FVector2D(1.5f, -2.6f).IntPoint(), FIntPoint(2, -3));
	EXPECT_EQ(A[0], -7.0f);
	EXPECT_EQ(A[1], 2.0f);
}

TEST(FVector2D, ZeroTestsAndTolerantEquality)
{
	EXPECT_TRUE(FVector2D::ZeroVector.IsZero());
	EXPECT_EQ(FVector2D::UnitVector, FVector2D(1.0f, 1.0f));
	EXPECT_EQ(FVector2D(ForceInit), FVector2D(0.0f, 0.0f));
	// IsZero is exact, so even 1e-6 fails it; IsNearlyZero accepts the same vector.
	EXPECT_FALSE(FVector2D(1e-6f, 0.0f).IsZero());
	EXPECT_TRUE(FVector2D(1e-6f, 0.0f).IsNearlyZero());
	EXPECT_FALSE(FVector2D(0.0f, 0.01f).IsNearlyZero());
	// Each component is off by about 0.00005, inside the default tolerance; 0.001 is outside it
	// unless a wider one is passed.
	EXPECT_TRUE(FVector2D(1.0f, 2.0f).Equals(FVector2D(1.00005f, 1.99995f)));
	EXPECT_FALSE(FVector2D(1.0f, 2.0f).Equals(FVector2D(1.0f, 2.001f)));
	EXPECT_TRUE(FVector2D(1.0f, 2.0f).Equals(FVector2D(1.0f, 2.001f), 0.01f));
	EXPECT_NE(FVector2D(1.0f, 2.0f), FVector2D(2.0f, 1.0f));
	EXPECT_EQ(FVector2D(FIntPoint(3, -4)), FVector2D(3.0f, -4.0f));
}

TEST(FVector2D, StaysTriviallyConstructibleForUninitialisedArrays)
{
	// A trivial default constructor sets nothing, so a plain local FVector2D holds indeterminate
	// values until assigned. Adding a member initialiser or a constructor body would break this;
	// pass ForceInit for a zeroed vector.
	static_assert(std::is_trivially_default_constructible_v<FVector2D>);
	static_assert(std::is_trivially_copyable_v<FVector2D>);
	// Two floats and no padding, so an array of vectors has the layout of pairs of floats.
	static_assert(sizeof(FVector2D) == 2 * sizeof(float));
	static_assert(std::is_trivially_default_constructible_v<FIntPoint>);
}

TEST(FIntPoint, ArithmeticAndQueries)
{
	const FIntPoint A(7, -3);
	EXPECT_EQ(A + FIntPoint(1, 1), FIntPoint(8, -2));
	EXPECT_EQ(A - FIntPoint(1, 1), FIntPoint(6, -4));
	EXPECT_EQ(A * 2, FIntPoint(14, -6));
	// Integer division drops the fraction towards zero, so -3 / 2 is -1, not -2.
	EXPECT_EQ(A / 2, FIntPoint(3, -1));
	EXPECT_EQ(-A, FIntPoint(-7, 3));
	EXPECT_EQ(A.GetMax(), 7);
	EXPECT_EQ(A.GetMin(), -3);
	EXPECT_EQ(A.SizeSquared(), 58);
	EXPECT_EQ(FIntPoint::ZeroValue, FIntPoint(0, 0));
	EXPECT_EQ(FIntPoint::NoneValue, FIntPoint(INDEX_NONE, INDEX_NONE));
	EXPECT_EQ(FIntPoint::DivideAndRoundUp(FIntPoint(10, 8), 4), FIntPoint(3, 2));
	// The hash must depend on which component is which; a plain sum or XOR of the two would make
	// these points collide.
	EXPECT_NE(GetTypeHash(FIntPoint(1, 2)), GetTypeHash(FIntPoint(2, 1)));

	FIntPoint B = A;
	B += FIntPoint(3, 3);
	B *= 3;
	EXPECT_EQ(B, FIntPoint(30, 0));
}

TEST(FMargin, ConstructorsFillTheSidesTheyName)
{
	struct FCase
	{
		const char* Name;
		FMargin Margin;
		float Left, Top, Right, Bottom;
	};
	// The two-value forms take horizontal before vertical, so (2, 5) sets left and right to 2, top
	// and bottom to 5. The last row uses four different values to expose any swapped side.
	const FCase Cases[] = {
		{"default", FMargin(), 0, 0, 0, 0},
		{"uniform", FMargin(3.0f), 3, 3, 3, 3},
		{"horizontal, vertical", FMargin(2.0f, 5.0f), 2, 5, 2, 5},
		{"vector", FMargin(FVector2D(2.0f, 5.0f)), 2, 5, 2, 5},
		{"left, top, right, bottom", FMargin(1.0f, 2.0f, 3.0f, 4.0f), 1, 2, 3, 4},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		EXPECT_EQ(Case.Margin.Left, Case.Left);
		EXPECT_EQ(Case.Margin.Top, Case.Top);
		EXPECT_EQ(Case.Margin.Right, Case.Right);
		EXPECT_EQ(Case.Margin.Bottom, Case.Bottom);
	}
}

TEST(FMargin, DesiredSizeAddsOppositeSides)
{
	// The sides are chosen so that a wrong pairing shows: left + right is 4 and top + bottom is 7,
	// and no other pair gives either sum.
	const FMargin Margin(1.0f, 2.0f, 3.0f, 5.0f);
	EXPECT_EQ(Margin.GetDesiredSize(), FVector2D(4.0f, 7.0f));
	// The axis is a template argument, fixed when compiling.
	EXPECT_EQ(Margin.GetTotalSpaceAlong<Orient_Horizontal>(), 4.0f);
	EXPECT_EQ(Margin.GetTotalSpaceAlong<Orient_Vertical>(), 7.0f);
	EXPECT_EQ(Margin.GetTopLeft(), FVector2D(1.0f, 2.0f));
	EXPECT_EQ(FMargin(2.0f, 6.0f).GetDesiredSize(), FVector2D(4.0f, 12.0f));
}

TEST(FMargin, ArithmeticAndComparison)
{
	const FMargin A(1.0f, 2.0f, 3.0f, 4.0f);
	EXPECT_EQ(A * 2.0f, FMargin(2.0f, 4.0f, 6.0f, 8.0f));
	// Multiplying two margins works side by side: 3 * 2 = 6 on the right and 4 * 0.5 = 2 at the
	// bottom.
	EXPECT_EQ(A * FMargin(1.0f, 0.0f, 2.0f, 0.5f), FMargin(1.0f, 0.0f, 6.0f, 2.0f));
	EXPECT_EQ(A + FMargin(1.0f), FMargin(2.0f, 3.0f, 4.0f, 5.0f));
	EXPECT_EQ(A - FMargin(1.0f), FMargin(0.0f, 1.0f, 2.0f, 3.0f));
	// Differs in the bottom side alone, so a comparison that left it out would fail here.
	EXPECT_NE(A, FMargin(1.0f, 2.0f, 3.0f, 5.0f));
	EXPECT_NE(A, FMargin(4.0f, 3.0f, 2.0f, 1.0f));
	EXPECT_TRUE(FMargin(2.0f).IsUniform());
	EXPECT_FALSE(A.IsUniform());
}
