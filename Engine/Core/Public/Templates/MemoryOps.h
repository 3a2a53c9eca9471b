// Constructing, destroying and relocating runs of elements in raw memory. Trivially copyable types
// take the memcpy path; everything else is moved element by element, so types that point into
// themselves (as a short string does) stay valid when a container moves them.
#pragma once

#include "CoreTypes.h"
#include "HAL/UnrealMemory.h"

#include <new>
#include <type_traits>

template<typename T>
FORCEINLINE void DefaultConstructItems(T* Dest, int32 Count)
{
	if constexpr (std::is_trivially_default_constructible_v<T> && std::is_trivially_copyable_v<T>)
	{
		// Value-initialising a trivial type means zeroing it.
		FMemory::Memzero(Dest, sizeof(T) * Count);
	}
	else
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			::new (static_cast<void*>(Dest + Index)) T();
		}
	}
}

template<typename T>
FORCEINLINE void DestructItems(T* Items, int32 Count)
{
	if constexpr (!std::is_trivially_destructible_v<T>)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Items[Index].~T();
		}
	}
}

template<typename T, typename SourceType>
FORCEINLINE void CopyConstructItems(T* Dest, const SourceType* Source, int32 Count)
{
	if constexpr (std::is_same_v<T, SourceType> && std::is_trivially_copyable_v<T>)
	{
		FMemory::Memcpy(Dest, Source, sizeof(T) * Count);
	}
	else
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			::new (static_cast<void*>(Dest + Index)) T(Source[Index]);
		}
	}
}

// Moves Count elements from Source to Dest and ends the lifetime of the sources. The ranges may
// overlap: the copy runs in the direction that never overwrites an element not yet moved.
template<typename T>
FORCEINLINE void RelocateItems(T* Dest, T* Source, int32 Count)
{
	if (Dest == Source || Count <= 0)
	{
		return;
	}
	if constexpr (std::is_trivially_copyable_v<T>)
	{
		FMemory::Memmove(Dest, Source, sizeof(T) * Count);
	}
	else if (Dest < Source)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			::new (static_cast<void*>(Dest + Index)) T(static_cast<T&&>(Source[Index]));
			Source[Index].~T();
		}
	}
	else
	{
		for (int32 Index = Count - 1; Index >= 0; --Index)
		{
			::new (static_cast<void*>(Dest + Index)) T(static_cast<T&&>(Source[Index]));
			Source[Index].~T();
		}
	}
}
