/*
 * Maps a pixel format to its bytes per pixel, giving 0 for formats not listed.
 */
#include "PixelFormat.h"

uint32 GetPixelFormatBytesPerPixel(EPixelFormat Format)
{
	switch (Format)
	{
	case PF_A32B32G32R32F: return 16;
	case PF_B8G8R8A8: return 4;
	case PF_G8: return 1;
	default: return 0;
	}
}
