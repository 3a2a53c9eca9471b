// SCurvePreview: a float curve drawn small, as a line over the span of its keys with a dot on each
// key, so that the shape of what the key rows beside it say shows at a glance. It only draws:
// pointer events pass to whatever lies under it.
//
// The curve is read at every paint through the attribute; a curve without keys draws the frame
// alone, and a flat one a line across the middle.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

struct FRichCurve;

class SCurvePreview : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SCurvePreview) : _Curve(nullptr), _Size(FVector2D(120.0f, 48.0f)) {}
		SLATE_ATTRIBUTE(const FRichCurve*, Curve)
		SLATE_ARGUMENT(FVector2D, Size)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
		FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
		bool bParentEnabled) const override;

private:
	// Where the curve's point (time, value) is drawn, in the widget's local units; false without keys.
	bool GetLocalPoint(float InTime, float InValue, const FVector2D& InLocalSize, FVector2D& OutPoint) const;
	// The span of the keys in time and value, a flat or single key widened so it can be drawn.
	bool GetBounds(float& OutMinTime, float& OutMaxTime, float& OutMinValue, float& OutMaxValue) const;

	TAttribute<const FRichCurve*> Curve;
	FVector2D Size;
};
