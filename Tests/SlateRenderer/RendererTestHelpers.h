// What the renderer tests share: a texture resource held in memory, vertex helpers and an
// offscreen target with pixel probes.
#pragma once

#include "Containers/Array.h"
#include "Math/Color.h"
#include "Rendering/DrawElements.h"
#include "Rendering/SlateTextureResource.h"
#include "SlateSDLRenderer.h"

#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const FColor& Color, std::ostream* Out)
{
	*Out << "(R=" << int(Color.R) << " G=" << int(Color.G) << " B=" << int(Color.B) << " A=" << int(Color.A) << ")";
}

// B8G8R8A8 pixels in memory, counting how often the renderer reads them.
class FTestTexture : public FSlateTextureResource
{
public:
	FTestTexture(uint32 InWidth, uint32 InHeight, const FColor& Fill) : Width(InWidth), Height(InHeight)
	{
		Pixels.SetNumZeroed(int32(Width * Height * 4));
		FillWith(Fill);
	}

	void FillWith(const FColor& Color)
	{
		for (uint32 Y = 0; Y < Height; ++Y)
		{
			for (uint32 X = 0; X < Width; ++X)
			{
				SetPixel(X, Y, Color);
			}
		}
	}

	// Pixel writes make a new revision, as an upload from the engine would.
	void SetPixel(uint32 X, uint32 Y, const FColor& Color)
	{
		uint8* Pixel = &Pixels[int32((Y * Width + X) * 4)];
		Pixel[0] = Color.B;
		Pixel[1] = Color.G;
		Pixel[2] = Color.R;
		Pixel[3] = Color.A;
		++Revision;
	}

	virtual uint32 GetWidth() const override { return Width; }
	virtual uint32 GetHeight() const override { return Height; }
	virtual uint64 GetPixelRevision() const override { return Revision; }
	virtual uint64 ReadPixels(FPixelReader Reader) const override
	{
		++ReadCount;
		Reader(Pixels.GetData(), Width, Height, Width * 4);
		return Revision;
	}

	mutable int32 ReadCount = 0;

private:
	uint32 Width;
	uint32 Height;
	uint64 Revision = 0;
	TArray<uint8> Pixels;
};

inline FSlateVertex MakeTestVertex(float X, float Y, float U, float V, const FColor& Color = FColor::White)
{
	FSlateVertex Vertex;
	Vertex.TexCoords[0] = U;
	Vertex.TexCoords[1] = V;
	Vertex.TexCoords[2] = 1.0f;
	Vertex.TexCoords[3] = 1.0f;
	Vertex.MaterialTexCoords = FVector2D(U, V);
	Vertex.Position = FVector2D(X, Y);
	Vertex.Color = Color;
	Vertex.PixelSize[0] = 0;
	Vertex.PixelSize[1] = 0;
	return Vertex;
}

// An offscreen 64 x 64 target, cleared to opaque black by every frame, and a list to paint into.
// Drawn by one rasterising thread, as the tests pin what one SDL renderer does (uploads, heap use);
// BandedRasterTest shows that more threads give the same pixels.
class FRendererTestBase : public ::testing::Test
{
protected:
	FRendererTestBase() { Renderer.SetRasterThreadCount(1); }

	static constexpr int32 TargetSize = 64;

	FColor Probe(int32 X, int32 Y) const
	{
		FColor Color(ForceInit);
		EXPECT_TRUE(Target->GetPixel(X, Y, Color)) << "no pixel at " << X << ", " << Y;
		return Color;
	}

	void Draw() { Renderer.DrawElementList(*Target, List); }

	// A quad from (Left, Top) to (Right, Bottom) with UVs 0..1, as two triangles.
	void AddQuad(const FSlateResourceHandle& Handle, float Left, float Top, float Right, float Bottom,
		const FColor& Color = FColor::White)
	{
		Vertices.Reset();
		Indices.Reset();
		Vertices.Add(MakeTestVertex(Left, Top, 0.0f, 0.0f, Color));
		Vertices.Add(MakeTestVertex(Right, Top, 1.0f, 0.0f, Color));
		Vertices.Add(MakeTestVertex(Left, Bottom, 0.0f, 1.0f, Color));
		Vertices.Add(MakeTestVertex(Right, Bottom, 1.0f, 1.0f, Color));
		Indices.Append({0, 1, 3, 0, 3, 2});
		FSlateDrawElement::MakeCustomVerts(List, 0, Handle, Vertices, Indices, nullptr, 0, 0);
	}

	FSlateSDLRenderer Renderer;
	TSharedRef<FSlateSDLRenderTarget> Target = Renderer.CreateRenderTarget(FIntPoint(TargetSize, TargetSize));
	FSlateWindowElementList List;
	TArray<FSlateVertex> Vertices;
	TArray<SlateIndex> Indices;
};
