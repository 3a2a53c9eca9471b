// What texture uploads describe: the rectangle of source pixels and where it lands.
#pragma once

#include "CoreTypes.h"
#include "PixelFormat.h"

struct FUpdateTextureRegion2D
{
	FUpdateTextureRegion2D() = default;
	FUpdateTextureRegion2D(uint32 InDestX, uint32 InDestY, int32 InSrcX, int32 InSrcY, uint32 InWidth, uint32 InHeight)
		: DestX(InDestX), DestY(InDestY), SrcX(InSrcX), SrcY(InSrcY), Width(InWidth), Height(InHeight)
	{
	}

	// Top left of the rectangle in the texture.
	uint32 DestX = 0;
	uint32 DestY = 0;
	// Top left of the rectangle in the source pixels.
	int32 SrcX = 0;
	int32 SrcY = 0;
	uint32 Width = 0;
	uint32 Height = 0;
};
