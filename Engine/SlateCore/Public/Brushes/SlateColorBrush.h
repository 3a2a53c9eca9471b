// FSlateColorBrush: a plain colour: no resource, drawn white under its tint.
#pragma once

#include "Styling/SlateBrush.h"

struct FSlateColorBrush : public FSlateBrush
{
	explicit FSlateColorBrush(const FLinearColor& InColor)
		: FSlateBrush(ESlateBrushDrawType::Image, NAME_None, FMargin(0.0f), ESlateBrushTileType::NoTile,
			  ESlateBrushImageType::NoImage, FVector2D(0.0f, 0.0f), FSlateColor(InColor))
	{
	}
	explicit FSlateColorBrush(const FColor& InColor) : FSlateColorBrush(FLinearColor(InColor)) {}
};
