// Once warm, drawing a frame allocates nothing: every heap allocation of the process is counted
// while the renderer draws.
#include "HeapCallCounter.h"
#include "RendererTestHelpers.h"

#include "Brushes/SlateBorderBrush.h"
#include "Brushes/SlateColorBrush.h"
#include "Layout/Clipping.h"
#include "Layout/PaintGeometry.h"
#include "Layout/SlateRect.h"

namespace
{
	class FrameAllocationTest : public FRendererTestBase
	{
	};
}

TEST_F(FrameAllocationTest, WarmFrameAllocatesNothing)
{
	if (!FHeapCallCounter::bCounts)
	{
		GTEST_SKIP() << "the sanitizer owns the allocator";
	}
	FTestTexture Texture(8, 8, FColor(255, 0, 0));
	Renderer.AddNamedResource(FName(TEXT("Texture")), &Texture);
	FSlateBrush TextureBrush;
	TextureBrush.SetResourceName(FName(TEXT("Texture")));
	const FSlateResourceHandle Handle = Renderer.GetResourceHandle(TextureBrush);
	const FSlateColorBrush ColorBrush(FLinearColor::White);
	const FSlateBorderBrush BorderBrush(FName(TEXT("Border")), FMargin(2.0f));

	// A frame with every kind of element, clipped and not; the list is built once and drawn again.
	AddQuad(Handle, 0.0f, 0.0f, 32.0f, 32.0f);
	List.PushClip(FSlateClippingZone(FSlateRect(8.0f, 8.0f, 56.0f, 56.0f)));
	AddQuad(FSlateResourceHandle(), 16.0f, 16.0f, 64.0f, 64.0f, FColor(0, 255, 0));
	FSlateDrawElement::MakeBox(List, 0, FPaintGeometry(FVector2D(4.0f, 40.0f), FVector2D(20.0f, 20.0f), 1.0f), &TextureBrush);
	List.PopClip();
	FSlateDrawElement::MakeBox(List, 0, FPaintGeometry(FVector2D(40.0f, 4.0f), FVector2D(20.0f, 20.0f), 1.0f), &ColorBrush);
	FSlateDrawElement::MakeBox(List, 0, FPaintGeometry(FVector2D(2.0f, 2.0f), FVector2D(60.0f, 60.0f), 1.0f), &BorderBrush);

	for (int32 Frame = 0; Frame < 3; ++Frame)
	{
		Draw();
	}
	FHeapCallCounter::Start();
	Draw();
	EXPECT_EQ(FHeapCallCounter::Stop(), 0) << FHeapCallCounter::Sites();
	EXPECT_EQ(Probe(3, 3), FColor(255, 255, 255)) << "the frame was drawn: the border's corner";
}

TEST_F(FrameAllocationTest, CountingSeesAllocations)
{
	if (!FHeapCallCounter::bCounts)
	{
		GTEST_SKIP() << "the sanitizer owns the allocator";
	}
	// The count above only means something if allocations are seen at all.
	FHeapCallCounter::Start();
	void* Block = FMemory::Malloc(64);
	const int32 Counted = FHeapCallCounter::Stop();
	FMemory::Free(Block);
	EXPECT_GT(Counted, 0);
	// And a failing count says where the call came from.
	EXPECT_NE(FHeapCallCounter::Sites().find("heap call 1:\n  "), std::string::npos) << FHeapCallCounter::Sites();
}
