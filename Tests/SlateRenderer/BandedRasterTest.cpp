// Rasterising in horizontal bands on several threads gives the pixels of one thread: the same
// frame (triangles across band edges, blending, textures at one texel per pixel and stretched
// across band edges, clips, boxes and borders) is drawn with 1 and with N threads and compared pixel
// by pixel, frame after frame while the band edges follow what the rows cost; so do several targets
// drawn side by side, whole or in bands.
#include "RendererTestHelpers.h"

#include "Brushes/SlateBorderBrush.h"
#include "Brushes/SlateColorBrush.h"
#include "Layout/Clipping.h"
#include "Layout/PaintGeometry.h"
#include "Layout/SlateRect.h"

#include <string>

namespace
{
	class BandedRasterTest : public FRendererTestBase, public ::testing::WithParamInterface<int32>
	{
	protected:
		// Odd-sized, so bands differ in height (two bands a thread: 4, 6 and 16 bands of 61 rows);
		// one target per thread count, so that rows a band missed cannot keep the other count's
		// pixels.
		TSharedRef<FSlateSDLRenderTarget> OneThreadTarget = Renderer.CreateRenderTarget(FIntPoint(67, 61));
		TSharedRef<FSlateSDLRenderTarget> BandedTarget = Renderer.CreateRenderTarget(FIntPoint(67, 61));

		void AddTriangle(const FSlateResourceHandle& Handle, const FVector2D& A, const FVector2D& B, const FVector2D& C,
			const FColor& ColorA, const FColor& ColorB, const FColor& ColorC)
		{
			Vertices.Reset();
			Indices.Reset();
			Vertices.Add(MakeTestVertex(A.X, A.Y, 0.1f, 0.1f, ColorA));
			Vertices.Add(MakeTestVertex(B.X, B.Y, 0.9f, 0.2f, ColorB));
			Vertices.Add(MakeTestVertex(C.X, C.Y, 0.4f, 0.9f, ColorC));
			Indices.Append({0, 1, 2});
			FSlateDrawElement::MakeCustomVerts(List, 0, Handle, Vertices, Indices, nullptr, 0, 0);
		}

		// A frame of triangles across band edges, blending, textures at one texel per pixel and
		// stretched, clips, boxes and borders.
		void BuildFrame()
		{
			for (uint32 Index = 0; Index < 16; ++Index)
			{
				Texture.SetPixel(Index, Index, FColor(250, 10, 10, 255));
				Texture.SetPixel(15 - Index, Index, FColor(10, 10, 250, 120));
			}
			Renderer.AddNamedResource(FName(TEXT("Texture")), &Texture);
			FSlateBrush TextureBrush;
			TextureBrush.SetResourceName(FName(TEXT("Texture")));
			const FSlateResourceHandle Handle = Renderer.GetResourceHandle(TextureBrush);
			const FSlateColorBrush ColorBrush(FLinearColor(0.2f, 0.6f, 1.0f, 0.5f));
			const FSlateBorderBrush BorderBrush(FName(TEXT("Border")), FMargin(3.0f));

			AddTriangle(FSlateResourceHandle(), FVector2D(1.3f, 2.7f), FVector2D(65.2f, 9.4f), FVector2D(20.6f, 59.9f),
				FColor(255, 0, 0, 255), FColor(0, 255, 0, 180), FColor(0, 0, 255, 90));
			AddTriangle(Handle, FVector2D(60.5f, 0.5f), FVector2D(66.0f, 60.0f), FVector2D(3.25f, 40.75f),
				FColor(255, 255, 255, 255), FColor(200, 255, 100, 255), FColor(255, 128, 255, 160));
			// Texels one to one, across band edges, unclipped and clipped.
			AddQuad(Handle, 10.0f, 12.0f, 26.0f, 28.0f, FColor(255, 255, 255, 220));
			List.PushClip(FSlateClippingZone(FSlateRect(5.0f, 17.0f, 50.0f, 44.0f)));
			AddQuad(Handle, 30.0f, 25.0f, 46.0f, 41.0f);
			AddQuad(FSlateResourceHandle(), 0.0f, 30.0f, 67.0f, 37.0f, FColor(255, 200, 0, 100));
			FSlateDrawElement::MakeBox(List, 0, FPaintGeometry(FVector2D(4.0f, 8.0f), FVector2D(30.0f, 45.0f), 1.0f), &ColorBrush);
			List.PopClip();
			FSlateDrawElement::MakeBox(List, 0, FPaintGeometry(FVector2D(2.0f, 2.0f), FVector2D(62.0f, 56.0f), 1.0f), &BorderBrush);
			// Stretched copies across band edges: SDL samples a copy afresh from any clip that cuts it,
			// which made these differ from one thread's pixels when a band edge cut them. A box, a quad of
			// custom vertices and a quad under a clip of its own, each magnified by an odd factor.
			FSlateDrawElement::MakeBox(List, 0, FPaintGeometry(FVector2D(7.0f, 3.0f), FVector2D(37.0f, 51.0f), 1.0f), &TextureBrush,
				ESlateDrawEffect::None, FLinearColor(1.0f, 1.0f, 1.0f, 0.8f));
			AddQuad(Handle, 41.0f, 6.5f, 64.0f, 57.0f, FColor(255, 255, 255, 230));
			List.PushClip(FSlateClippingZone(FSlateRect(20.0f, 22.0f, 60.0f, 50.0f)));
			AddQuad(Handle, 15.0f, 13.0f, 58.0f, 59.0f, FColor(200, 255, 255, 150));
			List.PopClip();
		}

		FTestTexture Texture{16, 16, FColor(40, 200, 90, 200)};

		TArray<FColor> DrawWithThreads(int32 Threads)
		{
			FSlateSDLRenderTarget& Into = Threads == 1 ? *OneThreadTarget : *BandedTarget;
			Renderer.SetRasterThreadCount(Threads);
			Renderer.DrawElementList(Into, List);
			TArray<FColor> Pixels;
			EXPECT_TRUE(Into.ReadPixels(Pixels));
			return Pixels;
		}
	};
}

TEST_P(BandedRasterTest, BandsGiveThePixelsOfOneThread)
{
	BuildFrame();
	const TArray<FColor> OneThread = DrawWithThreads(1);
	const TArray<FColor> Banded = DrawWithThreads(GetParam());
	ASSERT_EQ(OneThread.Num(), Banded.Num());
	int32 Differing = 0;
	int32 FirstDiffering = INDEX_NONE;
	for (int32 Index = 0; Index < OneThread.Num(); ++Index)
	{
		if (OneThread[Index] != Banded[Index])
		{
			FirstDiffering = FirstDiffering == INDEX_NONE ? Index : FirstDiffering;
			++Differing;
		}
	}
	EXPECT_EQ(Differing, 0) << "first at x " << FirstDiffering % 67 << ", y " << FirstDiffering / 67;
	EXPECT_NE(OneThread[20 * 67 + 18], FColor(0, 0, 0)) << "the frame drew something";

	// Drawing in bands again after one thread still draws every row; and so do the frames after,
	// whose band edges move with what the rows took to draw until they settle.
	for (int32 Frame = 0; Frame < 12; ++Frame)
	{
		EXPECT_EQ(DrawWithThreads(GetParam()), Banded) << "frame " << Frame;
	}
}

INSTANTIATE_TEST_SUITE_P(ThreadCounts, BandedRasterTest, ::testing::Values(2, 3, 8),
	[](const ::testing::TestParamInfo<int32>& Info) { return std::to_string(Info.param) + "Threads"; });

namespace
{
	struct FTogetherCase
	{
		int32 Threads;
		int32 Targets;
	};

	class TargetsDrawnTogetherTest : public BandedRasterTest
	{
	};
}

// As many targets as threads or more are drawn whole, one thread each; fewer are shared out in
// bands. Either way each target gets the pixels one thread draws into it alone.
TEST_F(TargetsDrawnTogetherTest, EachTargetGetsThePixelsOfOneThread)
{
	BuildFrame();
	const TArray<FColor> OneThread = DrawWithThreads(1);
	const FTogetherCase Cases[] = { {3, 5}, {8, 2}, {8, 3}, {2, 2} };
	for (const FTogetherCase& Case : Cases)
	{
		SCOPED_TRACE(std::to_string(Case.Threads) + " threads, " + std::to_string(Case.Targets) + " targets");
		TArray<TSharedRef<FSlateSDLRenderTarget>> Targets;
		TArray<FSlateSDLRenderer::FTargetDraw> Draws;
		for (int32 Index = 0; Index < Case.Targets; ++Index)
		{
			Targets.Add(Renderer.CreateRenderTarget(FIntPoint(67, 61)));
			FSlateSDLRenderer::FTargetDraw& Draw = Draws[Draws.AddDefaulted()];
			Draw.Target = &Targets.Last().Get();
			Draw.ElementList = &List;
		}
		Renderer.SetRasterThreadCount(Case.Threads);
		for (int32 Frame = 0; Frame < 2; ++Frame)
		{
			Renderer.DrawElementLists(Draws);
		}
		for (int32 Index = 0; Index < Case.Targets; ++Index)
		{
			TArray<FColor> Pixels;
			ASSERT_TRUE(Targets[Index]->ReadPixels(Pixels));
			EXPECT_EQ(Targets[Index]->GetFrameCount(), 2u) << "target " << Index;
			EXPECT_TRUE(Pixels == OneThread) << "target " << Index;
		}
	}
}
