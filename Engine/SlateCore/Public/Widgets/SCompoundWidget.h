// SCompoundWidget: a widget made of one child (usually a tree of other widgets), held in
// ChildSlot. It arranges the child by the slot's alignment and padding, takes the child's
// desired size plus the padding, and paints the child one layer above its own.
#pragma once

#include "CoreTypes.h"
#include "Layout/Children.h"
#include "Math/Color.h"
#include "Misc/Attribute.h"
#include "Styling/SlateColor.h"
#include "Widgets/SWidget.h"

class SLATECORE_API SCompoundWidget : public SWidget
{
public:
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
		FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
		bool bParentEnabled) const override;
	FChildren* GetChildren() override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;

	// Scale applied to the child's arranged size (1, 1 by default).
	FVector2D GetContentScale() const { return ContentScale.Get(); }
	void SetContentScale(const TAttribute<FVector2D>& InContentScale) { ContentScale = InContentScale; }

	// Multiplies the colour and opacity of everything the child paints.
	FLinearColor GetColorAndOpacity() const { return ColorAndOpacity.Get(); }
	void SetColorAndOpacity(const TAttribute<FLinearColor>& InColorAndOpacity) { ColorAndOpacity = InColorAndOpacity; }

	void SetForegroundColor(const TAttribute<FSlateColor>& InForegroundColor) { ForegroundColor = InForegroundColor; }

protected:
	SCompoundWidget();

	FSimpleSlot ChildSlot;
	TAttribute<FVector2D> ContentScale;
	TAttribute<FLinearColor> ColorAndOpacity;
	TAttribute<FSlateColor> ForegroundColor;
};
