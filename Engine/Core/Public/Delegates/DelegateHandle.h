// Names one binding of a delegate, so it can be removed later from a multicast delegate.
// Ids come from one process-wide counter in Core, so handles made in different modules never clash.
#pragma once

#include "CoreTypes.h"

class FDelegateHandle
{
public:
	enum EGenerateNewHandleType
	{
		GenerateNewHandle
	};

	// An unset handle: names no binding.
	FDelegateHandle() = default;

	explicit FDelegateHandle(EGenerateNewHandleType) : ID(GenerateNewID()) {}

	bool IsValid() const { return ID != 0; }
	void Reset() { ID = 0; }

	bool operator==(const FDelegateHandle& Other) const { return ID == Other.ID; }
	bool operator!=(const FDelegateHandle& Other) const { return ID != Other.ID; }

	friend uint32 GetTypeHash(const FDelegateHandle& Handle)
	{
		return static_cast<uint32>(Handle.ID) ^ static_cast<uint32>(Handle.ID >> 32);
	}

private:
	// Never 0, even after the counter wraps.
	CORE_API static uint64 GenerateNewID();

	uint64 ID = 0;
};
