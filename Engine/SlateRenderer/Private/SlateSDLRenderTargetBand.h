// One horizontal band of a target, as one rasterising thread draws it.
//
// SDL's software renderer keeps its clip rectangle in the surface it draws into and its textures
// per renderer, so each band has a surface of its own over the target's pixels, its own software
// renderer and textures, and its own conversion buffers; it draws every element clipped to its
// rows, handing SDL only the triangles binned to it. A target drawn in one band draws with its own
// surface and renderer.
#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "SlateSDLRenderTarget.h"

#include <SDL2/SDL.h>

struct FSlateSDLRenderTarget::FBand
{
	SDL_Surface* Surface = nullptr;
	SDL_Renderer* Renderer = nullptr;
	// A single band borrows the target's surface and renderer.
	bool bOwnsSDLObjects = false;
	// The band's rows in the target: [Top, Bottom).
	int32 Top = 0;
	int32 Bottom = 0;
	// What drawing the band took in the last frame.
	double DrawSeconds = 0.0;
	TMap<const FSlateTextureResource*, FUploadedTexture> Textures;
	// What the band's renderer clips to while it draws, within the surface.
	SDL_Rect Clip{0, 0, 0, 0};
	// The band's rows, and whether they still wait to be cleared.
	SDL_Rect ClearRows{0, 0, 0, 0};
	bool bClearPending = false;
	// Reused frame after frame for the vertices, colours and indices handed to SDL, and the
	// indices of the runs of triangles drawn between filled rectangles.
	TArray<SDL_Vertex> Vertices;
	TArray<SDL_Color> Colors;
	TArray<int> Indices;
	TArray<int> RunIndices;
};
