/*
 * Lays children out one after another along a single axis, for both the horizontal and the
 * vertical box. The helpers turn X and Y into along and across, so that the sizing code is written
 * once and only the final alignment branches on orientation. Desired size is a sum along the axis
 * and a maximum across it. Arranging takes two passes over the slots: the first totals fixed room
 * and fill weights, the second places each child at a running offset.
 */
#include "Widgets/SBoxPanel.h"

#include "Layout/LayoutUtils.h"

namespace
{
	float Along(EOrientation Orientation, const FVector2D& Vector) { return Orientation == Orient_Horizontal ? Vector.X : Vector.Y; }
	float Across(EOrientation Orientation, const FVector2D& Vector) { return Orientation == Orient_Horizontal ? Vector.Y : Vector.X; }
	float PaddingAlong(EOrientation Orientation, const FMargin& Margin)
	{
		return Orientation == Orient_Horizontal ? Margin.Left + Margin.Right : Margin.Top + Margin.Bottom;
	}
	float PaddingAcross(EOrientation Orientation, const FMargin& Margin)
	{
		return Orientation == Orient_Horizontal ? Margin.Top + Margin.Bottom : Margin.Left + Margin.Right;
	}
	// Inverse of Along and Across: puts an along/across pair back into X and Y order.
	FVector2D Make(EOrientation Orientation, float AlongValue, float AcrossValue)
	{
		return Orientation == Orient_Horizontal ? FVector2D(AlongValue, AcrossValue) : FVector2D(AcrossValue, AlongValue);
	}
	// A maximum of zero or less means no limit.
	float CapToMax(float Size, float MaxSize) { return MaxSize > 0.0f ? FMath::Min(Size, MaxSize) : Size; }
}

SBoxPanel::SBoxPanel(EOrientation InOrientation) : Children(this), Orientation(InOrientation) {}

FVector2D SBoxPanel::ComputeDesiredSize(float) const
{
	float TotalAlong = 0.0f;
	float MaxAcross = 0.0f;
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		const FSlot& Slot = Children[Index];
		// Collapsed children take no room, not even their padding. Both passes of
		// OnArrangeChildren skip them as well, which keeps the totals and the placement in step.
		if (Slot.GetWidget()->GetVisibility() == EVisibility::Collapsed)
		{
			continue;
		}
		const FVector2D ChildDesired = Slot.GetWidget()->GetDesiredSize();
		const FMargin Padding = Slot.SlotPadding.Get();
		// The cap applies to the content only and padding comes on top: desired 120, maximum 100
		// and padding 10 add up to 110.
		TotalAlong += CapToMax(Along(Orientation, ChildDesired), Slot.MaxSize.Get()) + PaddingAlong(Orientation, Padding);
		MaxAcross = FMath::Max(MaxAcross, Across(Orientation, ChildDesired) + PaddingAcross(Orientation, Padding));
	}
	return Make(Orientation, TotalAlong, MaxAcross);
}

void SBoxPanel::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	const FVector2D LocalSize = AllottedGeometry.GetLocalSize();
	const float AllottedAlong = Along(Orientation, LocalSize);
	const float AllottedAcross = Across(Orientation, LocalSize);

	// First the room the auto slots and all padding take, then the fill slots share the rest.
	float FixedTotal = 0.0f;
	float StretchTotal = 0.0f;
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		const FSlot& Slot = Children[Index];
		if (Slot.GetWidget()->GetVisibility() == EVisibility::Collapsed)
		{
			continue;
		}
		FixedTotal += PaddingAlong(Orientation, Slot.SlotPadding.Get());
		if (Slot.SizeParam.SizeRule == FSizeParam::SizeRule_Auto)
		{
			FixedTotal += CapToMax(Along(Orientation, Slot.GetWidget()->GetDesiredSize()), Slot.MaxSize.Get());
		}
		else
		{
			// Fill slots add only their weight here. Their desired size has no say in how the room
			// is shared.
			StretchTotal += Slot.SizeParam.Value;
		}
	}
	// With 300 allotted and 100 fixed, 200 is left, so fill weights 1 and 3 get 50 and 150. When
	// the fixed part alone is too large, fill slots get 0 rather than a negative size.
	const float NonFixedSpace = FMath::Max(0.0f, AllottedAlong - FixedTotal);

	float Offset = 0.0f;
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		const FSlot& Slot = Children[Index];
		const TSharedRef<SWidget>& Child = Slot.GetWidget();
		const EVisibility ChildVisibility = Child->GetVisibility();
		if (ChildVisibility == EVisibility::Collapsed)
		{
			continue;
		}
		const FMargin Padding = Slot.SlotPadding.Get();
		const FVector2D ChildDesired = Child->GetDesiredSize();
		// Stays 0 for a fill slot when the weights total 0, which also avoids dividing by that
		// total.
		float SlotContentSize = 0.0f;
		if (Slot.SizeParam.SizeRule == FSizeParam::SizeRule_Auto)
		{
			SlotContentSize = CapToMax(Along(Orientation, ChildDesired), Slot.MaxSize.Get());
		}
		else if (StretchTotal > 0.0f)
		{
			// Room cut off by a maximum is not handed to the other fill slots, since the share
			// depends only on the totals of the first pass.
			SlotContentSize = CapToMax(NonFixedSpace * Slot.SizeParam.Value / StretchTotal, Slot.MaxSize.Get());
		}
		const float SlotSize = SlotContentSize + PaddingAlong(Orientation, Padding);

		FVector2D ChildOffset;
		FVector2D ChildSize;
		if (Orientation == Orient_Horizontal)
		{
			// Along the axis the child's size is held to its slot's content, so that a child
			// wanting more does not push past its share. Across the axis the desired size goes in
			// as it is.
			const AlignmentArrangeResult XResult = AlignChild<Orient_Horizontal>(SlotSize, FMath::Min(ChildDesired.X, SlotContentSize), Slot, Padding);
			const AlignmentArrangeResult YResult = AlignChild<Orient_Vertical>(AllottedAcross, ChildDesired.Y, Slot, Padding);
			ChildOffset = FVector2D(Offset + XResult.Offset, YResult.Offset);
			ChildSize = FVector2D(XResult.Size, YResult.Size);
		}
		else
		{
			const AlignmentArrangeResult XResult = AlignChild<Orient_Horizontal>(AllottedAcross, ChildDesired.X, Slot, Padding);
			const AlignmentArrangeResult YResult = AlignChild<Orient_Vertical>(SlotSize, FMath::Min(ChildDesired.Y, SlotContentSize), Slot, Padding);
			ChildOffset = FVector2D(XResult.Offset, Offset + YResult.Offset);
			ChildSize = FVector2D(XResult.Size, YResult.Size);
		}
		ArrangedChildren.AddWidget(ChildVisibility, AllottedGeometry.MakeChild(Child, ChildOffset, ChildSize));
		// Advances by the whole slot, padding included, even when the child was aligned smaller
		// inside it.
		Offset += SlotSize;
	}
}
