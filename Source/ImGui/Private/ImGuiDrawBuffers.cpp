#include "ImGuiDrawBuffers.h"

#include "TextureIndex.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// The vector paths are taken wherever the compiler offers SSE2. A build may turn them off with
// IMGUI_DRAW_BUFFERS_SIMD=0: the tests build the portable path that way as well, so it cannot rot
// on machines that never take it.
#ifndef IMGUI_DRAW_BUFFERS_SIMD
#if defined(__SSE2__)
#define IMGUI_DRAW_BUFFERS_SIMD 1
#else
#define IMGUI_DRAW_BUFFERS_SIMD 0
#endif
#endif

#if IMGUI_DRAW_BUFFERS_SIMD
#include <immintrin.h>
#endif

namespace
{
#if IMGUI_DRAW_BUFFERS_SIMD
	// Converts ImGui vertices into Slate vertices with SSE2. Every vertex is written whole, and two
	// vertices (80 bytes) in five 16-byte parts:
	//   [u0, v0, 1, 1] [0, 0, x0', y0'] [colour0 + pixel size, u1, v1] [1, 1, 0, 0] [x1', y1', colour1 + pixel size]
	// (the material coordinates, which nothing reads, are 0).
	struct FVertexConversion
	{
		static_assert(offsetof(FSlateVertex, TexCoords) == 0 && offsetof(FSlateVertex, MaterialTexCoords) == 16
				&& offsetof(FSlateVertex, Position) == 24 && offsetof(FSlateVertex, Color) == 32
				&& offsetof(FSlateVertex, PixelSize) == 36 && sizeof(FSlateVertex) == 40,
			"The vector path writes FSlateVertex by its layout.");
		static_assert(offsetof(ImDrawVert, pos) == 0 && offsetof(ImDrawVert, uv) == 8 && offsetof(ImDrawVert, col) == 16,
			"The vector path reads ImDrawVert by its layout.");

		FVertexConversion(float M00, float M01, float M10, float M11, float Tx, float Ty)
			: ColumnX(_mm_set_ps(M01, M00, 0.0f, 0.0f))
			, ColumnY(_mm_set_ps(M11, M10, 0.0f, 0.0f))
			, Translation(_mm_set_ps(Ty, Tx, 0.0f, 0.0f))
			, PairColumnX(_mm_set_ps(M01, M00, M01, M00))
			, PairColumnY(_mm_set_ps(M11, M10, M11, M10))
			, PairTranslation(_mm_set_ps(Ty, Tx, Ty, Tx))
			, Ones(_mm_set1_ps(1.0f))
			, OnesThenZeros(_mm_set_ps(0.0f, 0.0f, 1.0f, 1.0f))
			, Zeros(_mm_setzero_ps())
		{
		}

		// [FColor bits, 0 (pixel size), 0, 0]. ImGui packs red in the low byte, FColor keeps blue
		// there: swap the two, keep green and alpha. No gamma, no premultiplication.
		static FORCEINLINE __m128 ConvertColour(ImU32 Packed)
		{
			return _mm_castsi128_ps(_mm_cvtsi32_si128(int((Packed & 0xFF00FF00u) | ((Packed & 0xFFu) << 16) | ((Packed >> 16) & 0xFFu))));
		}

		// The five 16-byte parts of two vertices.
		FORCEINLINE void ConvertPair(const ImDrawVert* Pair, __m128 Out[5]) const
		{
			const __m128 First = _mm_loadu_ps(&Pair[0].pos.x);
			const __m128 Second = _mm_loadu_ps(&Pair[1].pos.x);
			// Both positions in one go: [x0, y0, x1, y1] -> [x0', y0', x1', y1'].
			const __m128 Positions = _mm_movelh_ps(First, Second);
			const __m128 Transformed = _mm_add_ps(
				_mm_add_ps(_mm_mul_ps(_mm_shuffle_ps(Positions, Positions, _MM_SHUFFLE(2, 2, 0, 0)), PairColumnX),
					_mm_mul_ps(_mm_shuffle_ps(Positions, Positions, _MM_SHUFFLE(3, 3, 1, 1)), PairColumnY)),
				PairTranslation);
			const __m128 FirstColour = ConvertColour(Pair[0].col);
			const __m128 SecondColour = ConvertColour(Pair[1].col);

			Out[0] = _mm_shuffle_ps(First, Ones, _MM_SHUFFLE(0, 0, 3, 2));
			Out[1] = _mm_movelh_ps(Zeros, Transformed);
			Out[2] = _mm_shuffle_ps(FirstColour, Second, _MM_SHUFFLE(3, 2, 1, 0));
			Out[3] = OnesThenZeros;
			Out[4] = _mm_shuffle_ps(Transformed, SecondColour, _MM_SHUFFLE(1, 0, 3, 2));
		}

		// A single vertex, written whole.
		FORCEINLINE void ConvertLast(const ImDrawVert* Vertex, float* Out) const
		{
			const __m128 Last = _mm_loadu_ps(&Vertex->pos.x);
			const __m128 X = _mm_shuffle_ps(Last, Last, _MM_SHUFFLE(0, 0, 0, 0));
			const __m128 Y = _mm_shuffle_ps(Last, Last, _MM_SHUFFLE(1, 1, 1, 1));
			_mm_storeu_ps(Out, _mm_shuffle_ps(Last, Ones, _MM_SHUFFLE(0, 0, 3, 2)));
			_mm_storeu_ps(Out + 4, _mm_add_ps(_mm_add_ps(_mm_mul_ps(X, ColumnX), _mm_mul_ps(Y, ColumnY)), Translation));
			_mm_storel_pi(reinterpret_cast<__m64*>(Out + 8), ConvertColour(Vertex->col));
		}

		__m128 ColumnX, ColumnY, Translation;
		__m128 PairColumnX, PairColumnY, PairTranslation;
		__m128 Ones, OnesThenZeros, Zeros;
	};

	// Four vertices (80 bytes in, 160 bytes out) at a time, on processors with AVX2. The five
	// 32-byte stores are what bounds this loop, so the rest is kept to a few loads, shuffles that stay
	// in place and blends. Seen as 64-bit pairs, the four outputs of a quad are
	//   [uv0 11 00 p0] [c0 uv1 11 00] [p1 c1 uv2 11] [00 p2 c2 uv3] [11 00 p3 c3]
	// (uv: texture coordinates, 11 and 00: the constant coordinates, p: the transformed position,
	// c: the colour and the zero pixel size), so the texture coordinates of the four vertices in one
	// register and their colours in another are already in place for every store, and the positions
	// only need to be rotated by one pair, which is done on the loads.
	// Returns how many vertices it converted (a multiple of four).
	__attribute__((target("avx2"))) int32 ConvertVertexQuadsAVX2(float M00, float M01, float M10, float M11, float Tx,
		float Ty, const ImDrawVert* Source, FSlateVertex* Target, int32 Count)
	{
		const __m256 Diagonal = _mm256_setr_ps(M00, M11, M00, M11, M00, M11, M00, M11);
		const __m256 Across = _mm256_setr_ps(M10, M01, M10, M01, M10, M01, M10, M01);
		const __m256 Translation = _mm256_setr_ps(Tx, Ty, Tx, Ty, Tx, Ty, Tx, Ty);
		// Red and blue change places in every colour, the pixel size becomes 0.
		const __m256i ColourBytes = _mm256_setr_epi8(2, 1, 0, 3, -1, -1, -1, -1, 14, 13, 12, 15, -1, -1, -1, -1,
			2, 1, 0, 3, -1, -1, -1, -1, 14, 13, 12, 15, -1, -1, -1, -1);
		// The constant pairs of each store (1, 1 for the last two texture coordinates, 0, 0 for the
		// material coordinates); the other lanes are blended over.
		const __m256 Constants0 = _mm256_setr_ps(0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f);
		const __m256 Constants1 = _mm256_setr_ps(0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f);
		const __m256 Constants2 = _mm256_setr_ps(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
		const __m256 Constants4 = _mm256_setr_ps(1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);

		int32 Index = 0;
		for (; Index + 4 <= Count; Index += 4)
		{
			// Five floats per vertex: x, y, u, v, colour. Every load stays inside the quad.
			const float* In = &Source[Index].pos.x;
			float* Out = reinterpret_cast<float*>(Target + Index);

			// [x0 y0 u0 v0 | x2 y2 u2 v2] and [x1 y1 u1 v1 | x3 y3 u3 v3].
			const __m256 Even = _mm256_loadu2_m128(In + 10, In);
			const __m256 Odd = _mm256_loadu2_m128(In + 15, In + 5);
			// [x2 y2 u2 v2 | x0 y0 u0 v0]: the positions come out rotated as the stores want them.
			const __m256 EvenSwapped = _mm256_loadu2_m128(In, In + 10);

			const __m256 TexCoords = _mm256_castpd_ps(_mm256_unpackhi_pd(_mm256_castps_pd(Even), _mm256_castps_pd(Odd)));
			// [x1 y1 x2 y2 | x3 y3 x0 y0], then each position under the transform.
			const __m256 Positions = _mm256_castpd_ps(_mm256_unpacklo_pd(_mm256_castps_pd(Odd), _mm256_castps_pd(EvenSwapped)));
			const __m256 PositionsYX = _mm256_permute_ps(Positions, _MM_SHUFFLE(2, 3, 0, 1));
			const __m256 Transformed = _mm256_add_ps(
				_mm256_add_ps(_mm256_mul_ps(Positions, Diagonal), _mm256_mul_ps(PositionsYX, Across)), Translation);

			// [c0 0 c1 0 | c2 0 c3 0] from [c0 x1 y1 u1 | c2 x3 y3 u3] and [y1 u1 v1 c1 | y3 u3 v3 c3].
			const __m256 ColoursLow = _mm256_loadu2_m128(In + 14, In + 4);
			const __m256 ColoursHigh = _mm256_loadu2_m128(In + 16, In + 6);
			const __m256 Colours = _mm256_castsi256_ps(_mm256_shuffle_epi8(
				_mm256_castps_si256(_mm256_blend_ps(ColoursLow, ColoursHigh, 0x88)), ColourBytes));

			// Each store takes whole pairs: bit k of a blend mask picks float k of the second input.
			_mm256_storeu_ps(Out, _mm256_blend_ps(_mm256_blend_ps(TexCoords, Transformed, 0xC0), Constants0, 0x3C));
			_mm256_storeu_ps(Out + 8, _mm256_blend_ps(_mm256_blend_ps(Colours, TexCoords, 0x0C), Constants1, 0xF0));
			_mm256_storeu_ps(Out + 16,
				_mm256_blend_ps(_mm256_blend_ps(_mm256_blend_ps(Transformed, Colours, 0x0C), TexCoords, 0x30), Constants2, 0xC0));
			_mm256_storeu_ps(Out + 24,
				_mm256_blend_ps(_mm256_blend_ps(_mm256_blend_ps(Constants0, Transformed, 0x0C), Colours, 0x30), TexCoords, 0xC0));
			_mm256_storeu_ps(Out + 32, _mm256_blend_ps(_mm256_blend_ps(Constants4, Transformed, 0x30), Colours, 0xC0));
		}
		return Index;
	}
#endif
}

FImGuiDrawBuffers::FImGuiDrawBuffers(FImGuiDrawBuffers&& Other)
{
	CommandBuffer.swap(Other.CommandBuffer);
	IndexBuffer.swap(Other.IndexBuffer);
	VertexBuffer.swap(Other.VertexBuffer);
}

FImGuiDrawBuffers& FImGuiDrawBuffers::operator=(FImGuiDrawBuffers&& Other)
{
	if (this != &Other)
	{
		FImGuiDrawBuffers Released(MoveTemp(*this));
		CommandBuffer.swap(Other.CommandBuffer);
		IndexBuffer.swap(Other.IndexBuffer);
		VertexBuffer.swap(Other.VertexBuffer);
	}
	return *this;
}

void FImGuiDrawBuffers::TakeDrawList(ImDrawList& DrawList)
{
	// ImVector::swap exchanges size, capacity and data pointer: no element is copied.
	CommandBuffer.swap(DrawList.CmdBuffer);
	IndexBuffer.swap(DrawList.IdxBuffer);
	VertexBuffer.swap(DrawList.VtxBuffer);

	// The list's write pointers and stacks still describe the geometry it gave away: reset it as
	// ImGui does at a frame start, keeping the capacity of the buffers it got back.
	DrawList._ResetForNewFrame();
}

void FImGuiDrawBuffers::CopyVertices(TArray<FSlateVertex>& OutVertices, const FTransform2D& Transform) const
{
	OutVertices.SetNumUninitialized(VertexBuffer.Size, /*bAllowShrinking=*/false);

	float M00, M01, M10, M11;
	Transform.GetMatrix().GetMatrix(M00, M01, M10, M11);
	const float Tx = Transform.GetTranslation().X;
	const float Ty = Transform.GetTranslation().Y;

	const ImDrawVert* Source = VertexBuffer.Data;
	FSlateVertex* Target = OutVertices.GetData();
	const int32 Count = VertexBuffer.Size;

#if IMGUI_DRAW_BUFFERS_SIMD
	const FVertexConversion Conversion(M00, M01, M10, M11, Tx, Ty);
	int32 Index = 0;
	static const bool bHasAVX2 = __builtin_cpu_supports("avx2");
	if (bHasAVX2)
	{
		Index = ConvertVertexQuadsAVX2(M00, M01, M10, M11, Tx, Ty, Source, Target, Count);
	}
	for (; Index + 2 <= Count; Index += 2)
	{
		__m128 Out[5];
		Conversion.ConvertPair(Source + Index, Out);
		float* Destination = reinterpret_cast<float*>(Target + Index);
		for (int32 Part = 0; Part < 5; ++Part)
		{
			_mm_storeu_ps(Destination + 4 * Part, Out[Part]);
		}
	}
	if (Index < Count)
	{
		Conversion.ConvertLast(Source + Index, reinterpret_cast<float*>(Target + Index));
	}
#else
	for (int32 Index = 0; Index < Count; ++Index)
	{
		const ImDrawVert& Vertex = Source[Index];
		FSlateVertex& SlateVertex = Target[Index];

		SlateVertex.TexCoords[0] = Vertex.uv.x;
		SlateVertex.TexCoords[1] = Vertex.uv.y;
		SlateVertex.TexCoords[2] = 1.0f;
		SlateVertex.TexCoords[3] = 1.0f;
		SlateVertex.MaterialTexCoords = FVector2D(0.0f, 0.0f);
		SlateVertex.Position = FVector2D(
			Vertex.pos.x * M00 + Vertex.pos.y * M10 + Tx,
			Vertex.pos.x * M01 + Vertex.pos.y * M11 + Ty);
		// Channels as ImGui packed them, red in the low byte: no gamma, no premultiplication.
		SlateVertex.Color = FColor(
			uint8(Vertex.col >> IM_COL32_R_SHIFT),
			uint8(Vertex.col >> IM_COL32_G_SHIFT),
			uint8(Vertex.col >> IM_COL32_B_SHIFT),
			uint8(Vertex.col >> IM_COL32_A_SHIFT));
		SlateVertex.PixelSize[0] = 0;
		SlateVertex.PixelSize[1] = 0;
	}
#endif
}

FImGuiPaintCommand FImGuiDrawBuffers::GetPaintCommand(int32 CommandIndex, const FTransform2D& Transform) const
{
	checkf(CommandIndex >= 0 && CommandIndex < CommandBuffer.Size,
		TEXT("Draw command index %d out of range: the list has %d commands."), CommandIndex, CommandBuffer.Size);
	const ImDrawCmd& Command = CommandBuffer[CommandIndex];

	// A transform that mirrors an axis swaps the corners: order them again.
	const FVector2D A = Transform.TransformPoint(FVector2D(Command.ClipRect.x, Command.ClipRect.y));
	const FVector2D B = Transform.TransformPoint(FVector2D(Command.ClipRect.z, Command.ClipRect.w));

	FImGuiPaintCommand PaintCommand;
	PaintCommand.ElementCount = Command.ElemCount;
	PaintCommand.ClipRect = FSlateRect(FMath::Min(A.X, B.X), FMath::Min(A.Y, B.Y), FMath::Max(A.X, B.X), FMath::Max(A.Y, B.Y));
	PaintCommand.TextureIndex = Utilities::TextureIndex(Command.TextureId);
	return PaintCommand;
}

void FImGuiDrawBuffers::CopyIndices(TArray<uint32>& OutIndices, int32 StartIndex, int32 Count) const
{
	checkf(StartIndex >= 0 && Count >= 0 && StartIndex + Count <= IndexBuffer.Size,
		TEXT("Index range [%d, %d) out of range: the list has %d indices."), StartIndex, StartIndex + Count, IndexBuffer.Size);

	OutIndices.SetNumUninitialized(Count, /*bAllowShrinking=*/false);

	const ImDrawIdx* Source = IndexBuffer.Data + StartIndex;
	uint32* Target = OutIndices.GetData();
	int32 Index = 0;
#if IMGUI_DRAW_BUFFERS_SIMD
	static_assert(sizeof(ImDrawIdx) == 2, "The vector path widens 16-bit indices.");
	// Eight indices at a time, zero-extended.
	const __m128i Zero = _mm_setzero_si128();
	for (; Index + 8 <= Count; Index += 8)
	{
		const __m128i Narrow = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Source + Index));
		_mm_storeu_si128(reinterpret_cast<__m128i*>(Target + Index), _mm_unpacklo_epi16(Narrow, Zero));
		_mm_storeu_si128(reinterpret_cast<__m128i*>(Target + Index + 4), _mm_unpackhi_epi16(Narrow, Zero));
	}
#endif
	for (; Index < Count; ++Index)
	{
		Target[Index] = Source[Index];
	}
}

void ReplaceDrawLists(TArray<FImGuiDrawBuffers>& DrawLists, ImDrawData* DrawData)
{
	if (DrawData && DrawData->CmdListsCount > 0)
	{
		// Surplus elements are destroyed, which frees their buffers; the array keeps its block.
		DrawLists.SetNum(DrawData->CmdListsCount, /*bAllowShrinking=*/false);
		for (int32 Index = 0; Index < DrawData->CmdListsCount; ++Index)
		{
			DrawLists[Index].TakeDrawList(*DrawData->CmdLists[Index]);
		}
	}
	else
	{
		DrawLists.Empty();
	}
}
