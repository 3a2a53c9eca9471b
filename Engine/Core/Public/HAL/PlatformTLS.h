// Thread identity on this platform.
#pragma once

#include "CoreTypes.h"

struct CORE_API FPlatformTLS
{
	// The operating system's id of the calling thread; unique among the live threads of the process.
	static uint32 GetCurrentThreadId();
};
