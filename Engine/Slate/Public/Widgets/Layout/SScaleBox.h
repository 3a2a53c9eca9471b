// SScaleBox: scales its one child's layout.
//
// The stretch rule picks the scale from the room the box has and the child's desired size; with
// IgnoreInheritedScale the scale accumulated above the box is cancelled too, so the child lays
// out in the window's own pixels whatever scale its parents apply. A filling alignment gives the
// child the whole box (in the child's scaled units).
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

namespace EStretch
{
	enum Type
	{
		// No scale of its own.
		None,
		// The child gets the box's size, unscaled.
		Fill,
		// The largest uniform scale at which the child fits.
		ScaleToFit,
		ScaleToFitX,
		ScaleToFitY,
		// The smallest uniform scale at which the child covers the box.
		ScaleToFill,
		// The scale given by UserSpecifiedScale.
		UserSpecified,
	};
}

namespace EStretchDirection
{
	enum Type
	{
		Both,
		DownOnly,
		UpOnly,
	};
}

class SLATE_API SScaleBox : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SScaleBox)
		: _HAlign(HAlign_Center)
		, _VAlign(VAlign_Center)
		, _StretchDirection(EStretchDirection::Both)
		, _Stretch(EStretch::None)
		, _UserSpecifiedScale(1.0f)
		, _IgnoreInheritedScale(false)
	{
	}
		SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
		SLATE_ARGUMENT(EVerticalAlignment, VAlign)
		SLATE_ATTRIBUTE(EStretchDirection::Type, StretchDirection)
		SLATE_ATTRIBUTE(EStretch::Type, Stretch)
		SLATE_ATTRIBUTE(float, UserSpecifiedScale)
		SLATE_ATTRIBUTE(bool, IgnoreInheritedScale)
		SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	SScaleBox();
	void Construct(const FArguments& InArgs);

	void SetContent(TSharedRef<SWidget> InContent) { ChildSlot[InContent]; }
	void SetStretch(EStretch::Type InStretch) { Stretch = InStretch; }
	void SetIgnoreInheritedScale(bool bInIgnoreInheritedScale) { IgnoreInheritedScale = bInIgnoreInheritedScale; }
	void SetUserSpecifiedScale(float InUserSpecifiedScale) { UserSpecifiedScale = InUserSpecifiedScale; }

	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	float GetRelativeLayoutScale(int32 ChildIndex, float LayoutScaleMultiplier) const override;

private:
	// The stretch rule's scale for an area and a child of the desired size.
	float ComputeContentScale(const FVector2D& AreaSize, const FVector2D& ChildDesiredSize) const;

	TAttribute<EStretchDirection::Type> StretchDirection;
	TAttribute<EStretch::Type> Stretch;
	TAttribute<float> UserSpecifiedScale;
	TAttribute<bool> IgnoreInheritedScale;
};
