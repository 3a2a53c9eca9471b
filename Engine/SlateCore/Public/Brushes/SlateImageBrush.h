// FSlateImageBrush: an image stretched over its rectangle, from a named resource or an object.
#pragma once

#include "Styling/SlateBrush.h"

// Fixes the draw type to Image with a zero margin, so no edges are set apart. The caller gives the
// image size, and the default white tint leaves the image's colours as they are.
struct FSlateImageBrush : public FSlateBrush
{
	FSlateImageBrush(const FName& InImageName, const FVector2D& InImageSize,
		const FSlateColor& InTint = FSlateColor(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f)),
		ESlateBrushTileType::Type InTiling = ESlateBrushTileType::NoTile,
		ESlateBrushImageType::Type InImageType = ESlateBrushImageType::FullColor)
		: FSlateBrush(ESlateBrushDrawType::Image, InImageName, FMargin(0.0f), InTiling, InImageType, InImageSize, InTint)
	{
	}

	// Same defaults as the named form, but the object identifies the image and the name is
	// NAME_None.
	FSlateImageBrush(UObject* InResourceObject, const FVector2D& InImageSize,
		const FSlateColor& InTint = FSlateColor(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f)),
		ESlateBrushTileType::Type InTiling = ESlateBrushTileType::NoTile,
		ESlateBrushImageType::Type InImageType = ESlateBrushImageType::FullColor)
		: FSlateBrush(ESlateBrushDrawType::Image, NAME_None, FMargin(0.0f), InTiling, InImageType, InImageSize, InTint,
			  InResourceObject)
	{
	}
};
