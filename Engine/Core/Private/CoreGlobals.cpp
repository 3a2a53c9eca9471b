#include "CoreGlobals.h"

#include "HAL/PlatformTLS.h"

#include <atomic>

uint32 GFrameNumber = 1;
// Core is loaded by the thread that starts the engine, so its static initialisation runs there.
uint32 GGameThreadId = FPlatformTLS::GetCurrentThreadId();
bool GIsEditor = false;
bool GIsRequestingExit = false;

bool IsInGameThread()
{
	return FPlatformTLS::GetCurrentThreadId() == GGameThreadId;
}

bool IsEngineExitRequested()
{
	return std::atomic_ref<bool>(GIsRequestingExit).load(std::memory_order_acquire);
}

void RequestEngineExit(const TCHAR* ReasonString)
{
	// Any thread may ask; the main loop reads the flag on the game thread.
	std::atomic_ref<bool>(GIsRequestingExit).store(true, std::memory_order_release);
}
