/*
 * Draws a brush behind a single child, which the slot aligns and pads. The image and its colour
 * are attributes read again at every paint, so bound values can change without rebuilding the
 * widget.
 */
#include "Widgets/Layout/SBorder.h"

#include "Rendering/DrawElements.h"
#include "Styling/WidgetStyle.h"

SBorder::SBorder() = default;

void SBorder::Construct(const FArguments& InArgs)
{
	BorderImage = InArgs._BorderImage;
	BorderBackgroundColor = InArgs._BorderBackgroundColor;
	ChildSlot.HAlign(InArgs._HAlign).VAlign(InArgs._VAlign).Padding(InArgs._Padding);
	ChildSlot[InArgs._Content.Widget];
}

int32 SBorder::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
	FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	const FSlateBrush* Brush = BorderImage.Get(nullptr);
	// With no brush, or one that draws nothing, only the box is skipped; the content is still
	// painted.
	if (Brush != nullptr && Brush->DrawAs != ESlateBrushDrawType::NoDrawType)
	{
		// The two colours multiply, so a white border colour leaves the brush's own tint
		// unchanged.
		const FLinearColor Tint = BorderBackgroundColor.Get().GetSpecifiedColor() * Brush->GetTint(InWidgetStyle);
		FSlateDrawElement::MakeBox(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(), Brush,
			ESlateDrawEffect::None, Tint);
	}
	return SCompoundWidget::OnPaint(Args, AllottedGeometry, MyCullingRect, OutDrawElements, LayerId, InWidgetStyle, bParentEnabled);
}
