#include "HAL/PlatformTime.h"

#include <chrono>

namespace
{
	using FClock = std::chrono::steady_clock;

	// Counting from a point near start-up keeps the seconds small and precise in a double.
	const FClock::time_point GTimeOrigin = FClock::now();
}

double FPlatformTime::Seconds()
{
	return std::chrono::duration<double>(FClock::now() - GTimeOrigin).count();
}

uint64 FPlatformTime::Cycles64()
{
	return static_cast<uint64>(std::chrono::duration_cast<std::chrono::nanoseconds>(FClock::now() - GTimeOrigin).count());
}

double FPlatformTime::GetSecondsPerCycle64()
{
	return 1e-9;
}
