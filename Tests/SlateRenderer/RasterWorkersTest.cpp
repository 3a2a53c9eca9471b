// The rasterising threads run each task once, and in two phases: every task of the first has
// returned before the step between them runs, and that step before any task of the second starts,
// whatever the thread count, with runs coming close together (the lead worker stays awake between
// them) or far apart, and with counts changing from one run to the next.
#include "SlateSDLRasterWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{
	struct FRunRecord
	{
		std::vector<std::atomic<int32>> FirstCalls;
		std::vector<std::atomic<int32>> SecondCalls;
		std::atomic<int32> FirstDone{0};
		std::atomic<int32> BetweenCalls{0};
		std::atomic<int32> FirstDoneAtBetween{-1};
		std::atomic<int32> SecondBeforeBetween{0};

		FRunRecord(int32 NumFirst, int32 NumSecond) : FirstCalls(NumFirst), SecondCalls(NumSecond) {}
	};

	void RunTwoPhases(FSlateSDLRasterWorkers& Workers, int32 Threads, int32 NumFirst, int32 NumSecond)
	{
		FRunRecord Record(NumFirst, NumSecond);
		auto First = [&Record, NumFirst](int32 Index)
		{
			// The last task of the first phase is slow: a second phase that did not wait for it
			// would start meanwhile.
			if (Index == NumFirst - 1)
			{
				std::this_thread::sleep_for(std::chrono::milliseconds(2));
			}
			++Record.FirstCalls[Index];
			++Record.FirstDone;
		};
		auto Between = [&Record]()
		{
			++Record.BetweenCalls;
			Record.FirstDoneAtBetween = Record.FirstDone.load();
		};
		auto Second = [&Record](int32 Index)
		{
			if (Record.BetweenCalls.load() == 0)
			{
				++Record.SecondBeforeBetween;
			}
			++Record.SecondCalls[Index];
		};
		Workers.Run(Threads, NumFirst, First, Between, NumSecond, Second);

		const std::string Case = std::to_string(Threads) + " threads, " + std::to_string(NumFirst) + " + "
			+ std::to_string(NumSecond) + " tasks";
		EXPECT_EQ(Record.BetweenCalls.load(), 1) << Case;
		EXPECT_EQ(Record.FirstDoneAtBetween.load(), NumFirst) << Case;
		EXPECT_EQ(Record.SecondBeforeBetween.load(), 0) << Case;
		for (int32 Index = 0; Index < NumFirst; ++Index)
		{
			EXPECT_EQ(Record.FirstCalls[Index].load(), 1) << Case << ", first-phase task " << Index;
		}
		for (int32 Index = 0; Index < NumSecond; ++Index)
		{
			EXPECT_EQ(Record.SecondCalls[Index].load(), 1) << Case << ", second-phase task " << Index;
		}
	}
}

TEST(RasterWorkersTest, TwoPhasesRunEveryTaskOnceWithTheStepBetweenThem)
{
	struct FCase
	{
		int32 Threads;
		int32 NumFirst;
		int32 NumSecond;
	};
	// One thread, fewer tasks than threads, no first phase, and many of both; counts change from
	// one run to the next, so workers sit some runs out.
	const FCase Cases[] = {{1, 3, 4}, {2, 8, 4}, {8, 3, 16}, {8, 0, 16}, {3, 40, 1}, {8, 16, 40}, {2, 1, 1}};
	FSlateSDLRasterWorkers Workers;
	for (int32 Round = 0; Round < 3; ++Round)
	{
		for (const FCase& Case : Cases)
		{
			RunTwoPhases(Workers, Case.Threads, Case.NumFirst, Case.NumSecond);
		}
	}
}

TEST(RasterWorkersTest, RunsCloseTogetherAndFarApartEachRunEveryTask)
{
	FSlateSDLRasterWorkers Workers;
	std::vector<std::atomic<int32>> Calls(24);
	auto Task = [&Calls](int32 Index) { ++Calls[Index]; };
	for (int32 Run = 0; Run < 200; ++Run)
	{
		// Mostly back to back, as a benchmark's frames; now and then a pause long enough for the
		// lead worker to fall asleep.
		if (Run % 50 == 49)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(2));
		}
		Workers.Run(Run % 3 == 0 ? 2 : 8, 24, Task);
	}
	for (int32 Index = 0; Index < 24; ++Index)
	{
		EXPECT_EQ(Calls[Index].load(), 200) << "task " << Index;
	}
}
