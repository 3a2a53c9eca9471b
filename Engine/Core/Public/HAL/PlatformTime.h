// Monotonic time for measuring intervals.
#pragma once

#include "CoreTypes.h"

struct CORE_API FPlatformTime
{
	// Seconds since an arbitrary fixed point (the first call or earlier); never goes backwards.
	static double Seconds();

	// A finer counter for profiling; GetSecondsPerCycle64 converts its differences to seconds.
	static uint64 Cycles64();
	static double GetSecondsPerCycle64();
};
