// FHeapCallCounter: counts every call into the C library's allocator, on every thread, between
// Start and Stop, so a test can show that a warm path makes none. FMemory, operator new and the
// third-party libraries all end in these entry points.
//
// The first calls counted keep their call stacks (Sites), so a failing test can say where they came
// from: a warm path that allocates once in a while (another thread's first use of something, a
// buffer that grows under load) shows up in one run in many, and the stack is the only clue. Each
// call is also put down to SDL or to the project's code (GetSDLCalls): by the library of the first
// frame past the allocator's own and the C and C++ libraries'.
//
// The header replaces the allocator's entry points for the whole program: include it in one source
// file of a test program only. Under the address sanitizer, which owns the heap, nothing is replaced
// and bCounts is false; tests skip themselves then.
#pragma once

#include "CoreTypes.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <string>

#include <cstring>
#include <dlfcn.h>
#include <execinfo.h>

#if defined(__SANITIZE_ADDRESS__)
#define TARNWICK_COUNTS_HEAP_CALLS 0
#else
#define TARNWICK_COUNTS_HEAP_CALLS 1
#endif

class FHeapCallCounter
{
public:
	static constexpr bool bCounts = TARNWICK_COUNTS_HEAP_CALLS != 0;

	static constexpr int32 MaxSites = 4;
	static constexpr int32 MaxFrames = 32;

	// Counts from zero; bInCountFrees counts releases as well as allocations.
	static void Start(bool bInCountFrees = false)
	{
		// The C library loads its unwinder on the first backtrace, with heap calls of its own: once
		// here, before counting.
		void* Frames[1];
		::backtrace(Frames, 1);
		for (std::atomic<int32>& Depth : SiteDepths)
		{
			Depth.store(0);
		}
		Calls.store(0);
		SDLCalls.store(0);
		bCountFrees.store(bInCountFrees);
		bCounting.store(true);
	}

	// The calls counted since Start.
	static int32 Stop()
	{
		bCounting.store(false);
		return Calls.load();
	}

	// Of the calls counted, those SDL made itself.
	static int32 GetSDLCalls() { return SDLCalls.load(); }

	static void Count(bool bIsFree)
	{
		if (bCounting.load(std::memory_order_relaxed) && (!bIsFree || bCountFrees.load(std::memory_order_relaxed)))
		{
			const int32 Index = Calls.fetch_add(1, std::memory_order_relaxed);
			// The unwinder may itself reach the heap: a call made while recording is counted, not recorded.
			if (!bRecording)
			{
				bRecording = true;
				void* Frames[MaxFrames];
				const int32 Depth = ::backtrace(Frames, MaxFrames);
				if (IsSDLCall(Frames, Depth))
				{
					SDLCalls.fetch_add(1, std::memory_order_relaxed);
				}
				if (Index < MaxSites)
				{
					std::memcpy(SiteFrames[Index], Frames, sizeof(void*) * size_t(Depth));
					SiteDepths[Index].store(Depth, std::memory_order_release);
				}
				bRecording = false;
			}
		}
	}

	// The call stacks of the first calls counted since Start (at most MaxSites), one frame a line, as
	// "library(symbol+offset) [address]"; addr2line -e <library> <offset> names the line.
	static std::string Sites()
	{
		std::string Text;
		for (int32 Index = 0; Index < MaxSites; ++Index)
		{
			const int32 Depth = SiteDepths[Index].load(std::memory_order_acquire);
			if (Depth == 0)
			{
				continue;
			}
			Text += "heap call " + std::to_string(Index + 1) + ":\n";
			char** Symbols = ::backtrace_symbols(SiteFrames[Index], Depth);
			for (int32 Frame = 0; Symbols && Frame < Depth; ++Frame)
			{
				Text += "  ";
				Text += Symbols[Frame];
				Text += "\n";
			}
			std::free(Symbols);
		}
		return Text;
	}

private:
	// Past this program's own first frames (the counting entry points) and those of the C and C++
	// libraries, whether the first frame is SDL's.
	static bool IsSDLCall(void* const* Frames, int32 Depth)
	{
		Dl_info Program;
		if (!::dladdr(Frames[0], &Program))
		{
			return false;
		}
		int32 Frame = 0;
		Dl_info Info;
		while (Frame < Depth && ::dladdr(Frames[Frame], &Info) && Info.dli_fbase == Program.dli_fbase)
		{
			++Frame;
		}
		for (; Frame < Depth && ::dladdr(Frames[Frame], &Info) && Info.dli_fname; ++Frame)
		{
			const char* Name = std::strrchr(Info.dli_fname, '/');
			Name = Name ? Name + 1 : Info.dli_fname;
			if (std::strncmp(Name, "libc.so", 7) != 0 && std::strncmp(Name, "libstdc++", 9) != 0)
			{
				return std::strncmp(Name, "libSDL2", 7) == 0;
			}
		}
		return false;
	}

	static inline std::atomic<bool> bCounting{false};
	static inline std::atomic<bool> bCountFrees{false};
	static inline std::atomic<int32> Calls{0};
	static inline std::atomic<int32> SDLCalls{0};
	static inline void* SiteFrames[MaxSites][MaxFrames];
	static inline std::atomic<int32> SiteDepths[MaxSites];
	static inline thread_local bool bRecording = false;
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
