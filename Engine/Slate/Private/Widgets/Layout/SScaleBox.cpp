/*
 * Arranges one child at a uniform scale worked out from the room the box gets and the size the
 * child asks for. Arranging reads the child's desired size, derives a scale in
 * ComputeContentScale, optionally cancels the inherited scale and then aligns the scaled child in
 * the box. ComputeDesiredSize has no room to go by, so it leaves fitting modes out and reports the
 * child's own size for them.
 */
#include "Widgets/Layout/SScaleBox.h"

#include "Layout/LayoutUtils.h"

SScaleBox::SScaleBox() = default;

void SScaleBox::Construct(const FArguments& InArgs)
{
	Stretch = InArgs._Stretch;
	StretchDirection = InArgs._StretchDirection;
	UserSpecifiedScale = InArgs._UserSpecifiedScale;
	IgnoreInheritedScale = InArgs._IgnoreInheritedScale;
	ChildSlot.HAlign(InArgs._HAlign).VAlign(InArgs._VAlign);
	ChildSlot[InArgs._Content.Widget];
}

// For a 200 by 100 area and a 100 by 100 child the ratios are 2 and 1: ScaleToFit gives 1, while
// ScaleToFill gives 2 and lets the child overflow vertically.
float SScaleBox::ComputeContentScale(const FVector2D& AreaSize, const FVector2D& ChildDesiredSize) const
{
	float Scale = 1.0f;
	// Either side may be a divisor, so both must be positive. Otherwise the result stays 1, and
	// even a user-given scale is passed over.
	if (ChildDesiredSize.X > 0.0f && ChildDesiredSize.Y > 0.0f)
	{
		switch (Stretch.Get(EStretch::None))
		{
		case EStretch::ScaleToFit:
			Scale = FMath::Min(AreaSize.X / ChildDesiredSize.X, AreaSize.Y / ChildDesiredSize.Y);
			break;
		case EStretch::ScaleToFitX:
			Scale = AreaSize.X / ChildDesiredSize.X;
			break;
		case EStretch::ScaleToFitY:
			Scale = AreaSize.Y / ChildDesiredSize.Y;
			break;
		case EStretch::ScaleToFill:
			Scale = FMath::Max(AreaSize.X / ChildDesiredSize.X, AreaSize.Y / ChildDesiredSize.Y);
			break;
		case EStretch::UserSpecified:
			Scale = UserSpecifiedScale.Get(1.0f);
			break;
		default:
			break;
		}
		// Runs after the mode has set the scale, so it limits a user-given scale too: 2 under
		// DownOnly becomes 1.
		switch (StretchDirection.Get(EStretchDirection::Both))
		{
		case EStretchDirection::DownOnly:
			Scale = FMath::Min(Scale, 1.0f);
			break;
		case EStretchDirection::UpOnly:
			Scale = FMath::Max(Scale, 1.0f);
			break;
		default:
			break;
		}
	}
	return Scale;
}

void SScaleBox::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	const TSharedRef<SWidget>& Child = ChildSlot.GetWidget();
	const EVisibility ChildVisibility = Child->GetVisibility();
	if (!ArrangedChildren.Accepts(ChildVisibility))
	{
		return;
	}

	const FVector2D AreaSize = AllottedGeometry.GetLocalSize();
	FVector2D ChildSize = Child->GetDesiredSize();
	const EStretch::Type CurrentStretch = Stretch.Get(EStretch::None);
	float FinalScale = ComputeContentScale(AreaSize, ChildSize);
	if (IgnoreInheritedScale.Get(false) && AllottedGeometry.Scale != 0.0f)
	{
		// Whatever scale the parents accumulated, the child's layout starts from window pixels.
		FinalScale /= AllottedGeometry.Scale;
	}

	FVector2D Offset(0.0f, 0.0f);
	if (CurrentStretch == EStretch::Fill)
	{
		// Dividing by the scale makes the scaled child cover the area exactly. Padding and
		// alignment play no part in this mode.
		ChildSize = AreaSize / FinalScale;
	}
	else
	{
		const FMargin SlotPadding = ChildSlot.SlotPadding.Get();
		// Aligned in the box's units, then expressed in the child's scaled units.
		const AlignmentArrangeResult XResult = AlignChild<Orient_Horizontal>(
			static_cast<int32>(ChildSlot.HAlignment), AreaSize.X, ChildSize.X * FinalScale, SlotPadding);
		const AlignmentArrangeResult YResult = AlignChild<Orient_Vertical>(
			static_cast<int32>(ChildSlot.VAlignment), AreaSize.Y, ChildSize.Y * FinalScale, SlotPadding);
		// With an area 200 wide, a child 50 wide and scale 2, centring 100 without padding gives
		// offset 50, stored as 25.
		Offset = FVector2D(XResult.Offset, YResult.Offset) / FinalScale;
		ChildSize = FVector2D(XResult.Size, YResult.Size) / FinalScale;
	}
	ArrangedChildren.AddWidget(ChildVisibility, AllottedGeometry.MakeChild(Child, Offset, ChildSize, FinalScale));
}

FVector2D SScaleBox::ComputeDesiredSize(float) const
{
	const TSharedRef<SWidget>& Child = ChildSlot.GetWidget();
	if (Child->GetVisibility() == EVisibility::Collapsed)
	{
		return FVector2D(0.0f, 0.0f);
	}
	// Only a user-given scale is known before the box has its room.
	const float Scale = Stretch.Get(EStretch::None) == EStretch::UserSpecified ? UserSpecifiedScale.Get(1.0f) : 1.0f;
	return Child->GetDesiredSize() * Scale;
}

// Mirrors the division in OnArrangeChildren: an inherited multiplier of 2 gives 0.5, and the
// product is 1.
float SScaleBox::GetRelativeLayoutScale(int32, float LayoutScaleMultiplier) const
{
	return IgnoreInheritedScale.Get(false) && LayoutScaleMultiplier != 0.0f ? 1.0f / LayoutScaleMultiplier : 1.0f;
}
