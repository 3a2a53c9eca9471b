// Pixel layouts of textures.
#pragma once

#include "CoreTypes.h"

enum EPixelFormat : uint8
{
	PF_Unknown = 0,
	PF_A32B32G32R32F = 1,
	// Four bytes per pixel in memory order blue, green, red, alpha.
	PF_B8G8R8A8 = 2,
	PF_G8 = 3,
	PF_MAX,
};

// Bytes per pixel of a format; 0 for PF_Unknown.
ENGINE_API uint32 GetPixelFormatBytesPerPixel(EPixelFormat Format);
