#include "SlateSDLRasterWorkers.h"

#include "HAL/PlatformTime.h"
#include "Math/UnrealMathUtility.h"

#include <SDL2/SDL.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace
{
	// How long a thread that has to wait spins before it yields or sleeps: a pause is some tens of
	// nanoseconds, so a few microseconds, the time a binning task takes and much less than a
	// wake-up (some tens of microseconds on a virtual machine).
	constexpr int32 SpinsBeforeYielding = 256;
	// The calling thread waits for the workers' last tasks, which end about when its own do: it
	// spins for up to this long rather than pay a wake-up (as long as the wait, often) at the end
	// of every frame. Longer waits are a worker that lost its core.
	constexpr double SpinSecondsBeforeSleeping = 300e-6;
	// The lead stays awake after a run for up to twice the last gap between runs, when that was at
	// most this long: long enough for the frames of a benchmark or an unpaced run, and nothing for a
	// frame rate that leaves milliseconds between frames.
	constexpr double MostLeadSpinSeconds = 250e-6;

	void CpuRelax()
	{
#if defined(__x86_64__) || defined(__i386__)
		_mm_pause();
#else
		std::this_thread::yield();
#endif
	}
}

FSlateSDLRasterWorkers::~FSlateSDLRasterWorkers()
{
	bStopping.store(true, std::memory_order_release);
	// A new run number wakes every worker, whatever its count.
	RunWord.fetch_add(1u << 8, std::memory_order_release);
	RunWord.notify_all();
	for (std::thread& Thread : Threads)
	{
		Thread.join();
	}
}

void FSlateSDLRasterWorkers::RunPhases(int32 NumThreads, const FPhase& InFirst, void* InBetweenContext,
	FBetweenFunction InBetween, const FPhase& InSecond)
{
	const int32 NumFirst = FMath::Max(InFirst.NumTasks, 0);
	const int32 NumSecond = FMath::Max(InSecond.NumTasks, 0);
	// More threads than tasks of either phase would only wake threads that find nothing to do.
	const int32 NumWorkers = FMath::Min(FMath::Clamp(NumThreads, 1, FMath::Max(FMath::Max(NumFirst, NumSecond), 1)) - 1, int32(MaxWorkers));
	if (NumWorkers == 0)
	{
		for (int32 Index = 0; Index < NumFirst; ++Index)
		{
			InFirst.Function(InFirst.Context, Index);
		}
		if (InBetween)
		{
			InBetween(InBetweenContext);
		}
		for (int32 Index = 0; Index < NumSecond; ++Index)
		{
			InSecond.Function(InSecond.Context, Index);
		}
		return;
	}
	while (int32(Threads.size()) < NumWorkers)
	{
		const int32 WorkerIndex = int32(Threads.size());
		// Only this thread writes the run word: the new worker takes part from the coming run on.
		Threads.emplace_back([this, WorkerIndex, StartRun = RunWord.load(std::memory_order_relaxed) >> 8]
			{ WorkerLoop(WorkerIndex, StartRun); });
	}

	// No worker takes part in a run now: the last run's workers have all reported.
	First = InFirst;
	First.NumTasks = NumFirst;
	Second = InSecond;
	Second.NumTasks = NumSecond;
	BetweenContext = InBetweenContext;
	Between = InBetween;
	NextTask.store(0, std::memory_order_relaxed);
	FirstDone.store(0, std::memory_order_relaxed);
	SecondOpen.store(0, std::memory_order_relaxed);
	if (NumFirst == 0)
	{
		if (Between)
		{
			Between(BetweenContext);
		}
		SecondOpen.store(1, std::memory_order_relaxed);
	}
	PendingWorkers.store(NumWorkers, std::memory_order_relaxed);
	const double StartSeconds = FPlatformTime::Seconds();
	const double Gap = StartSeconds - LastRunEndSeconds;
	LeadSpinSeconds = LastRunEndSeconds > 0.0 && Gap <= MostLeadSpinSeconds ? 2.0 * Gap : 0.0;
	// Claimed awake, the lead cannot fall asleep before it sees this run.
	bLeadWakesOthers = bLeadAwake.exchange(false, std::memory_order_acq_rel);

	const uint32 RunNumber = (RunWord.load(std::memory_order_relaxed) >> 8) + 1;
	RunWord.store((RunNumber << 8) | uint32(NumWorkers), std::memory_order_release);
	if (!bLeadWakesOthers)
	{
		RunWord.notify_all();
	}
	TakeTasks();
	double SpinUntil = 0.0;
	for (int32 Spins = 0, Pending = PendingWorkers.load(std::memory_order_acquire); Pending != 0;
		 ++Spins, Pending = PendingWorkers.load(std::memory_order_acquire))
	{
		if (Spins % SpinsBeforeYielding != 0)
		{
			CpuRelax();
			continue;
		}
		const double Now = FPlatformTime::Seconds();
		SpinUntil = Spins == 0 ? Now + SpinSecondsBeforeSleeping : SpinUntil;
		if (Now > SpinUntil)
		{
			PendingWorkers.wait(Pending, std::memory_order_acquire);
		}
	}
	LastRunEndSeconds = FPlatformTime::Seconds();
}

void FSlateSDLRasterWorkers::TakeTasks()
{
	const int32 NumFirst = First.NumTasks;
	const int32 NumTasks = NumFirst + Second.NumTasks;
	for (int32 Index = NextTask.fetch_add(1, std::memory_order_relaxed); Index < NumTasks;
		 Index = NextTask.fetch_add(1, std::memory_order_relaxed))
	{
		if (Index < NumFirst)
		{
			First.Function(First.Context, Index);
			// The last of the first phase's tasks sees every other's results (the counter's
			// read-modify-writes form one release sequence) and opens the second phase.
			if (FirstDone.fetch_add(1, std::memory_order_acq_rel) + 1 == NumFirst)
			{
				if (Between)
				{
					Between(BetweenContext);
				}
				SecondOpen.store(1, std::memory_order_release);
			}
			continue;
		}
		for (int32 Spins = 0; SecondOpen.load(std::memory_order_acquire) == 0; ++Spins)
		{
			// The thread finishing the first phase may have lost its core: give it back.
			if (Spins < SpinsBeforeYielding)
			{
				CpuRelax();
			}
			else
			{
				std::this_thread::yield();
			}
		}
		Second.Function(Second.Context, Index - NumFirst);
	}
}

void FSlateSDLRasterWorkers::WorkerLoop(int32 WorkerIndex, uint32 SeenRun)
{
	double SpinSeconds = 0.0;
	for (;;)
	{
		if (WorkerIndex == 0 && SpinSeconds > 0.0)
		{
			LeadAwaitRun(SeenRun, SpinSeconds);
		}
		uint32 Word = RunWord.load(std::memory_order_acquire);
		while ((Word >> 8) == SeenRun)
		{
			RunWord.wait(Word, std::memory_order_acquire);
			Word = RunWord.load(std::memory_order_acquire);
		}
		SeenRun = Word >> 8;
		if (bStopping.load(std::memory_order_acquire))
		{
			// SDL keeps per-thread data (the text of its last error: it sets one, for instance, for
			// a triangle that falls just outside a band's clip) that only its own threads free.
			SDL_TLSCleanup();
			return;
		}
		if (uint32(WorkerIndex) >= (Word & MaxWorkers))
		{
			continue;
		}
		if (WorkerIndex == 0 && bLeadWakesOthers && (Word & MaxWorkers) > 1)
		{
			RunWord.notify_all();
		}
		TakeTasks();
		SpinSeconds = WorkerIndex == 0 ? LeadSpinSeconds : 0.0;
		if (SpinSeconds > 0.0)
		{
			// Before reporting: the next run's calling thread must find the lead awake.
			bLeadAwake.store(true, std::memory_order_release);
		}
		if (PendingWorkers.fetch_sub(1, std::memory_order_acq_rel) == 1)
		{
			PendingWorkers.notify_one();
		}
	}
}

void FSlateSDLRasterWorkers::LeadAwaitRun(uint32 SeenRun, double SpinSeconds)
{
	const double Until = FPlatformTime::Seconds() + SpinSeconds;
	for (int32 Spins = 1; (RunWord.load(std::memory_order_acquire) >> 8) == SeenRun; ++Spins)
	{
		CpuRelax();
		if (Spins % SpinsBeforeYielding == 0 && FPlatformTime::Seconds() > Until
			&& bLeadAwake.exchange(false, std::memory_order_acq_rel))
		{
			// Given up before a run claimed it: the next run wakes it with the others.
			return;
		}
	}
}
