// FSlateBorderBrush: draws only the edges of its rectangle, as wide as the margin says.
#pragma once

#include "Styling/SlateBrush.h"

// Fixes the draw type to Border and tiles both ways, leaving the margin, tint and image type to
// the caller. The image size is passed as zero, so the brush asks for no size of its own.
struct FSlateBorderBrush : public FSlateBrush
{
	FSlateBorderBrush(const FName& InImageName, const FMargin& InMargin,
		const FSlateColor& InColorAndOpacity = FSlateColor(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f)),
		ESlateBrushImageType::Type InImageType = ESlateBrushImageType::FullColor)
		: FSlateBrush(ESlateBrushDrawType::Border, InImageName, InMargin, ESlateBrushTileType::Both, InImageType,
			  FVector2D(0.0f, 0.0f), InColorAndOpacity)
	{
	}

	// Takes the picture from an object, so the resource name stays NAME_None.
	FSlateBorderBrush(UObject* InResourceObject, const FMargin& InMargin,
		const FSlateColor& InColorAndOpacity = FSlateColor(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f)),
		ESlateBrushImageType::Type InImageType = ESlateBrushImageType::FullColor)
		: FSlateBrush(ESlateBrushDrawType::Border, NAME_None, InMargin, ESlateBrushTileType::Both, InImageType,
			  FVector2D(0.0f, 0.0f), InColorAndOpacity, InResourceObject)
	{
	}
};
