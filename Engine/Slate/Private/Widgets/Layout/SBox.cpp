/*
 * Wraps one child and controls the size it asks for. ComputeDesiredSize() takes the child's size
 * plus padding and runs both axes through ComputeDesiredAxis(), which applies an override or the
 * minimum and maximum. OnArrangeChildren() then places the child in the space really given, which
 * may differ from what was asked.
 */
#include "Widgets/Layout/SBox.h"

#include "Layout/LayoutUtils.h"

SBox::SBox() = default;

void SBox::Construct(const FArguments& InArgs)
{
	WidthOverride = InArgs._WidthOverride;
	HeightOverride = InArgs._HeightOverride;
	MinDesiredWidth = InArgs._MinDesiredWidth;
	MinDesiredHeight = InArgs._MinDesiredHeight;
	MaxDesiredWidth = InArgs._MaxDesiredWidth;
	MaxDesiredHeight = InArgs._MaxDesiredHeight;
	ChildSlot.HAlign(InArgs._HAlign).VAlign(InArgs._VAlign).Padding(InArgs._Padding);
	ChildSlot[InArgs._Content.Widget];
}

void SBox::SetContent(const TSharedRef<SWidget>& InContent)
{
	ChildSlot[InContent];
}

float SBox::ComputeDesiredAxis(float ChildSize, const TAttribute<FOptionalSize>& Override,
	const TAttribute<FOptionalSize>& Min, const TAttribute<FOptionalSize>& Max) const
{
	// A set override decides alone: neither the child nor the minimum and maximum count.
	const FOptionalSize OverrideSize = Override.Get(FOptionalSize());
	if (OverrideSize.IsSet())
	{
		return OverrideSize.Get();
	}
	float Size = ChildSize;
	const FOptionalSize MinSize = Min.Get(FOptionalSize());
	const FOptionalSize MaxSize = Max.Get(FOptionalSize());
	if (MinSize.IsSet())
	{
		Size = FMath::Max(Size, MinSize.Get());
	}
	// Applied after the minimum, so the maximum wins when they conflict: a child of 50 with
	// minimum 80 and maximum 60 is raised to 80, then cut to 60.
	if (MaxSize.IsSet())
	{
		Size = FMath::Min(Size, MaxSize.Get());
	}
	return Size;
}

FVector2D SBox::ComputeDesiredSize(float) const
{
	const TSharedRef<SWidget>& Child = ChildSlot.GetWidget();
	FVector2D ChildSize(0.0f, 0.0f);
	// A collapsed child takes its padding with it, but overrides and minimums still hold: with a
	// minimum width of 80 the box asks for 80 even then.
	if (Child->GetVisibility() != EVisibility::Collapsed)
	{
		ChildSize = Child->GetDesiredSize() + ChildSlot.SlotPadding.Get().GetDesiredSize();
	}
	return FVector2D(ComputeDesiredAxis(ChildSize.X, WidthOverride, MinDesiredWidth, MaxDesiredWidth),
		ComputeDesiredAxis(ChildSize.Y, HeightOverride, MinDesiredHeight, MaxDesiredHeight));
}

void SBox::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	const TSharedRef<SWidget>& Child = ChildSlot.GetWidget();
	const EVisibility ChildVisibility = Child->GetVisibility();
	if (!ArrangedChildren.Accepts(ChildVisibility))
	{
		return;
	}

	// A child that does not fill is at most as large as the overrides allow.
	FVector2D ChildDesired = Child->GetDesiredSize();
	// An override takes the maximum's place as the limit here. With an override of 100 and a
	// maximum of 60, a child that wants 120 is limited to 100.
	const FOptionalSize MaxWidth = WidthOverride.Get(FOptionalSize()).IsSet() ? WidthOverride.Get() : MaxDesiredWidth.Get(FOptionalSize());
	const FOptionalSize MaxHeight = HeightOverride.Get(FOptionalSize()).IsSet() ? HeightOverride.Get() : MaxDesiredHeight.Get(FOptionalSize());
	if (MaxWidth.IsSet())
	{
		ChildDesired.X = FMath::Min(ChildDesired.X, MaxWidth.Get());
	}
	if (MaxHeight.IsSet())
	{
		ChildDesired.Y = FMath::Min(ChildDesired.Y, MaxHeight.Get());
	}

	const FMargin SlotPadding = ChildSlot.SlotPadding.Get();
	const FVector2D LocalSize = AllottedGeometry.GetLocalSize();
	// Here the padding is handed over separately, since ChildDesired, unlike the size computed
	// above, does not include it.
	const AlignmentArrangeResult XResult = AlignChild<Orient_Horizontal>(LocalSize.X, ChildDesired.X, ChildSlot, SlotPadding);
	const AlignmentArrangeResult YResult = AlignChild<Orient_Vertical>(LocalSize.Y, ChildDesired.Y, ChildSlot, SlotPadding);
	ArrangedChildren.AddWidget(ChildVisibility,
		AllottedGeometry.MakeChild(Child, FVector2D(XResult.Offset, YResult.Offset), FVector2D(XResult.Size, YResult.Size)));
}
