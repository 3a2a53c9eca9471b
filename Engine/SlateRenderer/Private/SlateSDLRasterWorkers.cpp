/*
 * Shares each run with a pool of waiting threads through one mutex-guarded record of context,
 * function, count and generation. The caller publishes the record, wakes the workers, runs task 0
 * itself and then waits for the pending count to reach zero, so the task object need only outlive
 * the call.
 */
#include "SlateSDLRasterWorkers.h"

FSlateSDLRasterWorkers::~FSlateSDLRasterWorkers()
{
	{
		std::lock_guard Lock(Mutex);
		// Set under the mutex, so a worker cannot miss it between testing its condition and going
		// to sleep.
		bStopping = true;
	}
	WorkReady.notify_all();
	for (std::thread& Thread : Threads)
	{
		Thread.join();
	}
}

void FSlateSDLRasterWorkers::RunErased(int32 Count, void* Context, FTaskFunction Function)
{
	if (Count <= 0)
	{
		return;
	}
	// Worker k runs task k + 1; the calling thread runs task 0.
	while (int32(Threads.size()) < Count - 1)
	{
		const int32 WorkerIndex = int32(Threads.size());
		// Only this thread writes Generation: the new worker takes part from the coming one on.
		Threads.emplace_back([this, WorkerIndex, StartGeneration = Generation] { WorkerLoop(WorkerIndex, StartGeneration); });
	}
	{
		std::lock_guard Lock(Mutex);
		TaskCount = Count;
		Pending = Count - 1;
		TaskContext = Context;
		TaskFunction = Function;
		++Generation;
	}
	if (Count > 1)
	{
		WorkReady.notify_all();
	}
	Function(Context, 0);
	std::unique_lock Lock(Mutex);
	WorkDone.wait(Lock, [this] { return Pending == 0; });
}

void FSlateSDLRasterWorkers::WorkerLoop(int32 WorkerIndex, uint64 StartGeneration)
{
	uint64 SeenGeneration = StartGeneration;
	const int32 TaskIndex = WorkerIndex + 1;
	for (;;)
	{
		void* Context = nullptr;
		FTaskFunction Function = nullptr;
		{
			std::unique_lock Lock(Mutex);
			// Workers beyond the count sleep on: with three workers and a count of 2, only worker
			// 0 runs, as task 1.
			WorkReady.wait(Lock, [&] { return bStopping || (Generation != SeenGeneration && TaskIndex < TaskCount); });
			if (bStopping)
			{
				return;
			}
			SeenGeneration = Generation;
			Context = TaskContext;
			Function = TaskFunction;
		}
		Function(Context, TaskIndex);
		bool bLast = false;
		{
			std::lock_guard Lock(Mutex);
			bLast = --Pending == 0;
		}
		if (bLast)
		{
			WorkDone.notify_one();
		}
	}
}
