// GetTypeHash for the basic types, and HashCombine for building hashes of compound keys.
// Hashed containers call GetTypeHash unqualified, so a user type gets hashed by declaring
// `uint32 GetTypeHash(const FMyType&)` next to it (found by argument-dependent lookup) or as a
// friend inside it.
#pragma once

#include "CoreTypes.h"

#include <bit>
#include <type_traits>

FORCEINLINE constexpr uint32 HashCombine(uint32 A, uint32 C)
{
	// Bob Jenkins' 96-bit mix with a fixed middle word: cheap, and every input bit reaches the result.
	uint32 B = 0x9e3779b9;
	A += B;
	A -= B; A -= C; A ^= (C >> 13);
	B -= C; B -= A; B ^= (A << 8);
	C -= A; C -= B; C ^= (B >> 13);
	A -= B; A -= C; A ^= (C >> 12);
	B -= C; B -= A; B ^= (A << 16);
	C -= A; C -= B; C ^= (B >> 5);
	A -= B; A -= C; A ^= (C >> 3);
	B -= C; B -= A; B ^= (A << 10);
	C -= A; C -= B; C ^= (B >> 15);
	return C;
}

FORCEINLINE constexpr uint32 HashCombineFast(uint32 A, uint32 B)
{
	return A ^ (B + 0x9e3779b9 + (A << 6) + (A >> 2));
}

// Integers (and characters, and bool) of up to 32 bits hash to their value.
template<typename T>
	requires(std::is_integral_v<T> && sizeof(T) <= 4)
FORCEINLINE constexpr uint32 GetTypeHash(T Value)
{
	return static_cast<uint32>(Value);
}

template<typename T>
	requires(std::is_integral_v<T> && sizeof(T) == 8)
FORCEINLINE constexpr uint32 GetTypeHash(T Value)
{
	const uint64 Bits = static_cast<uint64>(Value);
	return static_cast<uint32>(Bits) + static_cast<uint32>(Bits >> 32) * 23;
}

template<typename T>
	requires std::is_enum_v<T>
FORCEINLINE constexpr uint32 GetTypeHash(T Value)
{
	return GetTypeHash(static_cast<std::underlying_type_t<T>>(Value));
}

FORCEINLINE constexpr uint32 GetTypeHash(float Value)
{
	// +0 and -0 compare equal, so they must hash equal.
	return Value == 0.0f ? 0u : std::bit_cast<uint32>(Value);
}

FORCEINLINE constexpr uint32 GetTypeHash(double Value)
{
	return Value == 0.0 ? 0u : GetTypeHash(std::bit_cast<uint64>(Value));
}

FORCEINLINE uint32 PointerHash(const void* Key)
{
	// The low bits of an address are mostly alignment: drop them.
	const UPTRINT Bits = reinterpret_cast<UPTRINT>(Key) >> 4;
	return GetTypeHash(static_cast<uint64>(Bits));
}

template<typename T>
FORCEINLINE uint32 GetTypeHash(T* Value)
{
	return PointerHash(Value);
}

FORCEINLINE uint32 GetTypeHash(std::nullptr_t)
{
	return 0;
}
