// Small value types used by widget arguments.
#pragma once

#include "CoreTypes.h"

// A size that a widget may or may not override: unset means "use the desired size".
struct FOptionalSize
{
	constexpr FOptionalSize() : Size(UnspecifiedSize) {}
	constexpr FOptionalSize(float InSize) : Size(InSize) {}

	constexpr bool IsSet() const { return Size != UnspecifiedSize; }
	constexpr float Get() const { return Size; }

	constexpr bool operator==(const FOptionalSize& Other) const { return Size == Other.Size; }
	constexpr bool operator!=(const FOptionalSize& Other) const { return Size != Other.Size; }

private:
	// No widget is ever asked to be this size, so it can mark "not set".
	static constexpr float UnspecifiedSize = -1.0f;
	float Size;
};
