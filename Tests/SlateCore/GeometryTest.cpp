// Geometry chains: child geometries accumulate layout scale and offsets, render transforms
// apply about their pivot below the layout, and local/absolute conversions invert each other.
#include "Layout/Geometry.h"
#include "Layout/SlateRotatedRect.h"
#include "Rendering/SlateLayoutTransform.h"

#include <gtest/gtest.h>

namespace
{
	// Compares by component within 1e-4, since chained float transforms round. What names the
	// failing check in the output.
	void ExpectNear(const FVector2D& Actual, const FVector2D& Expected, const char* What)
	{
		EXPECT_NEAR(Actual.X, Expected.X, 1e-4f) << What;
		EXPECT_NEAR(Actual.Y, Expected.Y, 1e-4f) << What;
	}
}

TEST(Geometry, MakeChildAccumulatesScaleAndOffsetDownTheChain)
{
	const FGeometry Root = FGeometry::MakeRoot(FVector2D(800.0f, 600.0f), FSlateLayoutTransform(1.5f, FVector2D(100.0f, 50.0f)));
	// Offsets of a layout transform are in the parent's units, and scale what lies below.
	const FGeometry Child = Root.MakeChild(FVector2D(200.0f, 100.0f), FSlateLayoutTransform(2.0f, FVector2D(10.0f, 20.0f)));
	// This overload takes the offset first and the size second, whereas the one above takes the
	// size and then a transform. Swapping the two vectors compiles without complaint.
	const FGeometry GrandChild = Child.MakeChild(FVector2D(5.0f, 5.0f), FVector2D(50.0f, 40.0f));

	// The scales multiply down the chain: 1.5 * 2 = 3. The grandchild adds no scale of its own and
	// stays at 3.
	EXPECT_FLOAT_EQ(Child.Scale, 3.0f);
	ExpectNear(Child.AbsolutePosition, FVector2D(115.0f, 80.0f), "child origin: root origin + 1.5 * (10, 20)");
	ExpectNear(Child.Position, FVector2D(10.0f, 20.0f), "position relative to the parent");
	// The local size stays in the child's own units; only the absolute size carries the scale.
	EXPECT_EQ(Child.GetLocalSize(), FVector2D(200.0f, 100.0f));

	EXPECT_FLOAT_EQ(GrandChild.Scale, 3.0f);
	ExpectNear(GrandChild.AbsolutePosition, FVector2D(130.0f, 95.0f), "grandchild origin: child origin + 3 * (5, 5)");
	ExpectNear(GrandChild.GetAbsoluteSize(), FVector2D(150.0f, 120.0f), "absolute size is local size times the scale");
	// The far corner is the origin plus the absolute size: 130 + 150 = 280 and 95 + 120 = 215.
	ExpectNear(GrandChild.GetLayoutBoundingRect().GetBottomRight(), FVector2D(280.0f, 215.0f), "layout bounds");
}

TEST(Geometry, MakeChildWithChildScaleTakesTheOffsetInChildUnits)
{
	const FGeometry Root = FGeometry::MakeRoot(FVector2D(100.0f, 100.0f), FSlateLayoutTransform());
	// With a separate child scale the offset counts in the child's units, so (10, 20) becomes (20,
	// 40). In the transform overload the same offset would stay (10, 20) under this unscaled root.
	const FGeometry Child = Root.MakeChild(FVector2D(10.0f, 20.0f), FVector2D(30.0f, 30.0f), 2.0f);

	EXPECT_FLOAT_EQ(Child.Scale, 2.0f);
	ExpectNear(Child.AbsolutePosition, FVector2D(20.0f, 40.0f), "offset scaled by the child's own scale");
	// 20 + 2 * 30 = 80 and 40 + 2 * 30 = 100.
	ExpectNear(Child.LocalToAbsolute(FVector2D(30.0f, 30.0f)), FVector2D(80.0f, 100.0f), "far corner");
}

TEST(Geometry, LocalToAbsoluteAndBackRoundTripUnderRenderTransforms)
{
	const FGeometry Root = FGeometry::MakeRoot(FVector2D(640.0f, 480.0f), FSlateLayoutTransform(1.25f, FVector2D(7.0f, -3.0f)));
	// A shear and a non-uniform scale about the centre.
	const FSlateRenderTransform Render(FMatrix2x2(2.0f, 0.5f, 0.0f, 0.75f));
	// The pivot is a fraction of the child's size, so (0.5, 0.5) of 100 x 60 is the local point
	// (50, 30).
	const FGeometry Child = Root.MakeChild(FVector2D(100.0f, 60.0f), FSlateLayoutTransform(FVector2D(40.0f, 30.0f)), Render,
		FVector2D(0.5f, 0.5f));

	EXPECT_TRUE(Child.HasRenderTransform());
	// Two opposite corners, an inner point and one outside the widget: the conversions are not
	// limited to the widget's bounds.
	const FVector2D LocalPoints[] = {FVector2D(0.0f, 0.0f), FVector2D(100.0f, 60.0f), FVector2D(13.0f, 47.5f), FVector2D(-20.0f, 5.0f)};
	for (const FVector2D& Local : LocalPoints)
	{
		// The way back needs an invertible matrix; this one has the determinant 2 * 0.75 - 0.5 * 0
		// = 1.5.
		ExpectNear(Child.AbsoluteToLocal(Child.LocalToAbsolute(Local)), Local, "round trip");
	}
	// The pivot (the centre) stays where the layout alone puts it.
	const FVector2D CentreByLayout = TransformPoint(Child.GetAccumulatedLayoutTransform(), FVector2D(50.0f, 30.0f));
	// Both sides come to (1.25 * 90 + 7, 1.25 * 60 - 3) = (119.5, 72).
	ExpectNear(Child.LocalToAbsolute(FVector2D(50.0f, 30.0f)), CentreByLayout, "pivot fixed");
}

TEST(Geometry, AccumulatedRenderTransformIsLocalRenderThenLayoutThenParents)
{
	const FGeometry Root = FGeometry::MakeRoot(FVector2D(500.0f, 500.0f), FSlateLayoutTransform(2.0f, FVector2D(10.0f, 10.0f)));
	// Points multiply the matrix from the left, so it maps (x, y) to (-y, x). The pivot (0, 0)
	// turns the widget about its top-left corner.
	const FGeometry Rotated = Root.MakeChild(FVector2D(100.0f, 100.0f), FSlateLayoutTransform(FVector2D(50.0f, 0.0f)),
		FSlateRenderTransform(FMatrix2x2(0.0f, 1.0f, -1.0f, 0.0f)), FVector2D(0.0f, 0.0f));
	const FGeometry Leaf = Rotated.MakeChild(FVector2D(10.0f, 10.0f), FSlateLayoutTransform(FVector2D(20.0f, 0.0f)));

	// Leaf point (1, 0): +20 in the rotated frame -> (21, 0); rotated 90 degrees -> (0, 21);
	// rotated frame placed at (50, 0) -> (50, 21); root scale 2 and offset (10, 10) -> (110, 52).
	ExpectNear(Leaf.LocalToAbsolute(FVector2D(1.0f, 0.0f)), FVector2D(110.0f, 52.0f), "chain applied in order");
	ExpectNear(TransformPoint(Leaf.GetAccumulatedRenderTransform(), FVector2D(1.0f, 0.0f)), FVector2D(110.0f, 52.0f),
		"the accumulated transform is the same chain");
	// Layout ignores render transforms.
	ExpectNear(Leaf.AbsolutePosition, FVector2D(150.0f, 10.0f), "layout position without the rotation");
	// The leaf has no render transform of its own, so the flag has to come from the accumulated
	// chain.
	EXPECT_TRUE(Leaf.HasRenderTransform()) << "a parent's render transform is inherited";

	// The rotated square spans x from -100 to 0 and y from 0 to 100. Moved by 50 it spans x from
	// -50 to 50, and scale 2 with offset 10 gives -90 to 110 across and 10 to 210 down.
	const FSlateRect RenderBounds = Rotated.GetRenderBoundingRect();
	ExpectNear(RenderBounds.GetTopLeft(), FVector2D(-90.0f, 10.0f), "rotated bounds, top-left");
	ExpectNear(RenderBounds.GetBottomRight(), FVector2D(110.0f, 210.0f), "rotated bounds, bottom-right");
	// The layout rectangle runs from (110, 10) to (310, 210). This point lies outside it and the
	// next one inside, so the two answers show that the test follows the rendered shape.
	EXPECT_TRUE(Rotated.IsUnderLocation(FVector2D(0.0f, 100.0f)));
	EXPECT_FALSE(Rotated.IsUnderLocation(FVector2D(150.0f, 100.0f)));
}

TEST(Geometry, PaintGeometryOfASubRectangleFollowsTheGeometry)
{
	const FGeometry Root = FGeometry::MakeRoot(FVector2D(300.0f, 200.0f), FSlateLayoutTransform(2.0f, FVector2D(4.0f, 6.0f)));
	const FPaintGeometry Whole = Root.ToPaintGeometry();
	// The offset and size are in local units: 4 + 2 * 10 = 24 and 6 + 2 * 20 = 46 give the part's
	// position.
	const FPaintGeometry Part = Root.ToPaintGeometry(FVector2D(10.0f, 20.0f), FVector2D(30.0f, 40.0f));

	ExpectNear(Whole.DrawPosition, FVector2D(4.0f, 6.0f), "whole position");
	ExpectNear(Whole.DrawSize, FVector2D(600.0f, 400.0f), "whole size");
	EXPECT_FLOAT_EQ(Part.DrawScale, 2.0f);
	ExpectNear(Part.DrawPosition, FVector2D(24.0f, 46.0f), "part position");
	ExpectNear(Part.GetLocalSize(), FVector2D(30.0f, 40.0f), "part local size");
	// The transform already contains the part's offset, so the point is relative to the part: 24 +
	// 2 * 30 = 84 and 46 + 2 * 40 = 126.
	ExpectNear(TransformPoint(Part.GetAccumulatedRenderTransform(), FVector2D(30.0f, 40.0f)), FVector2D(84.0f, 126.0f),
		"part far corner");
}

TEST(Geometry, AppendTransformMovesPaintSpaceToDesktopSpace)
{
	FGeometry Geometry = FGeometry::MakeRoot(FVector2D(10.0f, 10.0f), FSlateLayoutTransform(2.0f, FVector2D(1.0f, 1.0f)));
	// The transform is applied after the existing one and changes the geometry in place. Its
	// offset is therefore not doubled: 1 + 100 = 101, not 1 + 200.
	Geometry.AppendTransform(FSlateLayoutTransform(FVector2D(100.0f, 200.0f)));

	ExpectNear(Geometry.AbsolutePosition, FVector2D(101.0f, 201.0f), "origin");
	EXPECT_FLOAT_EQ(Geometry.Scale, 2.0f);
	ExpectNear(Geometry.LocalToAbsolute(FVector2D(10.0f, 10.0f)), FVector2D(121.0f, 221.0f), "far corner");
}

TEST(SlateRotatedRect, BoundingRectOfALayoutTransformedRectIsTheScaledRect)
{
	const FSlateRotatedRect Rect = TransformRect(FSlateLayoutTransform(0.5f, FVector2D(10.0f, 20.0f)),
		FSlateRotatedRect(FSlateRect(FVector2D(0.0f, 0.0f), FVector2D(3840.0f, 2160.0f))));

	// The rectangle is given as left, top, right, bottom: 3840 * 0.5 + 10 = 1930 and 2160 * 0.5 +
	// 20 = 1100. These values are exact in float, so plain equality works.
	EXPECT_EQ(Rect.ToBoundingRect(), FSlateRect(10.0f, 20.0f, 1930.0f, 1100.0f));
}
