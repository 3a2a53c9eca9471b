/*
 * Replaces the C allocation functions with versions that add one to a shared counter and forward
 * to glibc's __libc_ entry points. Forwarding to malloc itself would recurse without end. Callers
 * subtract two GetCallCount readings to count the calls between them.
 */
#include "BenchmarkHeap.h"

#include <atomic>
#include <cstddef>

extern "C"
{
	void* __libc_malloc(size_t Size);
	void* __libc_calloc(size_t Count, size_t Size);
	void* __libc_realloc(void* Block, size_t Size);
	void* __libc_memalign(size_t Alignment, size_t Size);
	void __libc_free(void* Block);
}

namespace
{
	std::atomic<uint64_t> GHeapCalls{0};

	// Relaxed order is enough: the total is exact, and no other data is published through it.
	void CountHeapCall() { GHeapCalls.fetch_add(1, std::memory_order_relaxed); }
}

uint64_t BenchmarkHeap::GetCallCount()
{
	return GHeapCalls.load(std::memory_order_relaxed);
}

#define BENCHMARK_HEAP_API extern "C" __attribute__((visibility("default")))

BENCHMARK_HEAP_API void* malloc(size_t Size)
{
	CountHeapCall();
	return __libc_malloc(Size);
}

BENCHMARK_HEAP_API void* calloc(size_t Count, size_t Size)
{
	CountHeapCall();
	return __libc_calloc(Count, Size);
}

BENCHMARK_HEAP_API void* realloc(void* Block, size_t Size)
{
	CountHeapCall();
	return __libc_realloc(Block, Size);
}

BENCHMARK_HEAP_API void* memalign(size_t Alignment, size_t Size)
{
	CountHeapCall();
	return __libc_memalign(Alignment, Size);
}

BENCHMARK_HEAP_API void* aligned_alloc(size_t Alignment, size_t Size)
{
	CountHeapCall();
	return __libc_memalign(Alignment, Size);
}

BENCHMARK_HEAP_API int posix_memalign(void** OutBlock, size_t Alignment, size_t Size)
{
	CountHeapCall();
	void* Block = __libc_memalign(Alignment, Size);
	if (!Block)
	{
		// The error is the return value, and OutBlock stays untouched.
		return 12; // ENOMEM
	}
	*OutBlock = Block;
	return 0;
}

BENCHMARK_HEAP_API void free(void* Block)
{
	// Freeing null releases nothing, so it is not counted.
	if (Block)
	{
		CountHeapCall();
	}
	__libc_free(Block);
}
