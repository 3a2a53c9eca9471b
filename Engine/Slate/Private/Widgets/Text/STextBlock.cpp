#include "Widgets/Text/STextBlock.h"

STextBlock::STextBlock() = default;

void STextBlock::Construct(const FArguments& InArgs)
{
	BoundText = InArgs._Text;
	ColorAndOpacity = InArgs._ColorAndOpacity;
}

int32 STextBlock::OnPaint(const FPaintArgs&, const FGeometry&, const FSlateRect&, FSlateWindowElementList&, int32 LayerId,
	const FWidgetStyle&, bool) const
{
	return LayerId;
}

FVector2D STextBlock::ComputeDesiredSize(float) const
{
	const int32 Length = BoundText.Get().ToString().Len();
	return FVector2D(GlyphWidth * static_cast<float>(Length), Length > 0 ? LineHeight : 0.0f);
}
