/*
 * Draws a piece of text and asks for the room that text measures. Text, font and colour are
 * attributes read at each paint and measurement.
 */
#include "Widgets/Text/STextBlock.h"

#include "Fonts/SlateFontCache.h"
#include "Rendering/DrawElements.h"
#include "Styling/WidgetStyle.h"

namespace
{
	// How much of its colour disabled text keeps.
	constexpr float DisabledOpacity = 0.45f;
}

STextBlock::STextBlock() = default;

void STextBlock::Construct(const FArguments& InArgs)
{
	BoundText = InArgs._Text;
	Font = InArgs._Font;
	ColorAndOpacity = InArgs._ColorAndOpacity;
}

int32 STextBlock::OnPaint(const FPaintArgs&, const FGeometry& AllottedGeometry, const FSlateRect&, FSlateWindowElementList& OutDrawElements,
	int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	FLinearColor Tint = ColorAndOpacity.Get().GetColor(InWidgetStyle) * InWidgetStyle.GetColorAndOpacityTint();
	if (!ShouldBeEnabled(bParentEnabled))
	{
		// Only alpha is scaled, so an already translucent 0.5 becomes 0.225.
		Tint.A *= DisabledOpacity;
	}
	FSlateDrawElement::MakeText(OutDrawElements, uint32(LayerId), AllottedGeometry.ToPaintGeometry(), BoundText.Get().ToString(),
		Font.Get(), ESlateDrawEffect::None, Tint);
	return LayerId;
}

FVector2D STextBlock::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
	// Measures at the scale the text will be shown at; a multiplier that is not positive falls
	// back to 1.
	return FSlateFontCache::Get().Measure(BoundText.Get().ToString(), Font.Get(), LayoutScaleMultiplier > 0.0f ? LayoutScaleMultiplier : 1.0f);
}
