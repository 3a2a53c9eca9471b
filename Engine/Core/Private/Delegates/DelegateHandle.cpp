#include "Delegates/DelegateHandle.h"

#include <atomic>

uint64 FDelegateHandle::GenerateNewID()
{
	// Handles are made on any thread (bindings happen on loader and render threads too).
	static std::atomic<uint64> NextID{1};
	uint64 Result = NextID.fetch_add(1, std::memory_order_relaxed);
	if (Result == 0)
	{
		Result = NextID.fetch_add(1, std::memory_order_relaxed);
	}
	return Result;
}
