/*
 * Checks 2D scales, matrices, translations and full transforms, and the free functions that
 * combine them. Points are row vectors multiplied from the left, so Concatenate(A, B) applies A
 * first and B second; the expected values throughout depend on that order. Results are checked
 * against numbers worked out by hand, against applying the parts one after another, or by going
 * through an inverse and back. Vectors, unlike points, are never moved by a translation.
 */
#include "Math/TransformCalculus2D.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace
{
	// A matrix with no symmetry, so a transposed or swapped term shows.
	const FMatrix2x2 Skewed(2.0f, 3.0f, 5.0f, 7.0f);

	// Compares each axis separately, so a failure shows which one is off. The default tolerance
	// absorbs float rounding; the round trips with coordinates in the hundreds or thousands pass a
	// wider one.
	void ExpectNear(const FVector2D& Actual, const FVector2D& Expected, float Tolerance = 1e-4f)
	{
		EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
		EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
	}
}

TEST(FMatrix2x2, TransformsRowVectors)
{
	// x' = x * M00 + y * M10, y' = x * M01 + y * M11.
	EXPECT_EQ(Skewed.TransformPoint(FVector2D(1.0f, 0.0f)), FVector2D(2.0f, 3.0f));
	// The unit vectors read out the rows: (1, 0) gives the first row and (0, 1) the second. A
	// column-vector convention would give (3, 7) here.
	EXPECT_EQ(Skewed.TransformPoint(FVector2D(0.0f, 1.0f)), FVector2D(5.0f, 7.0f));
	EXPECT_EQ(Skewed.TransformPoint(FVector2D(1.0f, 10.0f)), FVector2D(52.0f, 73.0f));

	float A, B, C, D;
	// The outputs come in row order: M00, M01, M10, M11.
	Skewed.GetMatrix(A, B, C, D);
	EXPECT_EQ(A, 2.0f);
	EXPECT_EQ(B, 3.0f);
	EXPECT_EQ(C, 5.0f);
	EXPECT_EQ(D, 7.0f);
	// 2 * 7 - 3 * 5 = -1.
	EXPECT_EQ(Skewed.Determinant(), -1.0f);
	EXPECT_TRUE(FMatrix2x2().IsIdentity());
	EXPECT_FALSE(Skewed.IsIdentity());
	EXPECT_EQ(FMatrix2x2(FScale2D(2.0f, -3.0f)).TransformPoint(FVector2D(1.0f, 1.0f)), FVector2D(2.0f, -3.0f));
}

TEST(FMatrix2x2, ConcatenateAppliesTheLeftMatrixFirst)
{
	const FMatrix2x2 Rotate90(0.0f, 1.0f, -1.0f, 0.0f); // (1, 0) -> (0, 1)
	const FMatrix2x2 StretchX(3.0f, 0.0f, 0.0f, 1.0f);
	const FVector2D P(1.0f, 2.0f);

	const FMatrix2x2 RotateThenStretch = Concatenate(Rotate90, StretchX);
	EXPECT_EQ(RotateThenStretch.TransformPoint(P), StretchX.TransformPoint(Rotate90.TransformPoint(P)));
	// P = (1, 2) rotates to (-2, 1), then the stretch triples x to give (-6, 1). In the other
	// order it becomes (3, 2) and then (-2, 3), which is why the next line expects the matrices to
	// differ.
	EXPECT_EQ(RotateThenStretch.TransformPoint(P), FVector2D(-6.0f, 1.0f));
	EXPECT_NE(Concatenate(StretchX, Rotate90), RotateThenStretch);

	ExpectNear(Concatenate(Skewed, StretchX).TransformPoint(P), StretchX.TransformPoint(Skewed.TransformPoint(P)));
}

TEST(FMatrix2x2, InverseUndoesTheMatrix)
{
	// Each of these has a nonzero determinant, as the round trips below need: -1, -1, -2 and 1.
	// The negative ones cover mirrored planes.
	const FMatrix2x2 Cases[] = {
		Skewed,
		FMatrix2x2(FScale2D(-1.0f, 1.0f)),
		FMatrix2x2(FScale2D(0.5f, -4.0f)),
		FMatrix2x2(0.0f, 1.0f, -1.0f, 0.0f),
	};
	for (const FMatrix2x2& M : Cases)
	{
		// Multiplying on both sides, once with the member Inverse() and once with the free
		// function, checks that the two forms agree.
		EXPECT_TRUE(Concatenate(M, M.Inverse()).IsNearlyIdentity());
		EXPECT_TRUE(Concatenate(Inverse(M), M).IsNearlyIdentity());
		ExpectNear(M.Inverse().TransformPoint(M.TransformPoint(FVector2D(3.0f, -8.0f))), FVector2D(3.0f, -8.0f));
	}
	// A collapsed plane has no inverse; the identity keeps callers finite.
	EXPECT_TRUE(FMatrix2x2(0.0f).Inverse().IsIdentity());
}

TEST(FScale2D, ScalesPerAxisAndInverts)
{
	const FScale2D Scale(2.0f, -0.5f);
	EXPECT_EQ(Scale.TransformPoint(FVector2D(3.0f, 4.0f)), FVector2D(6.0f, -2.0f));
	// A scale has no translation, so points and vectors map alike.
	EXPECT_EQ(TransformVector(Scale, FVector2D(3.0f, 4.0f)), FVector2D(6.0f, -2.0f));
	// Scales combine per axis: 2 * 3 = 6 and -0.5 * 3 = -1.5. A single number in FScale2D applies
	// to both axes.
	EXPECT_EQ(Concatenate(Scale, FScale2D(3.0f)).GetVector(), FVector2D(6.0f, -1.5f));
	// The inverse is the reciprocal of each axis: 1 / 2 = 0.5 and 1 / -0.5 = -2.
	EXPECT_EQ(Inverse(Scale).GetVector(), FVector2D(0.5f, -2.0f));
	EXPECT_EQ(FScale2D().GetVector(), FVector2D(1.0f, 1.0f));
}

TEST(FTransform2D, MapsPointsAsPointTimesMatrixPlusTranslation)
{
	const FTransform2D Transform(Skewed, FVector2D(10.0f, 20.0f));
	// x' = 1 * 2 + 10 * 5 + 10, y' = 1 * 3 + 10 * 7 + 20.
	EXPECT_EQ(Transform.TransformPoint(FVector2D(1.0f, 10.0f)), FVector2D(62.0f, 93.0f));
	EXPECT_EQ(TransformPoint(Transform, FVector2D(1.0f, 10.0f)), FVector2D(62.0f, 93.0f));
	EXPECT_EQ(Transform.GetMatrix(), Skewed);
	EXPECT_EQ(Transform.GetTranslation(), FVector2D(10.0f, 20.0f));
}

TEST(FTransform2D, TransformVectorIgnoresTranslation)
{
	const FTransform2D Transform(Skewed, FVector2D(10.0f, 20.0f));
	// This is the point result (62, 93) from the previous test less the translation (10, 20).
	EXPECT_EQ(Transform.TransformVector(FVector2D(1.0f, 10.0f)), FVector2D(52.0f, 73.0f));
	EXPECT_EQ(TransformVector(Transform, FVector2D(1.0f, 10.0f)), FVector2D(52.0f, 73.0f));
	// A pure translation moves points but not directions.
	const FTransform2D Move(FVector2D(5.0f, -5.0f));
	EXPECT_EQ(Move.TransformPoint(FVector2D(1.0f, 1.0f)), FVector2D(6.0f, -4.0f));
	EXPECT_EQ(Move.TransformVector(FVector2D(1.0f, 1.0f)), FVector2D(1.0f, 1.0f));
}

TEST(FTransform2D, ConstructorsBuildTheNamedParts)
{
	EXPECT_TRUE(FTransform2D().IsIdentity());
	EXPECT_FALSE(FTransform2D(FVector2D(0.0f, 1.0f)).IsIdentity());
	// A lone float is a uniform scale, while a lone vector, as on the line above, is a
	// translation.
	EXPECT_FALSE(FTransform2D(2.0f).IsIdentity());

	const FTransform2D Zoom(2.0f, FVector2D(3.0f, 4.0f));
	EXPECT_EQ(Zoom.GetMatrix(), FMatrix2x2(2.0f, 0.0f, 0.0f, 2.0f));
	// The translation is added after scaling and is not scaled itself: 1 * 2 + 3 = 5 and 1 * 2 + 4
	// = 6.
	EXPECT_EQ(Zoom.TransformPoint(FVector2D(1.0f, 1.0f)), FVector2D(5.0f, 6.0f));

	const FTransform2D Mirror(FScale2D(-1.0f, 1.0f), FVector2D(100.0f, 0.0f));
	// x becomes 100 - x, a reflection about x = 50, so 30 lands on 70.
	EXPECT_EQ(Mirror.TransformPoint(FVector2D(30.0f, 7.0f)), FVector2D(70.0f, 7.0f));
}

TEST(FTransform2D, ConcatenateAppliesTheLeftTransformFirst)
{
	const FTransform2D ScaleBy2(2.0f);
	const FTransform2D MoveBy10(FVector2D(10.0f, 0.0f));
	const FVector2D P(1.0f, 1.0f);

	// Scale, then move: (2, 2) + (10, 0).
	EXPECT_EQ(Concatenate(ScaleBy2, MoveBy10).TransformPoint(P), FVector2D(12.0f, 2.0f));
	// Move, then scale: ((1, 1) + (10, 0)) * 2.
	EXPECT_EQ(Concatenate(MoveBy10, ScaleBy2).TransformPoint(P), FVector2D(22.0f, 2.0f));
	// The second transform also acts on the first one's translation: (10, 0) * 2 = (20, 0).
	EXPECT_EQ(MoveBy10.Concatenate(ScaleBy2).GetTranslation(), FVector2D(20.0f, 0.0f));

	// General case: matches applying one after the other.
	const FTransform2D A(Skewed, FVector2D(1.0f, -2.0f));
	const FTransform2D B(FMatrix2x2(0.0f, 1.0f, -1.0f, 0.5f), FVector2D(-3.0f, 4.0f));
	const FVector2D Q(0.25f, -1.5f);
	ExpectNear(Concatenate(A, B).TransformPoint(Q), B.TransformPoint(A.TransformPoint(Q)));
	ExpectNear(Concatenate(B, A).TransformPoint(Q), A.TransformPoint(B.TransformPoint(Q)));
	// With three arguments the order still runs from left to right: A, then B, then A again.
	ExpectNear(Concatenate(A, B, A).TransformPoint(Q), A.TransformPoint(B.TransformPoint(A.TransformPoint(Q))));
}

TEST(FTransform2D, InverseUndoesTheTransform)
{
	// None of these has a zero scale or a zero determinant, so an exact inverse exists for each.
	// They cover a skew, a mirror, uneven and uniform scales, and a pure translation.
	const FTransform2D Cases[] = {
		FTransform2D(Skewed, FVector2D(10.0f, 20.0f)),
		FTransform2D(FScale2D(-1.0f, 1.0f), FVector2D(100.0f, -3.0f)),
		FTransform2D(FScale2D(2.0f, -0.5f), FVector2D(-7.0f, 9.0f)),
		FTransform2D(0.25f, FVector2D(1920.0f, 0.0f)),
		FTransform2D(FVector2D(-4.0f, 4.0f)),
	};
	const FVector2D Points[] = {FVector2D(0.0f, 0.0f), FVector2D(3.0f, -8.0f), FVector2D(1280.0f, 720.0f)};
	for (const FTransform2D& Transform : Cases)
	{
		const FTransform2D Inv = Inverse(Transform);
		// Both orders are checked because the inverse's translation has to cancel whether it is
		// applied first or second. The tolerance leaves room for rounding in translations as large
		// as 1920.
		EXPECT_TRUE(Concatenate(Transform, Inv).Equals(FTransform2D(), 1e-3f));
		EXPECT_TRUE(Concatenate(Inv, Transform).Equals(FTransform2D(), 1e-3f));
		for (const FVector2D& P : Points)
		{
			ExpectNear(Inv.TransformPoint(Transform.TransformPoint(P)), P, 1e-3f);
			ExpectNear(Transform.TransformPoint(Inv.TransformPoint(P)), P, 1e-3f);
		}
	}
	// The mirror is its own inverse about x = 50.
	const FTransform2D Mirror(FScale2D(-1.0f, 1.0f), FVector2D(100.0f, 0.0f));
	// Applying 100 - x twice returns x.
	EXPECT_TRUE(Inverse(Mirror).Equals(Mirror));
}

TEST(TransformCalculus2D, ScalarsAndVectorsActAsScaleAndTranslation)
{
	const FVector2D P(3.0f, -2.0f);
	EXPECT_EQ(TransformPoint(2.0f, P), FVector2D(6.0f, -4.0f));
	EXPECT_EQ(TransformVector(2.0f, P), FVector2D(6.0f, -4.0f));
	EXPECT_EQ(TransformPoint(FVector2D(1.0f, 1.0f), P), FVector2D(4.0f, -1.0f));
	// Used as a transform, a vector is a pure translation, so it leaves another vector unchanged.
	EXPECT_EQ(TransformVector(FVector2D(1.0f, 1.0f), P), P);
	EXPECT_EQ(TransformPoint(Skewed, FVector2D(1.0f, 0.0f)), FVector2D(2.0f, 3.0f));

	// Scalars combine by multiplying and translations by adding, so the inverses below are a
	// reciprocal and a negation.
	EXPECT_EQ(Concatenate(2.0f, 3.0f), 6.0f);
	EXPECT_EQ(Concatenate(FVector2D(1.0f, 2.0f), FVector2D(3.0f, 4.0f)), FVector2D(4.0f, 6.0f));
	EXPECT_EQ(Inverse(4.0f), 0.25f);
	EXPECT_EQ(Inverse(FVector2D(1.0f, -2.0f)), FVector2D(-1.0f, 2.0f));
}

TEST(TransformCalculus2D, MixedKindsConcatenateToATransformInOrder)
{
	const FVector2D P(1.0f, 1.0f);
	const auto ScaleThenMove = Concatenate(2.0f, FVector2D(10.0f, 0.0f));
	// Neither a scalar nor a vector alone can hold both a scale and a move, so the mixed result
	// must be a full transform. decay_t strips the const that decltype reports for the variable.
	static_assert(std::is_same_v<std::decay_t<decltype(ScaleThenMove)>, FTransform2D>);
	EXPECT_EQ(ScaleThenMove.TransformPoint(P), FVector2D(12.0f, 2.0f));
	// With the move first, its offset is scaled as well: (1 + 10, 1) * 2 = (22, 2).
	EXPECT_EQ(Concatenate(FVector2D(10.0f, 0.0f), 2.0f).TransformPoint(P), FVector2D(22.0f, 2.0f));

	const FTransform2D Widget(2.0f, FVector2D(5.0f, 5.0f));
	// P moves to (2, 1), then Widget doubles it and adds 5 to each axis, giving (9, 7).
	EXPECT_EQ(Concatenate(FVector2D(1.0f, 0.0f), Widget).TransformPoint(P), FVector2D(9.0f, 7.0f));
	// Widget takes P to (7, 7) and the scale then flips y, including the part that came from the
	// translation.
	EXPECT_EQ(Concatenate(Widget, FScale2D(1.0f, -1.0f)).TransformPoint(P), FVector2D(7.0f, -7.0f));
	EXPECT_EQ(Concatenate(Skewed, FVector2D(1.0f, 1.0f)).TransformPoint(FVector2D(1.0f, 0.0f)), FVector2D(3.0f, 4.0f));
	// Step by step: (0.5, 0.5), then (2.5, 2.5), then (10, 10).
	EXPECT_EQ(Concatenate(0.5f, FVector2D(2.0f, 2.0f), 4.0f).TransformPoint(P), FVector2D(10.0f, 10.0f));
}
