// Custom vertices: textured triangles, their clip rectangles, vertex colours and texture uploads.
#include "RendererTestHelpers.h"

#include "Layout/Clipping.h"
#include "Layout/SlateRect.h"

namespace
{
	// Submits raw vertices and indices and checks which pixels they reach and in what colour. The
	// fixture registers one small red texture under this name, TextureHandle looks it up through a
	// brush, and AddTriangle or the inherited AddQuad queues geometry in List for Draw to render.
	// A clip applies to the elements added between PushClip and PopClip, so it has to be pushed
	// before them, and it still holds for them when Draw runs after the pop. Some tests repaint
	// the texture, which raises its revision and so decides whether Draw reads its pixels again.
	const FName TextureName(TEXT("TestTexture"));

	class CustomVertsTest : public FRendererTestBase
	{
	protected:
		// Texture is declared further down but is already built here, since members are
		// initialised before the constructor's body runs.
		CustomVertsTest() { Renderer.AddNamedResource(TextureName, &Texture); }

		FSlateResourceHandle TextureHandle()
		{
			// The brush only carries the name to the lookup; the handle is used after the brush is
			// gone.
			FSlateBrush Brush;
			Brush.SetResourceName(TextureName);
			return Renderer.GetResourceHandle(Brush);
		}

		// The triangle (8, 8), (56, 8), (8, 56): its hypotenuse runs from top right to bottom left.
		void AddTriangle(const FSlateResourceHandle& Handle)
		{
			// The indices count from the start of Vertices, so corners left by an earlier element
			// would be drawn in place of these.
			Vertices.Reset();
			Indices.Reset();
			Vertices.Add(MakeTestVertex(8.0f, 8.0f, 0.0f, 0.0f));
			Vertices.Add(MakeTestVertex(56.0f, 8.0f, 1.0f, 0.0f));
			Vertices.Add(MakeTestVertex(8.0f, 56.0f, 0.0f, 1.0f));
			Indices.Append({0, 1, 2});
			FSlateDrawElement::MakeCustomVerts(List, 0, Handle, Vertices, Indices, nullptr, 0, 0);
		}

		FTestTexture Texture{4, 4, FColor(255, 0, 0)};
	};

	// One pixel to sample and the colour it must have; What is printed when the check fails, to
	// tell the cases in a table apart.
	struct FProbeCase
	{
		const char* What;
		int32 X;
		int32 Y;
		FColor Expected;
	};
}

TEST_F(CustomVertsTest, TexturedTriangleIsDrawnOnlyInsideItsClipRectangle)
{
	// The clip keeps the left 24 columns: the triangle's right part is clipped away.
	List.PushClip(FSlateClippingZone(FSlateRect(0.0f, 0.0f, 24.0f, 64.0f)));
	AddTriangle(TextureHandle());
	List.PopClip();
	Draw();

	// A point is inside the triangle while x + y stays below 64: (12, 40) sums to 52, (20, 50) to
	// 70. The latter is left of the clip's edge at 24, so only the hypotenuse can keep it black.
	const FProbeCase Cases[] = {
		{"inside the triangle and the clip", 12, 12, FColor(255, 0, 0)},
		{"inside the triangle and the clip, lower", 12, 40, FColor(255, 0, 0)},
		{"inside the triangle, clipped away", 36, 12, FColor(0, 0, 0)},
		{"outside the triangle, beyond its hypotenuse", 20, 50, FColor(0, 0, 0)},
		{"outside the triangle, above it", 12, 4, FColor(0, 0, 0)},
	};
	for (const FProbeCase& Case : Cases)
	{
		EXPECT_EQ(Probe(Case.X, Case.Y), Case.Expected) << Case.What;
	}
}

TEST_F(CustomVertsTest, ClipRectangleAwayFromTheOriginKeepsExactlyItsOwnPixels)
{
	// Left 16, top 20, right 40, bottom 44: a width and a right edge that cannot be told apart
	// with a clip at the origin differ here by 16, a height and a bottom edge by 20.
	List.PushClip(FSlateClippingZone(FSlateRect(16.0f, 20.0f, 40.0f, 44.0f)));
	AddQuad(TextureHandle(), 0.0f, 0.0f, 64.0f, 64.0f);
	List.PopClip();
	Draw();

	// Right and bottom edges are exclusive: column 39 is drawn and column 40 is not. If the right
	// edge 40 were used as a width, the clip would run to 16 + 40 = 56 and x 55 would be red.
	const FProbeCase Cases[] = {
		{"top left corner inside", 16, 20, FColor(255, 0, 0)},
		{"bottom right corner inside", 39, 43, FColor(255, 0, 0)},
		{"left of the clip", 15, 30, FColor(0, 0, 0)},
		{"right of the clip", 40, 30, FColor(0, 0, 0)},
		{"before where the width taken as a right edge would end", 55, 30, FColor(0, 0, 0)},
		{"above the clip", 30, 19, FColor(0, 0, 0)},
		{"below the clip", 30, 44, FColor(0, 0, 0)},
	};
	for (const FProbeCase& Case : Cases)
	{
		EXPECT_EQ(Probe(Case.X, Case.Y), Case.Expected) << Case.What;
	}
}

TEST_F(CustomVertsTest, UnclippedTriangleCoversItsWholeArea)
{
	AddTriangle(TextureHandle());
	Draw();

	// The same pixel stays black in the clipped test, so the two together show that the clip alone
	// removed it.
	EXPECT_EQ(Probe(36, 12), FColor(255, 0, 0));
	EXPECT_EQ(Probe(60, 60), FColor(0, 0, 0));
}

TEST_F(CustomVertsTest, ElementsKeepTheirOwnClipsAndDrawInSubmissionOrder)
{
	// Texels at one per pixel, as text and images are drawn.
	FTestTexture Blue(64, 64, FColor(0, 0, 255));
	Renderer.AddNamedResource(FName(TEXT("Blue")), &Blue);
	FSlateBrush BlueBrush;
	BlueBrush.SetResourceName(FName(TEXT("Blue")));

	AddQuad(TextureHandle(), 0.0f, 0.0f, 64.0f, 64.0f);
	List.PushClip(FSlateClippingZone(FSlateRect(32.0f, 0.0f, 64.0f, 64.0f)));
	AddQuad(Renderer.GetResourceHandle(BlueBrush), 0.0f, 0.0f, 64.0f, 64.0f);
	List.PopClip();
	Draw();

	// Blue here would mean the second quad ignored its clip, black that the clip also reached the
	// first quad.
	EXPECT_EQ(Probe(10, 30), FColor(255, 0, 0)) << "the first quad is not clipped";
	EXPECT_EQ(Probe(50, 30), FColor(0, 0, 255)) << "the later quad covers the earlier one inside its clip";
}

TEST_F(CustomVertsTest, TexelsKeepTheirChannelsAndPlaces)
{
	// B8G8R8A8 bytes: each corner texel a different colour, so swapped channels or flipped UVs show.
	FTestTexture Corners(2, 2, FColor(0, 0, 0));
	Corners.SetPixel(0, 0, FColor(255, 0, 0));
	Corners.SetPixel(1, 0, FColor(0, 255, 0));
	Corners.SetPixel(0, 1, FColor(0, 0, 255));
	Corners.SetPixel(1, 1, FColor(255, 255, 0));
	Renderer.AddNamedResource(FName(TEXT("Corners")), &Corners);
	FSlateBrush Brush;
	Brush.SetResourceName(FName(TEXT("Corners")));

	AddQuad(Renderer.GetResourceHandle(Brush), 0.0f, 0.0f, 64.0f, 64.0f);
	Draw();

	// Each texel covers 32 x 32 pixels and the probes sit in the middle of each quarter. Swapping
	// red and blue would turn this one blue, and so would flipping V.
	EXPECT_EQ(Probe(16, 16), FColor(255, 0, 0));
	EXPECT_EQ(Probe(48, 16), FColor(0, 255, 0));
	EXPECT_EQ(Probe(16, 48), FColor(0, 0, 255));
	EXPECT_EQ(Probe(48, 48), FColor(255, 255, 0));
}

TEST_F(CustomVertsTest, VertexColourModulatesTheTextureAndAloneColoursUntexturedTriangles)
{
	// White times the vertex colour is the vertex colour. The fixture's red times green would be
	// black, the same as an undrawn pixel.
	Texture.FillWith(FColor(255, 255, 255));
	AddQuad(TextureHandle(), 0.0f, 0.0f, 32.0f, 64.0f, FColor(0, 255, 0));
	AddQuad(FSlateResourceHandle(), 32.0f, 0.0f, 64.0f, 64.0f, FColor(0, 0, 255));
	Draw();

	EXPECT_EQ(Probe(16, 32), FColor(0, 255, 0));
	EXPECT_EQ(Probe(48, 32), FColor(0, 0, 255));
}

TEST_F(CustomVertsTest, TextureAlphaBlendsOverWhatIsBelow)
{
	Texture.FillWith(FColor(255, 255, 255, 128));
	AddQuad(FSlateResourceHandle(), 0.0f, 0.0f, 64.0f, 64.0f, FColor(0, 0, 255));
	AddQuad(TextureHandle(), 0.0f, 0.0f, 64.0f, 64.0f);
	Draw();

	const FColor Blended = Probe(32, 32);
	EXPECT_NEAR(Blended.R, 128, 2);
	EXPECT_NEAR(Blended.G, 128, 2);
	// Blue is 255 in both the white texel and the quad below, so any mix of them keeps it at 255,
	// while red and green rise from 0 to about 128.
	EXPECT_EQ(Blended.B, 255);
}

TEST_F(CustomVertsTest, PixelsAreUploadedAgainOnlyWhenTheirRevisionChanges)
{
	const FSlateResourceHandle Handle = TextureHandle();
	AddQuad(Handle, 0.0f, 0.0f, 64.0f, 64.0f);
	Draw();
	Draw();
	// The second Draw finds the revision unchanged and reuses the uploaded pixels.
	EXPECT_EQ(Texture.ReadCount, 1);
	EXPECT_EQ(Probe(32, 32), FColor(255, 0, 0));

	// Filling raises the revision once per texel, 16 times here, yet the next Draw reads the
	// pixels just once. The element already in List picks up the new colour without being added
	// again.
	Texture.FillWith(FColor(0, 255, 0));
	Draw();
	EXPECT_EQ(Texture.ReadCount, 2);
	EXPECT_EQ(Probe(32, 32), FColor(0, 255, 0));
}

TEST_F(CustomVertsTest, IndexPastTheVerticesSkipsTheElement)
{
	Vertices.Reset();
	Indices.Reset();
	Vertices.Add(MakeTestVertex(0.0f, 0.0f, 0.0f, 0.0f));
	Vertices.Add(MakeTestVertex(64.0f, 0.0f, 1.0f, 0.0f));
	Vertices.Add(MakeTestVertex(0.0f, 64.0f, 0.0f, 1.0f));
	// Three vertices allow indices 0 to 2, so 3 is the first one out of range.
	Indices.Append({0, 1, 3});
	FSlateDrawElement::MakeCustomVerts(List, 0, TextureHandle(), Vertices, Indices, nullptr, 0, 0);
	Draw();

	// With index 2 in place of 3 the triangle would cover this pixel, so black shows that nothing
	// of the element was drawn.
	EXPECT_EQ(Probe(8, 8), FColor(0, 0, 0));
}
