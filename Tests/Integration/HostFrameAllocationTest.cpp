// Warm host frames allocate nothing: every heap call of the process, on every thread, is counted
// while the editor runs Play-In-Editor instances with the plugin's windows in their viewports
// (world ticks, the context manager's ticks, the widgets' paint, the rendering thread's drawing
// and a garbage collection).
#include "EngineLoop.h"
#include "HostOptions.h"
#include "HostTestProject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define HOST_COUNTS_ALLOCATIONS 0
#else
#define HOST_COUNTS_ALLOCATIONS 1
#endif

#if HOST_COUNTS_ALLOCATIONS
namespace
{
	std::atomic<bool> bCountHeapCalls{false};
	std::atomic<int> HeapCallCount{0};

	void CountHeapCall()
	{
		if (bCountHeapCalls.load(std::memory_order_relaxed))
		{
			HeapCallCount.fetch_add(1, std::memory_order_relaxed);
		}
	}
}

// Every allocator entry point of the C library, counted and passed on to the C library's own.
extern "C"
{
	void* __libc_malloc(size_t Size);
	void* __libc_calloc(size_t Count, size_t Size);
	void* __libc_realloc(void* Pointer, size_t Size);
	void* __libc_memalign(size_t Alignment, size_t Size);
	void __libc_free(void* Pointer);

	void* malloc(size_t Size)
	{
		CountHeapCall();
		return __libc_malloc(Size);
	}
	void* calloc(size_t Count, size_t Size)
	{
		CountHeapCall();
		return __libc_calloc(Count, Size);
	}
	void* realloc(void* Pointer, size_t Size)
	{
		CountHeapCall();
		return __libc_realloc(Pointer, Size);
	}
	void* aligned_alloc(size_t Alignment, size_t Size)
	{
		CountHeapCall();
		return __libc_memalign(Alignment, Size);
	}
	void* memalign(size_t Alignment, size_t Size)
	{
		CountHeapCall();
		return __libc_memalign(Alignment, Size);
	}
	int posix_memalign(void** Out, size_t Alignment, size_t Size)
	{
		CountHeapCall();
		*Out = __libc_memalign(Alignment, Size);
		return *Out ? 0 : 12;
	}
	void free(void* Pointer)
	{
		if (Pointer)
		{
			CountHeapCall();
		}
		__libc_free(Pointer);
	}
}
#endif

TEST(HostFrameAllocation, WarmEditorFramesWithPlayInEditorAndImGuiWindowsMakeNoHeapCalls)
{
#if !HOST_COUNTS_ALLOCATIONS
	GTEST_SKIP() << "the address sanitizer owns the heap";
#else
	if (!TARNWICK_HOST_WITH_EDITOR_ENGINE)
	{
		GTEST_SKIP() << "a game build has no editor engine";
	}
	FHostTestProject Project;
	TArray<FString> Line;
	// The viewports hold ImGui's default window whole: SDL's software renderer makes a temporary
	// surface for every stretched copy that crosses the edge of its target, which is SDL's own heap
	// use, not ours.
	for (const char* Arg : {"-PIE=2", "-ResX=640", "-ResY=480", "-Frames=1000000", "-ExecCmds=ImGui.ToggleDemo"})
	{
		Line.Add(FString(UTF8_TO_TCHAR(Arg)));
	}
	Line.Insert(FHostTestProject::ToFString(Project.ProjectFile()), 0);
	FHostOptions Options;
	FString Error;
	ASSERT_TRUE(FHostOptions::Parse(Line, Options, Error)) << TCHAR_TO_UTF8(*Error);
	FEngineLoop Loop;
	ASSERT_EQ(Loop.PreInit(Options), 0);
	ASSERT_EQ(Loop.Init(), 0);

	// Warm: windows laid out, textures uploaded, every buffer grown, a collection done.
	for (int32 Frame = 0; Frame < 2 * FEngineLoop::GarbageCollectionInterval; ++Frame)
	{
		Loop.Tick();
	}
	HeapCallCount = 0;
	bCountHeapCalls = true;
	// One collection falls inside the counted frames.
	for (int32 Frame = 0; Frame < FEngineLoop::GarbageCollectionInterval; ++Frame)
	{
		Loop.Tick();
	}
	bCountHeapCalls = false;
	const int32 Counted = HeapCallCount.load();
	Loop.Exit();
	EXPECT_EQ(Counted, 0) << "heap calls in " << FEngineLoop::GarbageCollectionInterval << " warm frames";
#endif
}
