// Triangles handed to SDL through FSlateSDLGeometry give SDL's own pixels, bit for bit, though
// the plain rectangles among them are filled here: the blend of every alpha over every channel
// value, and lists mixing fills, copies, lone triangles and pairs SDL does not take for a
// rectangle, clipped, at fractional and negative positions, are drawn both ways and compared.
#include "SlateSDLGeometry.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
	struct FSurface
	{
		SDL_Surface* Surface = nullptr;
		SDL_Renderer* Renderer = nullptr;

		FSurface(int Width, int Height)
		{
			Surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888);
			Renderer = SDL_CreateSoftwareRenderer(Surface);
			SDL_SetRenderDrawBlendMode(Renderer, SDL_BLENDMODE_BLEND);
		}
		~FSurface()
		{
			SDL_DestroyRenderer(Renderer);
			SDL_FreeSurface(Surface);
		}

		// Every byte value in every channel across the surface.
		void FillPattern()
		{
			for (int Y = 0; Y < Surface->h; ++Y)
			{
				Uint32* Row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(Surface->pixels) + Y * Surface->pitch);
				for (int X = 0; X < Surface->w; ++X)
				{
					const Uint32 V = Uint32(X + Y * 37);
					Row[X] = ((V * 3) & 0xff) << 24 | (V & 0xff) << 16 | ((255 - V) & 0xff) << 8 | ((V * 7 + Y) & 0xff);
				}
			}
		}

		std::vector<Uint32> Pixels() const
		{
			std::vector<Uint32> Out;
			for (int Y = 0; Y < Surface->h; ++Y)
			{
				const Uint32* Row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(Surface->pixels) + Y * Surface->pitch);
				Out.insert(Out.end(), Row, Row + Surface->w);
			}
			return Out;
		}
	};

	int CountDiffering(const std::vector<Uint32>& A, const std::vector<Uint32>& B)
	{
		int Differing = 0;
		for (size_t Index = 0; Index < A.size(); ++Index)
		{
			Differing += A[Index] != B[Index];
		}
		return Differing;
	}

	struct FVertex
	{
		float X;
		float Y;
		float U;
		float V;
		SDL_Color Color;
	};
}

TEST(GeometryTest, RectangleFillsBlendEveryAlphaOverEveryChannelValueAsSDLDoes)
{
	// 253 wide: whole groups of eight pixels and a remainder; the clip cuts the rectangle.
	const SDL_Rect Rect{1, 0, 253, 3};
	const SDL_Rect Clip{0, 1, 256, 2};
	const SDL_Color Colours[] = {{255, 255, 255, 0}, {10, 200, 90, 0}, {0, 0, 0, 0}, {255, 1, 128, 0}};
	int Differing = 0;
	for (int Alpha = 0; Alpha < 256; ++Alpha)
	{
		for (SDL_Color Colour : Colours)
		{
			Colour.a = Uint8(Alpha);
			FSurface Ours(256, 3);
			FSurface Theirs(256, 3);
			Ours.FillPattern();
			Theirs.FillPattern();
			ASSERT_TRUE(FSlateSDLGeometry::BlendFillRect(*Ours.Surface, Clip, Rect, Colour));
			SDL_RenderSetClipRect(Theirs.Renderer, &Clip);
			SDL_SetRenderDrawColor(Theirs.Renderer, Colour.r, Colour.g, Colour.b, Colour.a);
			SDL_RenderFillRect(Theirs.Renderer, &Rect);
			SDL_RenderFlush(Theirs.Renderer);
			Differing += CountDiffering(Ours.Pixels(), Theirs.Pixels());
		}
	}
	EXPECT_EQ(Differing, 0);

	SDL_Surface* Other = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
	EXPECT_FALSE(FSlateSDLGeometry::BlendFillRect(*Other, Clip, Rect, SDL_Color{1, 2, 3, 4})) << "only ARGB8888 is filled here";
	SDL_FreeSurface(Other);
}

TEST(GeometryTest, ListsOfFillsCopiesAndLoneTrianglesGiveSDLsPixels)
{
	// A 16 x 16 texture: a white texel at (0, 0), the rest a gradient.
	SDL_Surface* TextureSurface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
	for (int Y = 0; Y < 16; ++Y)
	{
		for (int X = 0; X < 16; ++X)
		{
			static_cast<Uint32*>(TextureSurface->pixels)[Y * 16 + X] = X + Y == 0 ? 0xffffffffu : 0x80000000u | Uint32(X * 16) << 16 | Uint32(Y * 16);
		}
	}

	std::vector<FVertex> Vertices;
	std::vector<int> Indices;
	const auto Quad = [&](float X0, float Y0, float X1, float Y1, float U0, float V0, float U1, float V1, SDL_Color Colour)
	{
		const int Base = int(Vertices.size());
		Vertices.push_back({X0, Y0, U0, V0, Colour});
		Vertices.push_back({X1, Y0, U1, V0, Colour});
		Vertices.push_back({X1, Y1, U1, V1, Colour});
		Vertices.push_back({X0, Y1, U0, V1, Colour});
		Indices.insert(Indices.end(), {Base, Base + 1, Base + 2, Base, Base + 2, Base + 3});
	};
	const float White = 0.5f / 16.0f;
	const SDL_Color Blue{40, 90, 250, 200};
	// Fills: the white texel stretched (a fill for SDL), at whole, fractional and negative places.
	Quad(2.0f, 3.0f, 60.0f, 40.0f, White, White, White, White, Blue);
	// Its second triangle again: SDL starts afresh after a rectangle, so it draws this one alone.
	Indices.insert(Indices.end(), {0, 2, 3});
	Quad(-5.5f, 10.25f, 20.75f, 30.5f, White, White, White, White, SDL_Color{255, 0, 0, 128});
	// A copy of the gradient, then a fill over it, then one too thin to draw.
	Quad(30.0f, 20.0f, 46.0f, 36.0f, 0.0f, 0.0f, 1.0f, 1.0f, SDL_Color{255, 255, 255, 255});
	Quad(35.0f, 25.0f, 70.0f, 28.0f, White, White, White, White, SDL_Color{0, 255, 0, 90});
	Quad(10.0f, 50.0f, 10.0f, 60.0f, White, White, White, White, Blue);
	// A lone triangle between two fills shifts SDL's pairing by one: the next pair is a
	// triangle of one rectangle and one of another, which SDL draws as triangles.
	const int Lone = int(Vertices.size());
	Vertices.push_back({5.0f, 45.0f, White, White, SDL_Color{200, 200, 0, 255}});
	Vertices.push_back({25.0f, 62.0f, White, White, SDL_Color{0, 200, 200, 100}});
	Vertices.push_back({1.0f, 63.0f, White, White, SDL_Color{200, 0, 200, 180}});
	Indices.insert(Indices.end(), {Lone, Lone + 1, Lone + 2});
	Quad(40.0f, 44.0f, 63.0f, 60.0f, White, White, White, White, SDL_Color{250, 250, 250, 60});
	Quad(44.0f, 4.0f, 62.0f, 18.0f, White, White, White, White, SDL_Color{20, 20, 20, 220});
	// Four corners of mixed colours: a pair SDL draws as two triangles.
	Quad(12.0f, 12.0f, 28.0f, 22.0f, White, White, White, White, Blue);
	Vertices[Vertices.size() - 2].Color = SDL_Color{255, 255, 0, 255};
	// Two triangles sharing two indices but not over a rectangle.
	const int Kite = int(Vertices.size());
	Vertices.push_back({50.0f, 30.0f, White, White, Blue});
	Vertices.push_back({60.0f, 35.0f, White, White, Blue});
	Vertices.push_back({50.0f, 45.0f, White, White, Blue});
	Vertices.push_back({42.0f, 36.0f, White, White, Blue});
	Indices.insert(Indices.end(), {Kite, Kite + 1, Kite + 2, Kite, Kite + 2, Kite + 3});

	struct FCase
	{
		const char* Name;
		bool bTextured;
		SDL_Rect Clip;
	};
	const FCase Cases[] = {
		{"textured, whole surface", true, {0, 0, 64, 64}},
		{"textured, clipped", true, {7, 9, 41, 30}},
		// A clip past the surface's right edge: SDL keeps to the surface.
		{"untextured, clipped", false, {3, 0, 64, 37}},
	};
	std::vector<SDL_Color> Colours;
	for (const FVertex& Vertex : Vertices)
	{
		Colours.push_back(Vertex.Color);
	}
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FSurface Ours(64, 64);
		FSurface Theirs(64, 64);
		Ours.FillPattern();
		Theirs.FillPattern();
		SDL_Texture* OurTexture = Case.bTextured ? SDL_CreateTextureFromSurface(Ours.Renderer, TextureSurface) : nullptr;
		SDL_Texture* TheirTexture = Case.bTextured ? SDL_CreateTextureFromSurface(Theirs.Renderer, TextureSurface) : nullptr;
		SDL_RenderSetClipRect(Ours.Renderer, &Case.Clip);
		SDL_RenderSetClipRect(Theirs.Renderer, &Case.Clip);

		FSlateSDLGeometry::FBatch Batch;
		Batch.Renderer = Ours.Renderer;
		Batch.Surface = Ours.Surface;
		Batch.Clip = Case.Clip;
		Batch.Texture = OurTexture;
		Batch.Positions = &Vertices[0].X;
		Batch.PositionStride = int(sizeof(FVertex));
		Batch.Colors = Colours.data();
		Batch.TexCoords = &Vertices[0].U;
		Batch.TexCoordStride = int(sizeof(FVertex));
		Batch.NumVertices = int(Vertices.size());
		Batch.Indices = Indices.data();
		Batch.NumIndices = int(Indices.size());
		TArray<int> Scratch;
		FSlateSDLGeometry::Draw(Batch, Scratch);
		SDL_RenderFlush(Ours.Renderer);

		SDL_RenderGeometryRaw(Theirs.Renderer, TheirTexture, &Vertices[0].X, int(sizeof(FVertex)), Colours.data(),
			int(sizeof(SDL_Color)), &Vertices[0].U, int(sizeof(FVertex)), int(Vertices.size()), Indices.data(), int(Indices.size()),
			int(sizeof(int)));
		SDL_RenderFlush(Theirs.Renderer);

		EXPECT_EQ(CountDiffering(Ours.Pixels(), Theirs.Pixels()), 0);
		FSurface Untouched(64, 64);
		Untouched.FillPattern();
		EXPECT_GT(CountDiffering(Ours.Pixels(), Untouched.Pixels()), 500) << "the list drew something";
		if (OurTexture)
		{
			SDL_DestroyTexture(OurTexture);
			SDL_DestroyTexture(TheirTexture);
		}
	}
	SDL_FreeSurface(TextureSurface);
}

// A band's clear waits for the first thing drawn into it: a rectangle filled first is written
// together with the clear, anything else clears first; either way the pixels are those of a clear
// and then the drawing.
TEST(GeometryTest, ClearWaitingForTheFirstDrawingGivesTheClearThenTheDrawing)
{
	const SDL_Color Fill{200, 100, 50, 170};
	struct FCase
	{
		const char* Name;
		bool bFillFirst;
		SDL_Rect Clip;
	};
	const FCase Cases[] = {
		{"a fill first, clipped inside the rows", true, {5, 12, 40, 30}},
		{"a fill first, the clip past the rows", true, {0, 0, 64, 64}},
		{"a lone triangle first", false, {0, 0, 64, 64}},
	};
	const SDL_Rect Rows{0, 8, 64, 40};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		std::vector<FVertex> Vertices;
		std::vector<int> Indices;
		if (!Case.bFillFirst)
		{
			Vertices.push_back({3.0f, 9.0f, 0.0f, 0.0f, SDL_Color{0, 255, 0, 200}});
			Vertices.push_back({30.0f, 20.0f, 0.0f, 0.0f, SDL_Color{0, 255, 0, 200}});
			Vertices.push_back({6.0f, 40.0f, 0.0f, 0.0f, SDL_Color{0, 0, 255, 100}});
			Indices.insert(Indices.end(), {0, 1, 2});
		}
		const int Base = int(Vertices.size());
		Vertices.push_back({-3.5f, 4.0f, 0.0f, 0.0f, Fill});
		Vertices.push_back({50.25f, 4.0f, 0.0f, 0.0f, Fill});
		Vertices.push_back({50.25f, 44.0f, 0.0f, 0.0f, Fill});
		Vertices.push_back({-3.5f, 44.0f, 0.0f, 0.0f, Fill});
		Indices.insert(Indices.end(), {Base, Base + 1, Base + 2, Base, Base + 2, Base + 3});
		std::vector<SDL_Color> Colours;
		for (const FVertex& Vertex : Vertices)
		{
			Colours.push_back(Vertex.Color);
		}

		FSurface Ours(64, 64);
		FSurface Theirs(64, 64);
		Ours.FillPattern();
		Theirs.FillPattern();
		SDL_RenderSetClipRect(Ours.Renderer, &Case.Clip);
		FSlateSDLGeometry::FBatch Batch;
		Batch.Renderer = Ours.Renderer;
		Batch.Surface = Ours.Surface;
		Batch.Clip = Case.Clip;
		Batch.Positions = &Vertices[0].X;
		Batch.PositionStride = int(sizeof(FVertex));
		Batch.Colors = Colours.data();
		Batch.NumVertices = int(Vertices.size());
		Batch.Indices = Indices.data();
		Batch.NumIndices = int(Indices.size());
		Batch.ClearRows = Rows;
		bool bClearPending = true;
		Batch.bClearPending = &bClearPending;
		TArray<int> Scratch;
		FSlateSDLGeometry::Draw(Batch, Scratch);
		FSlateSDLGeometry::FinishClear(*Ours.Surface, Rows, bClearPending);
		SDL_RenderFlush(Ours.Renderer);
		EXPECT_FALSE(bClearPending);

		SDL_FillRect(Theirs.Surface, &Rows, SDL_MapRGBA(Theirs.Surface->format, 0, 0, 0, 255));
		SDL_RenderSetClipRect(Theirs.Renderer, &Case.Clip);
		SDL_RenderGeometryRaw(Theirs.Renderer, nullptr, &Vertices[0].X, int(sizeof(FVertex)), Colours.data(), int(sizeof(SDL_Color)),
			nullptr, 0, int(Vertices.size()), Indices.data(), int(Indices.size()), int(sizeof(int)));
		SDL_RenderFlush(Theirs.Renderer);
		EXPECT_EQ(CountDiffering(Ours.Pixels(), Theirs.Pixels()), 0);
	}

	// Nothing drawn: the rows are cleared all the same, once.
	FSurface Ours(64, 64);
	FSurface Theirs(64, 64);
	Ours.FillPattern();
	Theirs.FillPattern();
	bool bClearPending = true;
	FSlateSDLGeometry::FinishClear(*Ours.Surface, Rows, bClearPending);
	SDL_FillRect(Theirs.Surface, &Rows, SDL_MapRGBA(Theirs.Surface->format, 0, 0, 0, 255));
	EXPECT_EQ(CountDiffering(Ours.Pixels(), Theirs.Pixels()), 0);
	Ours.FillPattern();
	FSlateSDLGeometry::FinishClear(*Ours.Surface, Rows, bClearPending);
	FSurface Pattern(64, 64);
	Pattern.FillPattern();
	EXPECT_EQ(CountDiffering(Ours.Pixels(), Pattern.Pixels()), 0) << "cleared twice";
}
