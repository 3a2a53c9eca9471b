// FSlateSDLGeometry: hands a list of triangles to SDL's software renderer, which draws them as it
// always does, except the plain rectangles, which are blended here eight pixels at a time.
//
// SDL's software renderer takes two triangles in a row that form an axis-aligned rectangle of one
// colour for a rectangle: a copy when it is textured, else (and when its texture region is less
// than a texel wide or high, as Dear ImGui's plain fills are) a blended fill, one pixel at a time,
// which is most of a frame of windows. This class follows SDL's pairing of the triangles step by
// step, fills those rectangles itself with SDL's own arithmetic (the same pixels, bit for bit) and
// hands every other run of triangles to SDL in order, so SDL pairs and draws them as it would have.
// Everything else stays SDL's: its clip, rounding and blending rules are taken as they are.
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"

#include <SDL2/SDL.h>

class FSlateSDLGeometry
{
public:
	// One list of triangles for one renderer, drawing into Surface under the renderer's clip
	// (already intersected with the surface). Vertices are read through the strides; NumVertices
	// bounds the indices, which count from the vertices' start.
	struct FBatch
	{
		SDL_Renderer* Renderer = nullptr;
		SDL_Surface* Surface = nullptr;
		SDL_Rect Clip{0, 0, 0, 0};
		// Null draws untextured.
		SDL_Texture* Texture = nullptr;
		const float* Positions = nullptr;
		int PositionStride = 0;
		const SDL_Color* Colors = nullptr;
		const float* TexCoords = nullptr;
		int TexCoordStride = 0;
		int NumVertices = 0;
		const int* Indices = nullptr;
		int NumIndices = 0;
		// Rows to clear to opaque black before anything is drawn, while *bClearPending (null:
		// none): a rectangle filled first is written together with the clear.
		SDL_Rect ClearRows{0, 0, 0, 0};
		bool* bClearPending = nullptr;
	};

	// Draws the batch; Scratch keeps the indices of the runs handed to SDL between calls.
	static void Draw(const FBatch& Batch, TArray<int>& Scratch);

	// Clears Rows to opaque black if bPending, as SDL's fill does it, and clears bPending.
	static void FinishClear(SDL_Surface& Surface, const SDL_Rect& Rows, bool& bPending);

	// Blends Color over the pixels of Rect inside Clip and the surface, on an ARGB8888 surface, as
	// SDL's blended fill does (each channel becomes c * (255 - a) / 255 + the premultiplied
	// colour, divisions truncated). False, drawing nothing, for another pixel format.
	static bool BlendFillRect(SDL_Surface& Surface, const SDL_Rect& Clip, const SDL_Rect& Rect, SDL_Color Color);
};
