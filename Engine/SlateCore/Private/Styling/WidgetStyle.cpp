/*
 * Carries the tint and foreground colours handed down while painting. The setters return the style
 * itself, so calls can be chained.
 */
#include "Styling/WidgetStyle.h"

FWidgetStyle::FWidgetStyle()
	: ColorAndOpacityTint(1.0f, 1.0f, 1.0f, 1.0f), ForegroundColor(1.0f, 1.0f, 1.0f, 1.0f),
	  SubduedForeground(0.5f, 0.5f, 0.5f, 1.0f)
{
}

// Multiplies, so tints build up down the widget tree: alpha 0.5 blended with 0.5 leaves 0.25.
FWidgetStyle& FWidgetStyle::BlendColorAndOpacityTint(const FLinearColor& InLinearColor)
{
	ColorAndOpacityTint = ColorAndOpacityTint * InLinearColor;
	return *this;
}

FWidgetStyle& FWidgetStyle::SetColorAndOpacityTint(const FLinearColor& InLinearColor)
{
	ColorAndOpacityTint = InLinearColor;
	return *this;
}

FWidgetStyle& FWidgetStyle::SetForegroundColor(const FSlateColor& InForeground)
{
	// A foreground that refers to the foreground keeps the one already in force.
	if (InForeground.IsColorSpecified())
	{
		ForegroundColor = InForeground.GetSpecifiedColor();
		// Alpha 0.8 gives a subdued 0.4. This overwrites an earlier SetSubduedForegroundColor, so
		// call that one afterwards.
		SubduedForeground = FLinearColor(ForegroundColor.R, ForegroundColor.G, ForegroundColor.B, ForegroundColor.A * 0.5f);
	}
	return *this;
}

FWidgetStyle& FWidgetStyle::SetSubduedForegroundColor(const FLinearColor& InSubduedForeground)
{
	SubduedForeground = InSubduedForeground;
	return *this;
}
