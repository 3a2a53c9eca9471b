// Once warm, drawing a frame allocates nothing: every heap allocation of the process is counted
// while the renderer draws.
#include "RendererTestHelpers.h"

#include "Brushes/SlateBorderBrush.h"
#include "Brushes/SlateColorBrush.h"
#include "Layout/Clipping.h"
#include "Layout/PaintGeometry.h"
#include "Layout/SlateRect.h"

#include <atomic>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define SLATERENDERER_COUNTS_ALLOCATIONS 0
#else
#define SLATERENDERER_COUNTS_ALLOCATIONS 1
#endif

#if SLATERENDERER_COUNTS_ALLOCATIONS
namespace
{
	std::atomic<bool> bCountAllocations{false};
	std::atomic<int> AllocationCount{0};

	void CountAllocation()
	{
		if (bCountAllocations.load(std::memory_order_relaxed))
		{
			AllocationCount.fetch_add(1, std::memory_order_relaxed);
		}
	}
}

// Every allocator entry point of the C library, passed on to the C library's own.
extern "C"
{
	void* __libc_malloc(size_t Size);
	void* __libc_calloc(size_t Count, size_t Size);
	void* __libc_realloc(void* Pointer, size_t Size);
	void* __libc_memalign(size_t Alignment, size_t Size);

	void* malloc(size_t Size)
	{
		CountAllocation();
		return __libc_malloc(Size);
	}
	void* calloc(size_t Count, size_t Size)
	{
		CountAllocation();
		return __libc_calloc(Count, Size);
	}
	void* realloc(void* Pointer, size_t Size)
	{
		CountAllocation();
		return __libc_realloc(Pointer, Size);
	}
	void* aligned_alloc(size_t Alignment, size_t Size)
	{
		CountAllocation();
		return __libc_memalign(Alignment, Size);
	}
	void* memalign(size_t Alignment, size_t Size)
	{
		CountAllocation();
		return __libc_memalign(Alignment, Size);
	}
	int posix_memalign(void** Out, size_t Alignment, size_t Size)
	{
		CountAllocation();
		*Out = __libc_memalign(Alignment, Size);
		return *Out ? 0 : 12;
	}
}
#endif

namespace
{
	class FrameAllocationTest : public FRendererTestBase
	{
	};
}

TEST_F(FrameAllocationTest, WarmFrameAllocatesNothing)
{
#if !SLATERENDERER_COUNTS_ALLOCATIONS
	GTEST_SKIP() << "the sanitizer owns the allocator";
#else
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
	AllocationCount = 0;
	bCountAllocations = true;
	Draw();
	bCountAllocations = false;

	EXPECT_EQ(AllocationCount.load(), 0);
	EXPECT_EQ(Probe(3, 3), FColor(255, 255, 255)) << "the frame was drawn: the border's corner";
#endif
}

TEST_F(FrameAllocationTest, CountingSeesAllocations)
{
#if !SLATERENDERER_COUNTS_ALLOCATIONS
	GTEST_SKIP() << "the sanitizer owns the allocator";
#else
	// The count above only means something if allocations are seen at all.
	AllocationCount = 0;
	bCountAllocations = true;
	void* Block = FMemory::Malloc(64);
	bCountAllocations = false;
	FMemory::Free(Block);
	EXPECT_GT(AllocationCount.load(), 0);
#endif
}
