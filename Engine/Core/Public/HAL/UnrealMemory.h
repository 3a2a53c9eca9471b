// FMemory: the engine's raw memory functions. Every module allocates through here so that a block
// allocated in one library can be freed in another.
#pragma once

#include "CoreTypes.h"

#include <cstring>

struct CORE_API FMemory
{
	// Returns a block of at least Count bytes (never null, also for Count 0) aligned to Alignment
	// (0 picks the platform default of 16 bytes).
	static void* Malloc(SIZE_T Count, uint32 Alignment = 0);
	// Resizes a block from Malloc/Realloc, keeping its contents up to the smaller size. A null
	// Original allocates; NewCount 0 frees and returns null.
	static void* Realloc(void* Original, SIZE_T NewCount, uint32 Alignment = 0);
	// Frees a block from Malloc/Realloc; null is ignored.
	static void Free(void* Original);

	static FORCEINLINE void* Memcpy(void* Dest, const void* Src, SIZE_T Count) { return Count ? std::memcpy(Dest, Src, Count) : Dest; }
	static FORCEINLINE void* Memmove(void* Dest, const void* Src, SIZE_T Count) { return Count ? std::memmove(Dest, Src, Count) : Dest; }
	static FORCEINLINE void* Memset(void* Dest, uint8 Char, SIZE_T Count) { return Count ? std::memset(Dest, Char, Count) : Dest; }
	static FORCEINLINE void* Memzero(void* Dest, SIZE_T Count) { return Memset(Dest, 0, Count); }
	static FORCEINLINE int32 Memcmp(const void* A, const void* B, SIZE_T Count) { return Count ? std::memcmp(A, B, Count) : 0; }

	template<typename T>
	static FORCEINLINE void Memzero(T& Value) { Memzero(&Value, sizeof(T)); }
};
