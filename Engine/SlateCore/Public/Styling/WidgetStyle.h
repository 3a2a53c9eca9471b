// FWidgetStyle: what a parent passes down at paint time: the colour-and-opacity tint that
// multiplies everything below, and the foreground colours.
#pragma once

#include "CoreTypes.h"
#include "Math/Color.h"
#include "Styling/SlateColor.h"

class SLATECORE_API FWidgetStyle
{
public:
	// White tint and foreground, grey subdued foreground.
	FWidgetStyle();

	// Multiplies the tint (a parent's colour and opacity applies to its children).
	FWidgetStyle& BlendColorAndOpacityTint(const FLinearColor& InLinearColor);
	FWidgetStyle& SetColorAndOpacityTint(const FLinearColor& InLinearColor);
	FWidgetStyle& SetForegroundColor(const FSlateColor& InForeground);
	FWidgetStyle& SetSubduedForegroundColor(const FLinearColor& InSubduedForeground);

	const FLinearColor& GetColorAndOpacityTint() const { return ColorAndOpacityTint; }
	const FLinearColor& GetForegroundColor() const { return ForegroundColor; }
	const FLinearColor& GetSubduedForegroundColor() const { return SubduedForeground; }

private:
	FLinearColor ColorAndOpacityTint;
	FLinearColor ForegroundColor;
	FLinearColor SubduedForeground;
};
