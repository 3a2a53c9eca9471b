// FSlateNoResource: a brush that draws nothing, only occupies its image size.
#pragma once

#include "Styling/SlateBrush.h"

struct FSlateNoResource : public FSlateBrush
{
	FSlateNoResource(const FVector2D& InImageSize = FVector2D(SlateBrushDefs::DefaultImageSize, SlateBrushDefs::DefaultImageSize))
		: FSlateBrush(ESlateBrushDrawType::NoDrawType, NAME_None, FMargin(0.0f), ESlateBrushTileType::NoTile,
			  ESlateBrushImageType::NoImage, InImageSize)
	{
	}
};
