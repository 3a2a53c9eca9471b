/*
 * Holds a widget's rectangle as a local size plus two accumulated transforms: a layout transform
 * of scale and translation, and a render transform that may also rotate or shear. Geometries chain
 * from MakeRoot through MakeChild, each child concatenating its own transforms with its parent's,
 * so mapping a point takes one step whatever the depth. Concatenate applies its left argument
 * first, so the inner transform stands on the left. Coordinate conversion and hit tests use the
 * render transform; the layout transform gives layout bounds and scale.
 */
#include "Layout/Geometry.h"

#include "Containers/UnrealString.h"
#include "Layout/ArrangedWidget.h"
#include "Math/UnrealMathUtility.h"
#include "Widgets/SWidget.h"

FGeometry::FGeometry()
	: Size(0.0f, 0.0f), Scale(1.0f), AbsolutePosition(0.0f, 0.0f), Position(0.0f, 0.0f), AccumulatedRenderTransform(),
	  bHasRenderTransform(false)
{
}

// The offset is added to the parent position unscaled, and no parent render transform is carried
// in. With offset (10, 0), parent position (100, 50) and scale 2, local (5, 5) lands at (120, 60).
FGeometry::FGeometry(const FVector2D& OffsetFromParent, const FVector2D& ParentAbsolutePosition, const FVector2D& InLocalSize,
	float InScale)
	: Size(InLocalSize), Scale(1.0f), AbsolutePosition(0.0f, 0.0f), Position(0.0f, 0.0f), AccumulatedRenderTransform(),
	  bHasRenderTransform(false)
{
	// Scaled about the local origin, then placed at the parent's position plus the offset.
	const FSlateLayoutTransform LayoutTransform(InScale, OffsetFromParent + ParentAbsolutePosition);
	Scale = LayoutTransform.GetScale();
	AbsolutePosition = LayoutTransform.GetTranslation();
	Position = OffsetFromParent;
	// Without a render transform both accumulated transforms must agree, or painting and hit tests
	// would leave the layout rectangle.
	AccumulatedRenderTransform = LayoutTransform.ToTransform2D();
}

// Position keeps only the child's own translation within its parent, while AbsolutePosition
// includes the ancestors. The render flag is sticky: once an ancestor has a non-identity render
// transform, its descendants report one too.
FGeometry::FGeometry(const FVector2D& InLocalSize, const FSlateLayoutTransform& InLocalLayoutTransform,
	const FSlateRenderTransform& InLocalRenderTransform, const FVector2D& InLocalRenderTransformPivot,
	const FSlateLayoutTransform& ParentAccumulatedLayoutTransform,
	const FSlateRenderTransform& ParentAccumulatedRenderTransform, bool bParentHasRenderTransform)
	: Size(InLocalSize), Scale(1.0f), AbsolutePosition(0.0f, 0.0f), Position(InLocalLayoutTransform.GetTranslation()),
	  AccumulatedRenderTransform(), bHasRenderTransform(bParentHasRenderTransform || !InLocalRenderTransform.IsIdentity())
{
	const FSlateLayoutTransform AccumulatedLayoutTransform = Concatenate(InLocalLayoutTransform, ParentAccumulatedLayoutTransform);
	Scale = AccumulatedLayoutTransform.GetScale();
	AbsolutePosition = AccumulatedLayoutTransform.GetTranslation();

	// The local render transform turns the child about its pivot (in local units), then the
	// child's layout places it in the parent, then the parent's render transform applies.
	const FVector2D PivotInLocalSpace = InLocalRenderTransformPivot * InLocalSize;
	// Moves the pivot to the origin, transforms, then moves it back. For size (100, 50) and pivot
	// (0.5, 0.5) the pivot is local (50, 25), which a rotation or scale leaves in place.
	const FSlateRenderTransform AboutPivot =
		Concatenate(Concatenate(FTransform2D(-PivotInLocalSpace), InLocalRenderTransform), FTransform2D(PivotInLocalSpace));
	AccumulatedRenderTransform = Concatenate(Concatenate(AboutPivot, InLocalLayoutTransform), ParentAccumulatedRenderTransform);
}

FGeometry FGeometry::MakeRoot(const FVector2D& LocalSize, const FSlateLayoutTransform& LayoutTransform)
{
	return FGeometry(LocalSize, LayoutTransform, FSlateRenderTransform(), FVector2D(0.0f, 0.0f), FSlateLayoutTransform(),
		FSlateRenderTransform(), false);
}

// The zero pivot makes the render transform act about the root's top-left corner.
FGeometry FGeometry::MakeRoot(const FVector2D& LocalSize, const FSlateLayoutTransform& LayoutTransform,
	const FSlateRenderTransform& RenderTransform)
{
	return FGeometry(LocalSize, LayoutTransform, RenderTransform, FVector2D(0.0f, 0.0f), FSlateLayoutTransform(),
		FSlateRenderTransform(), false);
}

FGeometry FGeometry::MakeChild(const FVector2D& LocalSize, const FSlateLayoutTransform& LayoutTransform,
	const FSlateRenderTransform& RenderTransform, const FVector2D& RenderTransformPivot) const
{
	return FGeometry(LocalSize, LayoutTransform, RenderTransform, RenderTransformPivot, GetAccumulatedLayoutTransform(),
		AccumulatedRenderTransform, bHasRenderTransform);
}

FGeometry FGeometry::MakeChild(const FVector2D& LocalSize, const FSlateLayoutTransform& LayoutTransform) const
{
	return FGeometry(LocalSize, LayoutTransform, FSlateRenderTransform(), FVector2D(0.0f, 0.0f),
		GetAccumulatedLayoutTransform(), AccumulatedRenderTransform, bHasRenderTransform);
}

// ChildOffset is in the child's own units, so it is scaled before it serves as a translation here:
// offset (10, 5) at ChildScale 2 places the child at (20, 10).
FGeometry FGeometry::MakeChild(const FVector2D& ChildOffset, const FVector2D& LocalSize, float ChildScale) const
{
	return MakeChild(LocalSize, FSlateLayoutTransform(ChildScale, TransformPoint(ChildScale, ChildOffset)));
}

FGeometry FGeometry::MakeChild(const FSlateRenderTransform& RenderTransform, const FVector2D& RenderTransformPivot) const
{
	// The same rectangle: an identity layout relative to this one.
	return MakeChild(Size, FSlateLayoutTransform(), RenderTransform, RenderTransformPivot);
}

FArrangedWidget FGeometry::MakeChild(const TSharedRef<SWidget>& ChildWidget, const FVector2D& LocalSize,
	const FSlateLayoutTransform& LayoutTransform) const
{
	const TOptional<FSlateRenderTransform>& RenderTransform = ChildWidget->GetRenderTransform();
	if (RenderTransform.IsSet())
	{
		return FArrangedWidget(ChildWidget,
			MakeChild(LocalSize, LayoutTransform, RenderTransform.GetValue(), ChildWidget->GetRenderTransformPivot()));
	}
	return FArrangedWidget(ChildWidget, MakeChild(LocalSize, LayoutTransform));
}

FArrangedWidget FGeometry::MakeChild(const TSharedRef<SWidget>& ChildWidget, const FVector2D& ChildOffset,
	const FVector2D& LocalSize, float ChildScale) const
{
	return MakeChild(ChildWidget, LocalSize, FSlateLayoutTransform(ChildScale, TransformPoint(ChildScale, ChildOffset)));
}

FPaintGeometry FGeometry::ToPaintGeometry() const
{
	return FPaintGeometry(GetAccumulatedLayoutTransform(), AccumulatedRenderTransform, Size, bHasRenderTransform);
}

FPaintGeometry FGeometry::ToPaintGeometry(const FVector2D& LocalOffset, const FVector2D& LocalSize, float LocalScale) const
{
	return ToPaintGeometry(LocalSize, FSlateLayoutTransform(LocalScale, TransformPoint(LocalScale, LocalOffset)));
}

// The nested layout goes in front of both accumulated transforms, so the drawn part follows this
// geometry's render transform too. It adds no render transform of its own, hence the unchanged
// flag.
FPaintGeometry FGeometry::ToPaintGeometry(const FVector2D& LocalSize, const FSlateLayoutTransform& LayoutTransform) const
{
	const FSlateLayoutTransform NewAccumulatedLayoutTransform = Concatenate(LayoutTransform, GetAccumulatedLayoutTransform());
	return FPaintGeometry(NewAccumulatedLayoutTransform, Concatenate(LayoutTransform, AccumulatedRenderTransform), LocalSize,
		bHasRenderTransform);
}

FPaintGeometry FGeometry::ToOffsetPaintGeometry(const FVector2D& LocalOffset) const
{
	return ToPaintGeometry(Size, FSlateLayoutTransform(LocalOffset));
}

FVector2D FGeometry::LocalToAbsolute(const FVector2D& LocalCoordinate) const
{
	return AccumulatedRenderTransform.TransformPoint(LocalCoordinate);
}

// The inverse is computed on each call and needs a non-zero determinant, so a geometry scaled to
// zero has no local coordinates to give.
FVector2D FGeometry::AbsoluteToLocal(const FVector2D& AbsoluteCoordinate) const
{
	return AccumulatedRenderTransform.Inverse().TransformPoint(AbsoluteCoordinate);
}

// Snaps a point to whole absolute units. At scale 2 with the origin at (0, 0), local 10.3 becomes
// 20.6, rounds to 21 and comes back as 10.5.
FVector2D FGeometry::LocalToRoundedLocal(const FVector2D& LocalCoordinate) const
{
	const FVector2D Absolute = LocalToAbsolute(LocalCoordinate);
	return AbsoluteToLocal(FVector2D(FMath::RoundToFloat(Absolute.X), FMath::RoundToFloat(Absolute.Y)));
}

FSlateRect FGeometry::GetLayoutBoundingRect() const
{
	return GetLayoutBoundingRect(FSlateRect(FVector2D(0.0f, 0.0f), Size));
}

FSlateRect FGeometry::GetLayoutBoundingRect(const FSlateRect& LocalSpaceRect) const
{
	return TransformRect(GetAccumulatedLayoutTransform(), FSlateRotatedRect(LocalSpaceRect)).ToBoundingRect();
}

FSlateRect FGeometry::GetRenderBoundingRect() const
{
	return GetRenderBoundingRect(FSlateRect(FVector2D(0.0f, 0.0f), Size));
}

// Under rotation this is the upright box around the turned rectangle and can cover points outside
// it; IsUnderLocation tests the turned rectangle itself.
FSlateRect FGeometry::GetRenderBoundingRect(const FSlateRect& LocalSpaceRect) const
{
	return TransformRect(AccumulatedRenderTransform, FSlateRotatedRect(LocalSpaceRect)).ToBoundingRect();
}

bool FGeometry::IsUnderLocation(const FVector2D& AbsoluteCoordinate) const
{
	return TransformRect(AccumulatedRenderTransform, FSlateRotatedRect(FSlateRect(FVector2D(0.0f, 0.0f), Size)))
		.IsUnderLocation(AbsoluteCoordinate);
}

FVector2D FGeometry::GetAbsoluteSize() const
{
	// TransformVector leaves out the translation, which has no place in a size.
	return AccumulatedRenderTransform.TransformVector(Size);
}

// NormalCoordinates are fractions of Size: (0, 0) is the top-left corner and (1, 1) the
// bottom-right one.
FVector2D FGeometry::GetAbsolutePositionAtCoordinates(const FVector2D& NormalCoordinates) const
{
	return AccumulatedRenderTransform.TransformPoint(NormalCoordinates * Size);
}

// Applies after everything accumulated so far, so an AbsolutePosition of (10, 0) with an appended
// scale of 2 and translation of (5, 5) becomes (25, 5). Both transforms take it to stay in step;
// Position, relative to the parent, is left alone.
void FGeometry::AppendTransform(const FSlateLayoutTransform& LayoutTransform)
{
	const FSlateLayoutTransform Accumulated = Concatenate(GetAccumulatedLayoutTransform(), LayoutTransform);
	Scale = Accumulated.GetScale();
	AbsolutePosition = Accumulated.GetTranslation();
	AccumulatedRenderTransform = Concatenate(AccumulatedRenderTransform, LayoutTransform);
}

bool FGeometry::operator==(const FGeometry& Other) const
{
	return Size == Other.Size && Scale == Other.Scale && AbsolutePosition == Other.AbsolutePosition
		&& Position == Other.Position && AccumulatedRenderTransform == Other.AccumulatedRenderTransform;
}

FString FGeometry::ToString() const
{
	return FString::Printf(TEXT("[Abs=(%f, %f) Scale=%f Size=(%f, %f)]"), AbsolutePosition.X, AbsolutePosition.Y, Scale,
		Size.X, Size.Y);
}
