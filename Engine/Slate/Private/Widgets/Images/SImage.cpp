/*
 * Paints one brush over the whole allotted geometry and asks for the brush's image size as its
 * own, reading the brush afresh in both.
 */
#include "Widgets/Images/SImage.h"

#include "Rendering/DrawElements.h"
#include "Styling/WidgetStyle.h"

SImage::SImage() = default;

void SImage::Construct(const FArguments& InArgs)
{
	Image = InArgs._Image;
	ColorAndOpacity = InArgs._ColorAndOpacity;
}

int32 SImage::OnPaint(const FPaintArgs&, const FGeometry& AllottedGeometry, const FSlateRect&,
	FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool) const
{
	const FSlateBrush* Brush = Image.Get(nullptr);
	if (Brush != nullptr && Brush->DrawAs != ESlateBrushDrawType::NoDrawType)
	{
		// The two multiply per channel: alphas of 0.5 and 0.5 paint at 0.25.
		const FLinearColor Tint = ColorAndOpacity.Get().GetSpecifiedColor() * Brush->GetTint(InWidgetStyle);
		FSlateDrawElement::MakeBox(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(), Brush,
			ESlateDrawEffect::None, Tint);
	}
	return LayerId;
}

FVector2D SImage::ComputeDesiredSize(float) const
{
	const FSlateBrush* Brush = Image.Get(nullptr);
	// A NoDrawType brush paints nothing but still takes up its size here.
	return Brush != nullptr ? Brush->GetImageSize() : FVector2D(0.0f, 0.0f);
}
