/*
 * Represents a colour that is either fixed or taken from the widget style at the time of use. The
 * rule decides which, and GetColor resolves it, so one value can give different results under
 * different styles.
 */
#include "Styling/SlateColor.h"

#include "Styling/WidgetStyle.h"

FSlateColor::FSlateColor() : SpecifiedColor(1.0f, 1.0f, 1.0f, 1.0f), ColorUseRule(ESlateColorStylingMode::UseColor_Specified) {}

FSlateColor::FSlateColor(const FLinearColor& InColor)
	: SpecifiedColor(InColor), ColorUseRule(ESlateColorStylingMode::UseColor_Specified)
{
}

FSlateColor::FSlateColor(ESlateColorStylingMode::Type InColorUseRule)
	: SpecifiedColor(1.0f, 1.0f, 1.0f, 1.0f), ColorUseRule(InColorUseRule)
{
}

FSlateColor FSlateColor::UseForeground()
{
	return FSlateColor(ESlateColorStylingMode::UseColor_Foreground);
}

FSlateColor FSlateColor::UseSubduedForeground()
{
	return FSlateColor(ESlateColorStylingMode::UseColor_Foreground_Subdued);
}

// The result is a reference that may come from the style, so it should not be kept longer than
// either object.
const FLinearColor& FSlateColor::GetColor(const FWidgetStyle& InWidgetStyle) const
{
	switch (ColorUseRule)
	{
	case ESlateColorStylingMode::UseColor_Foreground:
		return InWidgetStyle.GetForegroundColor();
	case ESlateColorStylingMode::UseColor_Foreground_Subdued:
		return InWidgetStyle.GetSubduedForegroundColor();
	default:
		return SpecifiedColor;
	}
}

// The stored colour counts only under the specified rule; under the others GetColor ignores it.
bool FSlateColor::operator==(const FSlateColor& Other) const
{
	return ColorUseRule == Other.ColorUseRule && (ColorUseRule != ESlateColorStylingMode::UseColor_Specified
		|| (SpecifiedColor.R == Other.SpecifiedColor.R && SpecifiedColor.G == Other.SpecifiedColor.G
			&& SpecifiedColor.B == Other.SpecifiedColor.B && SpecifiedColor.A == Other.SpecifiedColor.A));
}
