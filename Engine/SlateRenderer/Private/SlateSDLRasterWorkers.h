// FSlateSDLRasterWorkers: the threads that rasterise the tiles of one frame side by side.
//
// Run(Threads, Count, Task) calls Task(0) .. Task(Count - 1), each once, on the calling thread and
// up to Threads - 1 worker threads, and returns when every call has returned. Tasks are taken in
// order by whichever thread is free, the calling thread included, so a worker that gets no core
// delays nothing: the others take its share. Run(Threads, CountA, TaskA, Between, CountB, TaskB)
// runs two such phases in one wake-up of the workers: every TaskA has returned before Between runs
// (once, on the thread that finished the last TaskA), and Between has returned before any TaskB
// starts; a thread that runs out of TaskA waits for Between, which is short by design.
//
// Workers are started the first time a count needs them and sleep between frames, so a warm frame
// starts no thread and allocates nothing. They sleep on one word, so that a run wakes them all
// with one call (the kernel wakes them in a batch; one call each costs as much as a wake-up).
// A wake-up takes some tens of microseconds (more on a virtual machine), a tenth of a drawing
// thread's share of a frame at high frame rates: so when runs come that close together, the first
// worker (the lead) stays awake between them for about as long as the last gap was, takes tasks
// the moment a run starts and wakes the others itself, sparing the calling thread the call. Runs
// far apart (a paced frame rate) leave every worker asleep.
// One Run at a time: the renderer calls it from the thread that draws.
#pragma once

#include "CoreTypes.h"

#include <atomic>
#include <thread>
#include <vector>

class FSlateSDLRasterWorkers
{
public:
	FSlateSDLRasterWorkers() = default;
	~FSlateSDLRasterWorkers();

	FSlateSDLRasterWorkers(const FSlateSDLRasterWorkers&) = delete;
	FSlateSDLRasterWorkers& operator=(const FSlateSDLRasterWorkers&) = delete;

	template<typename TTask>
	void Run(int32 NumThreads, int32 NumTasks, TTask& Task)
	{
		FPhase Phase{NumTasks, &Task, &CallTask<TTask>};
		RunPhases(NumThreads, Phase, nullptr, nullptr, FPhase());
	}

	template<typename TFirst, typename TBetween, typename TSecond>
	void Run(int32 NumThreads, int32 NumFirst, TFirst& First, TBetween& Between, int32 NumSecond, TSecond& Second)
	{
		RunPhases(NumThreads, FPhase{NumFirst, &First, &CallTask<TFirst>}, &Between,
			[](void* Context) { (*static_cast<TBetween*>(Context))(); }, FPhase{NumSecond, &Second, &CallTask<TSecond>});
	}

private:
	using FTaskFunction = void (*)(void* Context, int32 Index);
	using FBetweenFunction = void (*)(void* Context);

	template<typename TTask>
	static void CallTask(void* Context, int32 Index) { (*static_cast<TTask*>(Context))(Index); }

	struct FPhase
	{
		int32 NumTasks = 0;
		void* Context = nullptr;
		FTaskFunction Function = nullptr;
	};

	void RunPhases(int32 NumThreads, const FPhase& InFirst, void* InBetweenContext, FBetweenFunction InBetween,
		const FPhase& InSecond);
	void WorkerLoop(int32 WorkerIndex, uint32 SeenRun);
	// The lead's wait for the run after SeenRun: awake for up to SpinSeconds, then asleep.
	void LeadAwaitRun(uint32 SeenRun, double SpinSeconds);
	// Runs tasks until none is left.
	void TakeTasks();

	std::vector<std::thread> Threads;

	// The current run, written by the calling thread only while no worker takes part in a run.
	FPhase First;
	FPhase Second;
	void* BetweenContext = nullptr;
	FBetweenFunction Between = nullptr;
	// The current run's number and the workers taking part in it, [0, count), in one word
	// (number << 8 | count) that the workers sleep on: a worker that wakes late reads the two
	// together. A run starts only once every worker of the last one has reported, so a worker never
	// misses a run it is part of; one that is not part of it sleeps again.
	static constexpr uint32 MaxWorkers = 255;
	alignas(64) std::atomic<uint32> RunWord{0};

	// Tasks are numbered across both phases: [0, First.NumTasks) then Second's.
	alignas(64) std::atomic<int32> NextTask{0};
	alignas(64) std::atomic<int32> FirstDone{0};
	// Set once Between has returned; threads holding a task of the second phase wait for it.
	std::atomic<uint32> SecondOpen{0};
	// Active workers that have not finished the run yet; the calling thread waits for 0.
	alignas(64) std::atomic<int32> PendingWorkers{0};
	// Whether the lead is awake waiting for the next run. Whoever clears it first decides: the
	// calling thread (the lead then wakes the others) or the lead (it sleeps; the calling thread
	// wakes everyone).
	alignas(64) std::atomic<bool> bLeadAwake{false};
	// Of the current run: whether the lead wakes the other workers, and how long it stays awake
	// after it.
	bool bLeadWakesOthers = false;
	double LeadSpinSeconds = 0.0;
	// When the calling thread's last run ended (0: none yet).
	double LastRunEndSeconds = 0.0;
	std::atomic<bool> bStopping{false};
};
