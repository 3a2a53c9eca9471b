/*
 * Checks how float curves are evaluated and how their keys are kept, both for a bare curve and for
 * one inside its reflected wrapper. Keys may be added in any order; Eval looks for the segment
 * around a time and follows the mode of the key on its left, which is linear unless set otherwise.
 * Handles from AddKey go on naming their key while later additions shift its position.
 */
#include "Curves/CurveFloat.h"
#include "Curves/RichCurve.h"

#include <gtest/gtest.h>

TEST(RichCurveTest, EmptyCurveGivesTheDefaultValue)
{
	FRichCurve Curve;
	EXPECT_FLOAT_EQ(Curve.Eval(10.0f), 0.0f);
	// The second argument is what a curve without keys returns; left out, it is 0.
	EXPECT_FLOAT_EQ(Curve.Eval(10.0f, 1.0f), 1.0f);
	EXPECT_FLOAT_EQ(Curve.Eval(-3.0f, -7.5f), -7.5f);
}

TEST(RichCurveTest, EvalIsExactAtKeysLinearBetweenAndClampedOutside)
{
	FRichCurve Curve;
	// Added out of order: the curve keeps them sorted by time.
	Curve.AddKey(10.0f, 4.0f);
	Curve.AddKey(0.0f, 0.0f);
	Curve.AddKey(4.0f, 2.0f);

	struct FCase { float Time; float Expected; };
	const FCase Cases[] = {
		{-5.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 0.5f}, {2.0f, 1.0f}, {4.0f, 2.0f},
		{7.0f, 3.0f}, {9.7f, 3.9f}, {10.0f, 4.0f}, {100.0f, 4.0f},
	};
	for (const FCase& Case : Cases)
	{
		// The default of 99 must never show once there are keys, not even outside their range. At
		// 9.7 the segment from (4, 2) to (10, 4) gives 2 + 5.7 / 6 * 2 = 3.9.
		EXPECT_NEAR(Curve.Eval(Case.Time, 99.0f), Case.Expected, 1e-5f) << "at time " << Case.Time;
	}
}

TEST(RichCurveTest, ResolutionStepCurveOfPairedKeys)
{
	// Keys in pairs half a unit apart make steps for whole-number times.
	FRuntimeFloatCurve Runtime;
	FRichCurve* Curve = Runtime.GetRichCurve();
	ASSERT_NE(Curve, nullptr);
	Curve->AddKey(0.0f, 1.0f);
	Curve->AddKey(2159.5f, 1.0f);
	Curve->AddKey(2160.0f, 2.0f);
	Curve->AddKey(4319.5f, 2.0f);
	Curve->AddKey(4320.0f, 4.0f);

	const FRichCurve* ConstCurve = Runtime.GetRichCurveConst();
	ASSERT_EQ(ConstCurve, Curve);
	EXPECT_FLOAT_EQ(ConstCurve->Eval(1080.0f, 1.0f), 1.0f);
	EXPECT_FLOAT_EQ(ConstCurve->Eval(2159.0f, 1.0f), 1.0f);
	// Halfway between the keys at 2159.5 and 2160, so the ramp from 1 to 2 shows. Whole-number
	// times never fall inside it.
	EXPECT_FLOAT_EQ(ConstCurve->Eval(2159.75f, 1.0f), 1.5f);
	EXPECT_FLOAT_EQ(ConstCurve->Eval(2160.0f, 1.0f), 2.0f);
	EXPECT_FLOAT_EQ(ConstCurve->Eval(4319.0f, 1.0f), 2.0f);
	EXPECT_FLOAT_EQ(ConstCurve->Eval(4320.0f, 1.0f), 4.0f);
	EXPECT_FLOAT_EQ(ConstCurve->Eval(8640.0f, 1.0f), 4.0f);
}

TEST(RichCurveTest, KeyHandlesAreFreshAndKeepNamingTheirKeyAsOthersAreAdded)
{
	FRichCurve Curve;
	const FKeyHandle Late = Curve.AddKey(5.0f, 50.0f);
	const FKeyHandle Early = Curve.AddKey(1.0f, 10.0f);
	const FKeyHandle Middle = Curve.AddKey(3.0f, 30.0f);

	EXPECT_NE(Late, Early);
	EXPECT_NE(Early, Middle);
	EXPECT_NE(Late, FKeyHandle::Invalid());
	EXPECT_EQ(Curve.GetNumKeys(), 3);
	EXPECT_FLOAT_EQ(Curve.GetKeyValue(Late), 50.0f);
	EXPECT_FLOAT_EQ(Curve.GetKeyTime(Early), 1.0f);
	// Listed by time, not in the order of adding.
	EXPECT_EQ(Curve.GetKeyHandles(), (TArray<FKeyHandle>{Early, Middle, Late}));

	Curve.DeleteKey(Middle);
	EXPECT_FALSE(Curve.IsKeyHandleValid(Middle));
	EXPECT_TRUE(Curve.IsKeyHandleValid(Late));
	// With the middle key gone this is interpolated from 1 to 5: 10 + 2 / 4 * 40 = 30.
	EXPECT_FLOAT_EQ(Curve.Eval(3.0f), 30.0f);
}

TEST(RichCurveTest, ConstantAndCubicSegmentsFollowTheLeftKeysMode)
{
	FRichCurve Curve;
	const FKeyHandle First = Curve.AddKey(0.0f, 0.0f);
	Curve.AddKey(2.0f, 2.0f);
	Curve.GetKey(First).InterpMode = RCIM_Constant;
	EXPECT_FLOAT_EQ(Curve.Eval(1.9f), 0.0f);

	// With flat tangents a cubic eases in and out: symmetric about the middle, slower than linear at the ends.
	Curve.GetKey(First).InterpMode = RCIM_Cubic;
	EXPECT_FLOAT_EQ(Curve.Eval(1.0f), 1.0f);
	// The flat cubic gives 2 * (3t² - 2t³); at t = 0.25 that is 0.3125, against 0.5 for a straight
	// line.
	EXPECT_LT(Curve.Eval(0.5f), 0.5f);
	EXPECT_NEAR(Curve.Eval(0.5f) + Curve.Eval(1.5f), 2.0f, 1e-5f);
}

TEST(RichCurveTest, UnwindRotationMovesTheValueWithinHalfATurnOfThePreviousKey)
{
	FRichCurve Curve;
	Curve.AddKey(0.0f, 170.0f);
	// From 170 to -170 is a step of 340, more than half a turn, so 360 is added and the key is
	// stored as 190, only 20 away. The next key passes false and keeps its value.
	const FKeyHandle Unwound = Curve.AddKey(1.0f, -170.0f, true);
	const FKeyHandle Kept = Curve.AddKey(2.0f, -170.0f, false);

	EXPECT_FLOAT_EQ(Curve.GetKeyValue(Unwound), 190.0f);
	EXPECT_FLOAT_EQ(Curve.GetKeyValue(Kept), -170.0f);
}

TEST(RichCurveDeathTest, GetKeyWithAForeignHandleIsFatal)
{
	FRichCurve Curve;
	Curve.AddKey(0.0f, 1.0f);
	// A default-made handle was not returned by AddKey. The text is matched against what the dying
	// process prints.
	EXPECT_DEATH(Curve.GetKey(FKeyHandle()), "names no key of this curve");
}

TEST(RuntimeFloatCurveTest, IsAReflectedStructureThatCopiesItsKeys)
{
	ASSERT_NE(FRuntimeFloatCurve::StaticStruct(), nullptr);
	FRuntimeFloatCurve Original;
	Original.GetRichCurve()->AddKey(0.0f, 1.0f);
	Original.GetRichCurve()->AddKey(10.0f, 3.0f);
	// The copy must bring the keys along: at 5 it gives 1 + 5 / 10 * 2 = 2.
	const FRuntimeFloatCurve Copy = Original;
	EXPECT_FLOAT_EQ(Copy.GetRichCurveConst()->Eval(5.0f), 2.0f);
}
