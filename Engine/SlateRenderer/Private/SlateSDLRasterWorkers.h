// FSlateSDLRasterWorkers: the threads that rasterise the tiles of one frame side by side.
//
// Run(Threads, Count, Task) calls Task(0) .. Task(Count - 1), each once, on the calling thread and
// up to Threads - 1 worker threads, and returns when every call has returned. Tasks are taken in
// order by whichever thread is free, the calling thread included, so a worker that gets no core
// delays nothing: the others take its share. Workers are started the first time a count needs them
// and wait between frames, so a warm frame starts no thread and allocates nothing. One Run at a
// time: the renderer calls it from the thread that draws.
#pragma once

#include "CoreTypes.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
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
		RunErased(NumThreads, NumTasks, &Task, [](void* Context, int32 Index) { (*static_cast<TTask*>(Context))(Index); });
	}

private:
	using FTaskFunction = void (*)(void* Context, int32 Index);

	void RunErased(int32 NumThreads, int32 NumTasks, void* Context, FTaskFunction Function);
	void WorkerLoop(int32 WorkerIndex, uint64 StartGeneration);
	// Runs tasks until none is left.
	void TakeTasks(void* Context, FTaskFunction Function, int32 NumTasks);

	std::vector<std::thread> Threads;
	std::mutex Mutex;
	std::condition_variable WorkReady;
	std::condition_variable WorkDone;
	// Each Run is a new generation; a worker takes part once in each generation it is asked to.
	uint64 Generation = 0;
	// Workers [0, ActiveWorkers) take part in the current generation.
	int32 ActiveWorkers = 0;
	// Workers of the current generation that have not finished yet.
	int32 PendingWorkers = 0;
	int32 TaskCount = 0;
	std::atomic<int32> NextTask{0};
	void* TaskContext = nullptr;
	FTaskFunction TaskFunction = nullptr;
	bool bStopping = false;
};
