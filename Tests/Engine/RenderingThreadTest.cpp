/*
 * Checks what code on the game thread may expect of render commands: the order and thread they run
 * in, what a flush or a stop waits for, and when captured state is let go. Tests on the fixture
 * find the rendering thread started and have it stopped after them, while the plain tests start it
 * themselves or run with none. Commands write into a test's locals by reference, so a flush or a
 * stop has to come before those locals are read. Tests that expect the process to end, or that
 * need a fresh queue, run their body in a child process.
 */
#include "RenderingThread.h"

#include "CoreGlobals.h"
#include "HAL/PlatformTLS.h"
#include "HeapCallCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace
{
	class RenderingThreadTest : public ::testing::Test
	{
	protected:
		void SetUp() override { StartRenderingThread(); }
		// StoppingRunsTheCommandsStillQueued has already stopped the thread when this runs, so a
		// second stop has to do nothing.
		void TearDown() override { StopRenderingThread(); }
	};
}

TEST_F(RenderingThreadTest, CommandsRunOnTheRenderingThreadInEnqueueOrderAndFlushWaitsForThem)
{
	struct FRecord
	{
		// No lock guards the vectors: the rendering thread alone fills them, and the test reads
		// them after the flush has returned.
		std::vector<int32> Order;
		std::vector<uint32> Threads;
		std::vector<bool> InRenderingThread;
	} Record;
	for (int32 Index = 0; Index < 50; ++Index)
	{
		ENQUEUE_RENDER_COMMAND(RecordOrder)([Index, &Record](FRHICommandListImmediate&)
		{
			if (Index == 0)
			{
				// Keep the thread busy so that a flush which did not wait would see missing entries.
				std::this_thread::sleep_for(std::chrono::milliseconds(20));
			}
			Record.Order.push_back(Index);
			Record.Threads.push_back(FPlatformTLS::GetCurrentThreadId());
			Record.InRenderingThread.push_back(IsInRenderingThread() && IsInActualRenderingThread());
		});
	}
	FlushRenderingCommands();

	ASSERT_EQ(Record.Order.size(), 50u);
	for (int32 Index = 0; Index < 50; ++Index)
	{
		EXPECT_EQ(Record.Order[Index], Index);
		EXPECT_EQ(Record.Threads[Index], GetRenderingThreadId());
		EXPECT_TRUE(Record.InRenderingThread[Index]);
	}
	EXPECT_NE(GetRenderingThreadId(), FPlatformTLS::GetCurrentThreadId());
	EXPECT_FALSE(IsInRenderingThread());
	EXPECT_TRUE(IsInGameThread());
}

TEST_F(RenderingThreadTest, CommandEnqueuedFromARenderCommandRunsAtOnceOnTheRenderingThread)
{
	std::vector<int32> Order;
	uint32 NestedThread = 0;
	ENQUEUE_RENDER_COMMAND(Outer)([&](FRHICommandListImmediate&)
	{
		Order.push_back(1);
		// This enqueue is made on the rendering thread and runs in place, inside the outer
		// command, so 2 lands between 1 and 3. Put at the end of the queue it would give 1, 3, 2.
		ENQUEUE_RENDER_COMMAND(Inner)([&](FRHICommandListImmediate&)
		{
			Order.push_back(2);
			NestedThread = FPlatformTLS::GetCurrentThreadId();
		});
		Order.push_back(3);
	});
	FlushRenderingCommands();

	EXPECT_EQ(Order, (std::vector<int32>{1, 2, 3}));
	EXPECT_EQ(NestedThread, GetRenderingThreadId());
}

TEST_F(RenderingThreadTest, StoppingRunsTheCommandsStillQueued)
{
	std::atomic<int32> Ran = 0;
	for (int32 Index = 0; Index < 10; ++Index)
	{
		ENQUEUE_RENDER_COMMAND(Count)([&Ran](FRHICommandListImmediate&)
		{
			// Running a command takes longer than enqueuing it, so the stop is likely to find
			// commands still waiting.
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
			++Ran;
		});
	}
	StopRenderingThread();

	EXPECT_EQ(Ran.load(), 10);
	EXPECT_FALSE(IsRenderingThreadRunning());
	EXPECT_EQ(GetRenderingThreadId(), 0u);
}

TEST_F(RenderingThreadTest, CapturedStateIsReleasedWhenTheCommandRan)
{
	// Resources handed to a command by shared ownership must not outlive the flush.
	auto Payload = std::make_shared<int32>(7);
	std::weak_ptr<int32> Watch = Payload;
	// The move leaves the command as the only owner. The weak pointer expires only if the flush
	// returns after the command was destroyed, not merely run.
	ENQUEUE_RENDER_COMMAND(Hold)([Payload = std::move(Payload)](FRHICommandListImmediate&) { (void)Payload; });
	FlushRenderingCommands();

	EXPECT_TRUE(Watch.expired());
}

// How many commands wait at once depends on how the two threads are scheduled, so a host's warm-up
// on an idle machine can leave the queue shorter than a busy machine's frames fill: the queue holds
// a few frames' commands from the start.
TEST(RenderingThreadQueueTest, CommandsWaitingForABusyRenderingThreadMakeNoHeapCalls)
{
	if (!FHeapCallCounter::bCounts)
	{
		GTEST_SKIP() << "the address sanitizer owns the heap";
	}
	// In a process of its own: in this one the tests before may have grown the queue already.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// The child answers by its exit code: 0 if no heap call was counted and all 32 commands ran,
	// else 1.
	EXPECT_EXIT(
		{
			StartRenderingThread();
			std::atomic<bool> bRelease = false;
			ENQUEUE_RENDER_COMMAND(Hold)([&bRelease](FRHICommandListImmediate&)
			{
				// Spinning here blocks the queue, so the commands enqueued below must all wait at
				// once.
				while (!bRelease)
				{
					std::this_thread::yield();
				}
			});
			std::atomic<int32> Ran = 0;
			constexpr int32 Queued = 32;
			FHeapCallCounter::Start(true);
			for (int32 Index = 0; Index < Queued; ++Index)
			{
				// Hold is queued before the count starts and released after it stops, so the
				// counted span covers these 32 enqueues and none of their runs.
				ENQUEUE_RENDER_COMMAND(Count)([&Ran](FRHICommandListImmediate&) { ++Ran; });
			}
			const int32 Calls = FHeapCallCounter::Stop();
			bRelease = true;
			FlushRenderingCommands();
			StopRenderingThread();
			std::fprintf(stderr, "%d commands ran, %d heap calls while they were queued\n%s", Ran.load(), Calls,
				FHeapCallCounter::Sites().c_str());
			std::_Exit(Calls == 0 && Ran == Queued ? 0 : 1);
		},
		::testing::ExitedWithCode(0), "");
}

TEST(RenderingThreadStoppedTest, CommandsRunInlineOnTheCallerWhileNoRenderingThreadRuns)
{
	ASSERT_FALSE(IsRenderingThreadRunning());
	uint32 RanOn = 0;
	ENQUEUE_RENDER_COMMAND(Inline)([&RanOn](FRHICommandListImmediate&) { RanOn = FPlatformTLS::GetCurrentThreadId(); });

	// Read without a flush, since the command ran before the enqueue returned.
	EXPECT_EQ(RanOn, FPlatformTLS::GetCurrentThreadId());
	EXPECT_TRUE(IsInRenderingThread());
	EXPECT_FALSE(IsInActualRenderingThread());
	// With no thread to wait for, both calls must simply return.
	FlushRenderingCommands();
	StopRenderingThread();
}

TEST(RenderingThreadDeathTest, FlushOnTheRenderingThreadIsFatal)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// Enqueuing does not wait, so the outer flush keeps the child alive until SelfFlush has run on
	// the rendering thread.
	EXPECT_DEATH(
		{
			StartRenderingThread();
			ENQUEUE_RENDER_COMMAND(SelfFlush)([](FRHICommandListImmediate&) { FlushRenderingCommands(); });
			FlushRenderingCommands();
		},
		"FlushRenderingCommands called on the rendering thread");
}

TEST(RenderingThreadDeathTest, StartingTwiceIsFatal)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_DEATH(
		{
			StartRenderingThread();
			StartRenderingThread();
		},
		"the rendering thread already runs");
}
