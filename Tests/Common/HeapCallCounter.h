// FHeapCallCounter: counts every call into the C library's allocator, on every thread, between
// Start and Stop, so a test can show that a warm path makes none. FMemory, operator new and the
// third-party libraries all end in these entry points.
//
// The header replaces the allocator's entry points for the whole program: include it in one source
// file of a test program only. Under the address sanitizer, which owns the heap, nothing is replaced
// and bCounts is false; tests skip themselves then.
#pragma once

#include "CoreTypes.h"

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define TARNWICK_COUNTS_HEAP_CALLS 0
#else
#define TARNWICK_COUNTS_HEAP_CALLS 1
#endif

class FHeapCallCounter
{
public:
	static constexpr bool bCounts = TARNWICK_COUNTS_HEAP_CALLS != 0;

	// Counts from zero; bInCountFrees counts releases as well as allocations.
	static void Start(bool bInCountFrees = false)
	{
		Calls.store(0);
		bCountFrees.store(bInCountFrees);
		bCounting.store(true);
	}

	// The calls counted since Start.
	static int32 Stop()
	{
		bCounting.store(false);
		return Calls.load();
	}

	static void Count(bool bIsFree)
	{
		if (bCounting.load(std::memory_order_relaxed) && (!bIsFree || bCountFrees.load(std::memory_order_relaxed)))
		{
			Calls.fetch_add(1, std::memory_order_relaxed);
		}
	}

private:
	static inline std::atomic<bool> bCounting{false};
	static inline std::atomic<bool> bCountFrees{false};
	static inline std::atomic<int32> Calls{0};
};

#if TARNWICK_COUNTS_HEAP_CALLS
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
		FHeapCallCounter::Count(false);
		return __libc_malloc(Size);
	}
	void* calloc(size_t Count, size_t Size)
	{
		FHeapCallCounter::Count(false);
		return __libc_calloc(Count, Size);
	}
	void* realloc(void* Pointer, size_t Size)
	{
		FHeapCallCounter::Count(false);
		return __libc_realloc(Pointer, Size);
	}
	void* aligned_alloc(size_t Alignment, size_t Size)
	{
		FHeapCallCounter::Count(false);
		return __libc_memalign(Alignment, Size);
	}
	void* memalign(size_t Alignment, size_t Size)
	{
		FHeapCallCounter::Count(false);
		return __libc_memalign(Alignment, Size);
	}
	int posix_memalign(void** Out, size_t Alignment, size_t Size)
	{
		FHeapCallCounter::Count(false);
		*Out = __libc_memalign(Alignment, Size);
		return *Out ? 0 : 12;
	}
	void free(void* Pointer)
	{
		if (Pointer)
		{
			FHeapCallCounter::Count(true);
		}
		__libc_free(Pointer);
	}
}
#endif
