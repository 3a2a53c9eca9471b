// Helpers panels share to place a child within its slot: alignment along one axis, and the
// arrangement of a single aligned and padded child.
#pragma once

#include "CoreTypes.h"
#include "Layout/ArrangedChildren.h"
#include "Layout/Geometry.h"
#include "Layout/Margin.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector2D.h"
#include "Types/SlateEnums.h"
#include "Widgets/SWidget.h"

// Where the child goes along one axis and how long it is there.
struct AlignmentArrangeResult
{
	AlignmentArrangeResult(float InOffset, float InSize) : Offset(InOffset), Size(InSize) {}

	float Offset;
	float Size;
};

namespace SlateLayoutDetail
{
	template <EOrientation Orientation>
	struct TAxis;

	template <>
	struct TAxis<Orient_Horizontal>
	{
		static float Before(const FMargin& Margin) { return Margin.Left; }
		static float After(const FMargin& Margin) { return Margin.Right; }
		template <typename SlotType>
		static int32 Alignment(const SlotType& Slot) { return static_cast<int32>(Slot.HAlignment); }
	};

	template <>
	struct TAxis<Orient_Vertical>
	{
		static float Before(const FMargin& Margin) { return Margin.Top; }
		static float After(const FMargin& Margin) { return Margin.Bottom; }
		template <typename SlotType>
		static int32 Alignment(const SlotType& Slot) { return static_cast<int32>(Slot.VAlignment); }
	};
}

// Alignment values as ints: Fill 0, Left/Top 1, Center 2, Right/Bottom 3 (the enum order of both
// axes). A filling child takes the space left by the padding (times the content scale); any
// other child keeps its desired size, clamped to that space unless bClampToParent is false.
template <EOrientation Orientation>
AlignmentArrangeResult AlignChild(int32 Alignment, float AllottedSize, float ChildDesiredSize, const FMargin& SlotPadding,
	float ContentScale = 1.0f, bool bClampToParent = true)
{
	using Axis = SlateLayoutDetail::TAxis<Orientation>;
	const float MarginBefore = Axis::Before(SlotPadding);
	const float MarginAfter = Axis::After(SlotPadding);
	const float TotalMargin = MarginBefore + MarginAfter;

	if (Alignment == 0)
	{
		return AlignmentArrangeResult(MarginBefore, FMath::Max((AllottedSize - TotalMargin) * ContentScale, 0.0f));
	}

	const float ChildSize = FMath::Max(bClampToParent ? FMath::Min(ChildDesiredSize, AllottedSize - TotalMargin) : ChildDesiredSize, 0.0f);
	switch (Alignment)
	{
	case 1:
		return AlignmentArrangeResult(MarginBefore, ChildSize);
	case 2:
		return AlignmentArrangeResult((AllottedSize - ChildSize) / 2.0f + MarginBefore - TotalMargin / 2.0f, ChildSize);
	default:
		return AlignmentArrangeResult(AllottedSize - ChildSize - MarginAfter, ChildSize);
	}
}

// Aligns a slot's child (a slot with HAlignment/VAlignment and GetWidget) by its desired size.
template <EOrientation Orientation, typename SlotType>
AlignmentArrangeResult AlignChild(float AllottedSize, float ChildDesiredSize, const SlotType& ChildToArrange,
	const FMargin& SlotPadding, float ContentScale = 1.0f, bool bClampToParent = true)
{
	return AlignChild<Orientation>(SlateLayoutDetail::TAxis<Orientation>::Alignment(ChildToArrange), AllottedSize,
		ChildDesiredSize, SlotPadding, ContentScale, bClampToParent);
}

template <EOrientation Orientation, typename SlotType>
AlignmentArrangeResult AlignChild(float AllottedSize, const SlotType& ChildToArrange, const FMargin& SlotPadding,
	float ContentScale = 1.0f, bool bClampToParent = true)
{
	const FVector2D DesiredSize = ChildToArrange.GetWidget()->GetDesiredSize();
	const float ChildDesiredSize = Orientation == Orient_Horizontal ? DesiredSize.X * ContentScale : DesiredSize.Y * ContentScale;
	return AlignChild<Orientation>(SlateLayoutDetail::TAxis<Orientation>::Alignment(ChildToArrange), AllottedSize,
		ChildDesiredSize, SlotPadding, ContentScale, bClampToParent);
}

// Arranges the one child of a slot with alignment and padding mixins (SlotPadding) over the whole
// allotted geometry, if its visibility passes the filter.
template <typename SlotType>
void ArrangeSingleChild(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren, const SlotType& ChildSlot,
	const FVector2D& ContentScale = FVector2D(1.0f, 1.0f))
{
	const TSharedRef<SWidget>& ChildWidget = ChildSlot.GetWidget();
	const EVisibility ChildVisibility = ChildWidget->GetVisibility();
	if (!ArrangedChildren.Accepts(ChildVisibility))
	{
		return;
	}
	const FMargin SlotPadding = ChildSlot.SlotPadding.Get();
	const FVector2D LocalSize = AllottedGeometry.GetLocalSize();
	const AlignmentArrangeResult XResult = AlignChild<Orient_Horizontal>(LocalSize.X, ChildSlot, SlotPadding, ContentScale.X);
	const AlignmentArrangeResult YResult = AlignChild<Orient_Vertical>(LocalSize.Y, ChildSlot, SlotPadding, ContentScale.Y);
	ArrangedChildren.AddWidget(ChildVisibility,
		AllottedGeometry.MakeChild(ChildWidget, FVector2D(XResult.Offset, YResult.Offset), FVector2D(XResult.Size, YResult.Size)));
}
