// FSlateColor: a colour that is either given or taken from the widget style's foreground.
#pragma once

#include "CoreTypes.h"
#include "Math/Color.h"

class FWidgetStyle;

namespace ESlateColorStylingMode
{
	enum Type
	{
		// The colour given.
		UseColor_Specified,
		// The style's foreground colour.
		UseColor_Foreground,
		// The style's subdued foreground colour.
		UseColor_Foreground_Subdued,
	};
}

class SLATECORE_API FSlateColor
{
public:
	// White.
	FSlateColor();
	FSlateColor(const FLinearColor& InColor);

	static FSlateColor UseForeground();
	static FSlateColor UseSubduedForeground();

	// The colour under a widget style (foreground rules resolve against it).
	const FLinearColor& GetColor(const FWidgetStyle& InWidgetStyle) const;
	const FLinearColor& GetSpecifiedColor() const { return SpecifiedColor; }
	bool IsColorSpecified() const { return ColorUseRule == ESlateColorStylingMode::UseColor_Specified; }
	ESlateColorStylingMode::Type GetColorUseRule() const { return ColorUseRule; }

	bool operator==(const FSlateColor& Other) const;
	bool operator!=(const FSlateColor& Other) const { return !(*this == Other); }

private:
	explicit FSlateColor(ESlateColorStylingMode::Type InColorUseRule);

	FLinearColor SpecifiedColor;
	ESlateColorStylingMode::Type ColorUseRule;
};
