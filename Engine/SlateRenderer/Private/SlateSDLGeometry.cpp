#include "SlateSDLGeometry.h"

#include "Math/UnrealMathUtility.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define SLATE_SDL_GEOMETRY_AVX2 1
#else
#define SLATE_SDL_GEOMETRY_AVX2 0
#endif

namespace
{
	// SDL's blend of one channel: c * (255 - a) / 255 plus the premultiplied colour, each
	// division truncated.
	FORCEINLINE uint32 BlendChannel(uint32 Channel, uint32 InverseAlpha, uint32 Premultiplied)
	{
		return Channel * InverseAlpha / 255 + Premultiplied;
	}

	void BlendRowScalar(Uint32* Pixels, int32 Count, uint32 InverseAlpha, const uint32 (&Premultiplied)[4])
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			const Uint32 Pixel = Pixels[Index];
			const uint32 B = BlendChannel(Pixel & 0xff, InverseAlpha, Premultiplied[0]);
			const uint32 G = BlendChannel((Pixel >> 8) & 0xff, InverseAlpha, Premultiplied[1]);
			const uint32 R = BlendChannel((Pixel >> 16) & 0xff, InverseAlpha, Premultiplied[2]);
			const uint32 A = BlendChannel(Pixel >> 24, InverseAlpha, Premultiplied[3]);
			Pixels[Index] = (A << 24) | (R << 16) | (G << 8) | B;
		}
	}

#if SLATE_SDL_GEOMETRY_AVX2
	// Sixteen channels in 16-bit lanes: x / 255 is (x + 1 + (x >> 8)) >> 8 for every x up to
	// 255 * 255, so the result is SDL's to the bit.
	__attribute__((target("avx2"))) inline __m256i BlendLanesAVX2(__m256i Lanes, __m256i Inverse, __m256i Colour)
	{
		const __m256i Product = _mm256_mullo_epi16(Lanes, Inverse);
		const __m256i Quotient = _mm256_srli_epi16(
			_mm256_add_epi16(_mm256_add_epi16(Product, _mm256_set1_epi16(1)), _mm256_srli_epi16(Product, 8)), 8);
		return _mm256_add_epi16(Quotient, Colour);
	}

	// Eight pixels at a time.
	__attribute__((target("avx2"))) void BlendRowsAVX2(uint8* Row, int32 Pitch, int32 Width, int32 Height,
		uint32 InverseAlpha, const uint32 (&Premultiplied)[4])
	{
		const __m256i Zero = _mm256_setzero_si256();
		const __m256i Inverse = _mm256_set1_epi16(short(InverseAlpha));
		// B, G, R, A: the bytes of an ARGB8888 pixel in memory.
		const __m256i Colour = _mm256_set_epi16(short(Premultiplied[3]), short(Premultiplied[2]), short(Premultiplied[1]),
			short(Premultiplied[0]), short(Premultiplied[3]), short(Premultiplied[2]), short(Premultiplied[1]),
			short(Premultiplied[0]), short(Premultiplied[3]), short(Premultiplied[2]), short(Premultiplied[1]),
			short(Premultiplied[0]), short(Premultiplied[3]), short(Premultiplied[2]), short(Premultiplied[1]),
			short(Premultiplied[0]));
		for (int32 Y = 0; Y < Height; ++Y, Row += Pitch)
		{
			Uint32* const Pixels = reinterpret_cast<Uint32*>(Row);
			int32 X = 0;
			for (; X + 8 <= Width; X += 8)
			{
				const __m256i Source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Pixels + X));
				const __m256i Low = BlendLanesAVX2(_mm256_unpacklo_epi8(Source, Zero), Inverse, Colour);
				const __m256i High = BlendLanesAVX2(_mm256_unpackhi_epi8(Source, Zero), Inverse, Colour);
				_mm256_storeu_si256(reinterpret_cast<__m256i*>(Pixels + X), _mm256_packus_epi16(Low, High));
			}
			BlendRowScalar(Pixels + X, Width - X, InverseAlpha, Premultiplied);
		}
	}
#endif

	// Opaque black, written as SDL's clear writes it (its fill streams the pixels past the caches).
	void FillBlack(SDL_Surface& Surface, const SDL_Rect& Rect, Uint32 Pixel)
	{
		if (Rect.w > 0 && Rect.h > 0)
		{
			SDL_FillRect(&Surface, &Rect, Pixel);
		}
	}

	// Clears Rows and blends the fill of Rect (within Clip) over the cleared pixels in one pass:
	// blended over opaque black, every channel comes out as the premultiplied colour, alpha 255.
	void ClearWithFill(SDL_Surface& Surface, const SDL_Rect& Rows, const SDL_Rect& Clip, const SDL_Rect& Rect, SDL_Color Color)
	{
		// SDL's fill keeps to the surface's clip, which SDL's renderer sets afresh before it draws.
		SDL_SetClipRect(&Surface, nullptr);
		const Uint32 Black = SDL_MapRGBA(Surface.format, 0, 0, 0, 255);
		const SDL_Rect Whole{0, 0, Surface.w, Surface.h};
		SDL_Rect Band;
		if (!SDL_IntersectRect(&Rows, &Whole, &Band))
		{
			return;
		}
		SDL_Rect Within;
		SDL_Rect Area;
		if (!SDL_IntersectRect(&Clip, &Whole, &Within) || !SDL_IntersectRect(&Rect, &Within, &Area))
		{
			FillBlack(Surface, Band, Black);
			return;
		}
		SDL_Rect InRows;
		if (!SDL_IntersectRect(&Area, &Band, &InRows) || InRows.w != Area.w || InRows.h != Area.h)
		{
			// Part of the fill falls outside the rows cleared: cleared first, then blended.
			FillBlack(Surface, Band, Black);
			FSlateSDLGeometry::BlendFillRect(Surface, Clip, Rect, Color);
			return;
		}
		const uint32 Alpha = Color.a;
		const Uint32 Blended = 0xff000000u | (Color.r * Alpha / 255) << 16 | (Color.g * Alpha / 255) << 8 | (Color.b * Alpha / 255);
		FillBlack(Surface, SDL_Rect{Band.x, Band.y, Band.w, Area.y - Band.y}, Black);
		FillBlack(Surface, SDL_Rect{Band.x, Area.y + Area.h, Band.w, Band.y + Band.h - Area.y - Area.h}, Black);
		FillBlack(Surface, SDL_Rect{Band.x, Area.y, Area.x - Band.x, Area.h}, Black);
		FillBlack(Surface, SDL_Rect{Area.x + Area.w, Area.y, Band.x + Band.w - Area.x - Area.w, Area.h}, Black);
		SDL_FillRect(&Surface, &Area, Blended);
	}

	// SDL's software renderer names a pair of triangles' corners from the current triangle's
	// three: the top-left one, the bottom-right one and the third.
	struct FQuadCorners
	{
		int A = -1;
		int B = -1;
		int C = -1;
		int C2 = -1;
	};

	const float* PositionOf(const FSlateSDLGeometry::FBatch& Batch, int Index)
	{
		return reinterpret_cast<const float*>(reinterpret_cast<const uint8*>(Batch.Positions) + int64(Index) * Batch.PositionStride);
	}

	const float* TexCoordOf(const FSlateSDLGeometry::FBatch& Batch, int Index)
	{
		return reinterpret_cast<const float*>(reinterpret_cast<const uint8*>(Batch.TexCoords) + int64(Index) * Batch.TexCoordStride);
	}

	// Whether SDL takes the previous triangle and this one for a rectangle of one colour, and its
	// corners: the two share exactly two indices, both are right triangles over the rectangle's
	// diagonal, and the four corners have one colour.
	bool IsQuad(const FSlateSDLGeometry::FBatch& Batch, const int (&Prev)[3], const int (&Cur)[3], FQuadCorners& Out)
	{
		int Shared = 0;
		for (int J = 0; J < 3; ++J)
		{
			Shared += Prev[J] == Cur[0] || Prev[J] == Cur[1] || Prev[J] == Cur[2];
		}
		if (Shared != 2)
		{
			return false;
		}
		const float* P0 = PositionOf(Batch, Cur[0]);
		const float* P1 = PositionOf(Batch, Cur[1]);
		const float* P2 = PositionOf(Batch, Cur[2]);
		float X0 = P0[0], Y0 = P0[1], X1 = P1[0], Y1 = P1[1], X2 = P2[0], Y2 = P2[1];
		if (X0 <= X1 && Y0 <= Y1)
		{
			Out.A = (X0 <= X2 && Y0 <= Y2) ? Cur[0] : Cur[2];
		}
		else
		{
			Out.A = (X1 <= X2 && Y1 <= Y2) ? Cur[1] : Cur[2];
		}
		if (X0 >= X1 && Y0 >= Y1)
		{
			Out.B = (X0 >= X2 && Y0 >= Y2) ? Cur[0] : Cur[2];
		}
		else
		{
			Out.B = (X1 >= X2 && Y1 >= Y2) ? Cur[1] : Cur[2];
		}
		Out.C = (Cur[0] != Out.A && Cur[0] != Out.B) ? Cur[0] : (Cur[1] != Out.A && Cur[1] != Out.B) ? Cur[1] : Cur[2];
		Out.C2 = (Prev[0] != Out.A && Prev[0] != Out.B) ? Prev[0] : (Prev[1] != Out.A && Prev[1] != Out.B) ? Prev[1] : Prev[2];

		const float* PA = PositionOf(Batch, Out.A);
		const float* PB = PositionOf(Batch, Out.B);
		X0 = PA[0];
		Y0 = PA[1];
		X1 = PB[0];
		Y1 = PB[1];
		for (const int Third : {Out.C, Out.C2})
		{
			const float* PC = PositionOf(Batch, Third);
			X2 = PC[0];
			Y2 = PC[1];
			if (!((X0 == X2 && Y1 == Y2) || (Y0 == Y2 && X1 == X2)))
			{
				return false;
			}
		}
		const auto ColourOf = [&Batch](int Index)
		{
			Uint32 Word;
			memcpy(&Word, &Batch.Colors[Index], sizeof(Word));
			return Word;
		};
		const Uint32 Colour = ColourOf(Out.A);
		return ColourOf(Out.B) == Colour && ColourOf(Out.C) == Colour && ColourOf(Out.C2) == Colour;
	}

	// Hands SDL the triangles of Indices[First, End), their vertices counted from the lowest.
	void DrawRun(const FSlateSDLGeometry::FBatch& Batch, int First, int End, TArray<int>& Scratch)
	{
		if (End <= First)
		{
			return;
		}
		if (Batch.bClearPending && Batch.Surface)
		{
			FSlateSDLGeometry::FinishClear(*Batch.Surface, Batch.ClearRows, *Batch.bClearPending);
		}
		const float* Positions = Batch.Positions;
		const SDL_Color* Colors = Batch.Colors;
		const float* TexCoords = Batch.TexCoords;
		int NumVertices = Batch.NumVertices;
		const int* Indices = Batch.Indices + First;
		if (First > 0 || End < Batch.NumIndices)
		{
			// SDL checks every vertex it is given: a run gets just the ones it uses.
			int Lowest = Batch.Indices[First];
			int Highest = Lowest;
			for (int Index = First; Index < End; ++Index)
			{
				Lowest = FMath::Min(Lowest, Batch.Indices[Index]);
				Highest = FMath::Max(Highest, Batch.Indices[Index]);
			}
			Scratch.SetNumUninitialized(End - First, false);
			for (int Index = First; Index < End; ++Index)
			{
				Scratch[Index - First] = Batch.Indices[Index] - Lowest;
			}
			Positions = PositionOf(Batch, Lowest);
			Colors += Lowest;
			TexCoords = Batch.TexCoords ? TexCoordOf(Batch, Lowest) : nullptr;
			NumVertices = Highest - Lowest + 1;
			Indices = Scratch.GetData();
		}
		SDL_RenderGeometryRaw(Batch.Renderer, Batch.Texture, Positions, Batch.PositionStride, Colors, int(sizeof(SDL_Color)),
			TexCoords, Batch.TexCoordStride, NumVertices, Indices, End - First, int(sizeof(int)));
	}
}

void FSlateSDLGeometry::Draw(const FBatch& Batch, TArray<int>& Scratch)
{
	// What SDL refuses whole, it is left to refuse: the rectangles are not filled either.
	bool bFillsHere = Batch.Surface && Batch.Surface->format->format == SDL_PIXELFORMAT_ARGB8888 && Batch.NumIndices % 3 == 0
		&& Batch.NumVertices >= 3;
	int TextureWidth = 0;
	int TextureHeight = 0;
	if (bFillsHere && Batch.Texture)
	{
		SDL_QueryTexture(Batch.Texture, nullptr, nullptr, &TextureWidth, &TextureHeight);
		for (int Index = 0; Index < Batch.NumVertices && bFillsHere; ++Index)
		{
			const float* UV = TexCoordOf(Batch, Index);
			bFillsHere = UV[0] >= 0.0f && UV[1] >= 0.0f && UV[0] <= 1.0f && UV[1] <= 1.0f;
		}
	}
	for (int Index = 0; Index < Batch.NumIndices && bFillsHere; ++Index)
	{
		bFillsHere = Batch.Indices[Index] >= 0 && Batch.Indices[Index] < Batch.NumVertices;
	}
	if (!bFillsHere)
	{
		DrawRun(Batch, 0, Batch.NumIndices, Scratch);
		return;
	}

	// SDL's walk: a triangle waits as the previous one until the next shows whether the two make
	// a rectangle; one that does not is drawn alone. A rectangle takes both, and the next triangle
	// starts afresh.
	int Prev[3] = {-1, -1, -1};
	int RunStart = 0;
	for (int First = 0; First < Batch.NumIndices; First += 3)
	{
		const int Cur[3] = {Batch.Indices[First], Batch.Indices[First + 1], Batch.Indices[First + 2]};
		if (Prev[0] == -1)
		{
			Prev[0] = Cur[0];
			Prev[1] = Cur[1];
			Prev[2] = Cur[2];
			continue;
		}
		FQuadCorners Corners;
		if (!IsQuad(Batch, Prev, Cur, Corners))
		{
			Prev[0] = Cur[0];
			Prev[1] = Cur[1];
			Prev[2] = Cur[2];
			continue;
		}
		Prev[0] = -1;

		const float* PA = PositionOf(Batch, Corners.A);
		const float* PB = PositionOf(Batch, Corners.B);
		if (Batch.Texture)
		{
			const float* UVA = TexCoordOf(Batch, Corners.A);
			const float* UVB = TexCoordOf(Batch, Corners.B);
			const int SourceX = int(UVA[0] * float(TextureWidth));
			const int SourceY = int(UVA[1] * float(TextureHeight));
			const int SourceW = int(UVB[0] * float(TextureWidth) - float(SourceX));
			const int SourceH = int(UVB[1] * float(TextureHeight) - float(SourceY));
			if (SourceW != 0 && SourceH != 0)
			{
				// A copy: SDL's.
				continue;
			}
		}
		const float Width = PB[0] - PA[0];
		const float Height = PB[1] - PA[1];
		if (Width == 0.0f || Height == 0.0f)
		{
			// SDL draws nothing for it either.
			continue;
		}
		// The triangles before the rectangle's first go to SDL first, then the rectangle is
		// filled as SDL would fill it: its corner and size truncated to whole pixels, at least one.
		DrawRun(Batch, RunStart, First - 3, Scratch);
		RunStart = First + 3;
		const SDL_Rect Rect{int(PA[0]), int(PA[1]), FMath::Max(int(Width), 1), FMath::Max(int(Height), 1)};
		if (Batch.bClearPending && *Batch.bClearPending)
		{
			ClearWithFill(*Batch.Surface, Batch.ClearRows, Batch.Clip, Rect, Batch.Colors[Cur[0]]);
			*Batch.bClearPending = false;
			continue;
		}
		BlendFillRect(*Batch.Surface, Batch.Clip, Rect, Batch.Colors[Cur[0]]);
	}
	DrawRun(Batch, RunStart, Batch.NumIndices, Scratch);
}

void FSlateSDLGeometry::FinishClear(SDL_Surface& Surface, const SDL_Rect& Rows, bool& bPending)
{
	if (!bPending)
	{
		return;
	}
	bPending = false;
	SDL_SetClipRect(&Surface, nullptr);
	const SDL_Rect Whole{0, 0, Surface.w, Surface.h};
	SDL_Rect Band;
	if (SDL_IntersectRect(&Rows, &Whole, &Band))
	{
		FillBlack(Surface, Band, SDL_MapRGBA(Surface.format, 0, 0, 0, 255));
	}
}

bool FSlateSDLGeometry::BlendFillRect(SDL_Surface& Surface, const SDL_Rect& Clip, const SDL_Rect& Rect, SDL_Color Color)
{
	if (Surface.format->format != SDL_PIXELFORMAT_ARGB8888)
	{
		return false;
	}
	// Within the clip and the surface, as SDL keeps its clip within the surface.
	const SDL_Rect Whole{0, 0, Surface.w, Surface.h};
	SDL_Rect Within;
	SDL_Rect Area;
	if (!SDL_IntersectRect(&Clip, &Whole, &Within) || !SDL_IntersectRect(&Rect, &Within, &Area))
	{
		return true;
	}
	const uint32 Alpha = Color.a;
	const uint32 InverseAlpha = 255 - Alpha;
	const uint32 Premultiplied[4] = {Color.b * Alpha / 255, Color.g * Alpha / 255, Color.r * Alpha / 255, Alpha};
	uint8* Row = static_cast<uint8*>(Surface.pixels) + int64(Area.y) * Surface.pitch + int64(Area.x) * 4;
#if SLATE_SDL_GEOMETRY_AVX2
	static const bool bHasAVX2 = __builtin_cpu_supports("avx2");
	if (bHasAVX2)
	{
		BlendRowsAVX2(Row, Surface.pitch, Area.w, Area.h, InverseAlpha, Premultiplied);
		return true;
	}
#endif
	for (int32 Y = 0; Y < Area.h; ++Y, Row += Surface.pitch)
	{
		BlendRowScalar(reinterpret_cast<Uint32*>(Row), Area.w, InverseAlpha, Premultiplied);
	}
	return true;
}
