/*
 * Implements a widget with a single child slot. Painting arranges the child, merges this widget's
 * colours into the style and passes both on, while the desired size is the child's plus the slot
 * padding.
 */
#include "Widgets/SCompoundWidget.h"

#include "Layout/LayoutUtils.h"
#include "Rendering/DrawElements.h"
#include "Styling/WidgetStyle.h"
#include "Types/PaintArgs.h"

// These defaults are neutral: a white tint multiplies to no change, and a foreground that refers
// to the foreground keeps the inherited one.
SCompoundWidget::SCompoundWidget()
	: ChildSlot(this), ContentScale(FVector2D(1.0f, 1.0f)), ColorAndOpacity(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f)),
	  ForegroundColor(FSlateColor::UseForeground())
{
}

int32 SCompoundWidget::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
	FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	FArrangedChildren ArrangedChildren(EVisibility::Visible);
	ArrangeChildren(AllottedGeometry, ArrangedChildren);
	if (ArrangedChildren.Num() == 0)
	{
		return LayerId;
	}

	const FArrangedWidget& TheChild = ArrangedChildren[0];
	// The style is copied, so the colours set here reach the child but not this widget's siblings.
	FWidgetStyle CompoundedWidgetStyle = FWidgetStyle(InWidgetStyle);
	CompoundedWidgetStyle.BlendColorAndOpacityTint(ColorAndOpacity.Get()).SetForegroundColor(ForegroundColor.Get());
	// The child starts one layer up, leaving LayerId free for a derived class to paint behind it.
	return TheChild.Widget->Paint(Args.WithNewParent(this), TheChild.Geometry, MyCullingRect, OutDrawElements, LayerId + 1,
		CompoundedWidgetStyle, ShouldBeEnabled(bParentEnabled));
}

FChildren* SCompoundWidget::GetChildren()
{
	return &ChildSlot;
}

void SCompoundWidget::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	ArrangeSingleChild(AllottedGeometry, ArrangedChildren, ChildSlot, ContentScale.Get());
}

FVector2D SCompoundWidget::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
	const TSharedRef<SWidget>& Child = ChildSlot.GetWidget();
	// Only a collapsed child gives up its room and the padding; a hidden one still counts.
	if (Child->GetVisibility() == EVisibility::Collapsed)
	{
		return FVector2D(0.0f, 0.0f);
	}
	return Child->GetDesiredSize() + ChildSlot.SlotPadding.Get().GetDesiredSize();
}
