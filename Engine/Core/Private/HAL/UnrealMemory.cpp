// FMemory on the C heap. Blocks with an alignment above what malloc guarantees come from
// aligned_alloc; both kinds are released with free, so Free needs no bookkeeping.
#include "HAL/UnrealMemory.h"

#include <cstdio>
#include <cstdlib>
#include <malloc.h>

namespace
{
	constexpr uint32 DefaultAlignment = 16;

	void* AllocateOrDie(SIZE_T Count, uint32 Alignment)
	{
		const SIZE_T Size = Count ? Count : 1;
		void* Result = nullptr;
		if (Alignment <= DefaultAlignment)
		{
			Result = std::malloc(Size);
		}
		else
		{
			// aligned_alloc wants the size to be a multiple of the alignment.
			Result = std::aligned_alloc(Alignment, (Size + Alignment - 1) / Alignment * Alignment);
		}
		if (!Result)
		{
			std::fprintf(stderr, "FMemory: out of memory allocating %zu bytes (alignment %u)\n", Size, Alignment);
			std::abort();
		}
		return Result;
	}
}

void* FMemory::Malloc(SIZE_T Count, uint32 Alignment)
{
	return AllocateOrDie(Count, Alignment);
}

void* FMemory::Realloc(void* Original, SIZE_T NewCount, uint32 Alignment)
{
	if (!Original)
	{
		return AllocateOrDie(NewCount, Alignment);
	}
	if (NewCount == 0)
	{
		std::free(Original);
		return nullptr;
	}
	if (Alignment <= DefaultAlignment)
	{
		void* Result = std::realloc(Original, NewCount);
		if (!Result)
		{
			std::fprintf(stderr, "FMemory: out of memory reallocating %zu bytes\n", NewCount);
			std::abort();
		}
		return Result;
	}
	// realloc would lose the alignment: move the contents to a fresh aligned block.
	void* Result = AllocateOrDie(NewCount, Alignment);
	const SIZE_T OldSize = malloc_usable_size(Original);
	std::memcpy(Result, Original, OldSize < NewCount ? OldSize : NewCount);
	std::free(Original);
	return Result;
}

void FMemory::Free(void* Original)
{
	std::free(Original);
}
