// A stable name for one key of a curve: it stays valid while other keys are added or removed, unlike
// the key's index.
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

struct ENGINE_API FKeyHandle
{
	// Every default-constructed handle is new and unique in the process.
	FKeyHandle();

	// The handle that names no key.
	static FKeyHandle Invalid();

	bool operator==(const FKeyHandle& Other) const { return Index == Other.Index; }
	bool operator!=(const FKeyHandle& Other) const { return Index != Other.Index; }

	friend uint32 GetTypeHash(const FKeyHandle& Handle) { return GetTypeHash(Handle.Index); }

private:
	explicit FKeyHandle(uint32 InIndex) : Index(InIndex) {}

	uint32 Index;
};
