// FSlateSDLRasterWorkers: the threads that rasterise the bands of one frame side by side.
//
// Run(Count, Task) calls Task(0) on the calling thread and Task(1) .. Task(Count - 1) on worker
// threads, and returns when every call has returned. Workers are started the first time a count
// needs them and wait between frames, so a warm frame starts no thread and allocates nothing.
// One Run at a time: the renderer calls it from the thread that draws.
#pragma once

#include "CoreTypes.h"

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
	void Run(int32 Count, TTask& Task)
	{
		RunErased(Count, &Task, [](void* Context, int32 Index) { (*static_cast<TTask*>(Context))(Index); });
	}

private:
	using FTaskFunction = void (*)(void* Context, int32 Index);

	void RunErased(int32 Count, void* Context, FTaskFunction Function);
	void WorkerLoop(int32 WorkerIndex, uint64 StartGeneration);

	std::vector<std::thread> Threads;
	std::mutex Mutex;
	std::condition_variable WorkReady;
	std::condition_variable WorkDone;
	// Each Run is a new generation; a worker runs its task once per generation it sees.
	uint64 Generation = 0;
	int32 TaskCount = 0;
	int32 Pending = 0;
	void* TaskContext = nullptr;
	FTaskFunction TaskFunction = nullptr;
	bool bStopping = false;
};
