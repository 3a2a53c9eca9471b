#include "CoreGlobals.h"

#include "HAL/PlatformTLS.h"

#include <gtest/gtest.h>
#include <thread>

TEST(CoreGlobals, GameThreadIsTheThreadThatLoadedCore)
{
	// The test program's main thread loads Core and runs the tests.
	EXPECT_TRUE(IsInGameThread());
	EXPECT_EQ(GGameThreadId, FPlatformTLS::GetCurrentThreadId());

	bool bOtherThreadIsGameThread = true;
	uint32 OtherThreadId = GGameThreadId;
	std::thread Other([&] {
		bOtherThreadIsGameThread = IsInGameThread();
		OtherThreadId = FPlatformTLS::GetCurrentThreadId();
	});
	Other.join();
	EXPECT_FALSE(bOtherThreadIsGameThread);
	EXPECT_NE(OtherThreadId, GGameThreadId);
}

TEST(CoreGlobals, HostMayMoveTheGameThread)
{
	const uint32 SavedGameThreadId = GGameThreadId;
	bool bWorkerIsGameThread = false;
	std::thread Worker([&] {
		GGameThreadId = FPlatformTLS::GetCurrentThreadId();
		bWorkerIsGameThread = IsInGameThread();
	});
	Worker.join();
	const bool bMainIsGameThread = IsInGameThread();
	GGameThreadId = SavedGameThreadId;

	EXPECT_TRUE(bWorkerIsGameThread);
	EXPECT_FALSE(bMainIsGameThread);
}

TEST(CoreGlobals, FrameCounterStartsAboveZero)
{
	// Code that remembers "the last frame I ran in" starts from 0 and must see the first frame as new.
	EXPECT_GE(GFrameNumber, 1u);
}
