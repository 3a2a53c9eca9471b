// SImage: draws a brush over its whole geometry; its desired size is the brush's image size.
#pragma once

#include "CoreMinimal.h"
#include "Math/Color.h"
#include "Styling/SlateBrush.h"
#include "Styling/SlateColor.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

// Keeps a brush and a tint as attributes, each a fixed value or a getter, so what is shown can
// follow outside state without a setter call.
class SLATE_API SImage : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SImage)
		: _Image(nullptr)
		, _ColorAndOpacity(FSlateColor(FLinearColor::White))
	{
	}
		SLATE_ATTRIBUTE(const FSlateBrush*, Image)
		SLATE_ATTRIBUTE(FSlateColor, ColorAndOpacity)
	SLATE_END_ARGS()

	SImage();
	void Construct(const FArguments& InArgs);

	// Replaces the whole attribute: passing a plain brush pointer also drops a getter bound
	// earlier.
	void SetImage(TAttribute<const FSlateBrush*> InImage) { Image = InImage; }
	void SetColorAndOpacity(const TAttribute<FSlateColor>& InColorAndOpacity) { ColorAndOpacity = InColorAndOpacity; }

	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
		FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
		bool bParentEnabled) const override;
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;

private:
	// A non-owning pointer, null unless an image is given; the brush must outlive its use here.
	TAttribute<const FSlateBrush*> Image;
	TAttribute<FSlateColor> ColorAndOpacity;
};
