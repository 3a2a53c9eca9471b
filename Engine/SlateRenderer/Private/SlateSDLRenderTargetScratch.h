// The per-target buffers a frame converts vertices and indices into; reused frame after frame.
#pragma once

#include "Containers/Array.h"
#include "SlateSDLRenderTarget.h"

#include <SDL2/SDL.h>

struct FSlateSDLRenderTarget::FScratch
{
	TArray<SDL_Vertex> Vertices;
	TArray<int> Indices;
};
