#include "SlateSDLRasterWorkers.h"

#include "Math/UnrealMathUtility.h"

FSlateSDLRasterWorkers::~FSlateSDLRasterWorkers()
{
	{
		std::lock_guard Lock(Mutex);
		bStopping = true;
	}
	WorkReady.notify_all();
	for (std::thread& Thread : Threads)
	{
		Thread.join();
	}
}

void FSlateSDLRasterWorkers::RunErased(int32 NumThreads, int32 NumTasks, void* Context, FTaskFunction Function)
{
	if (NumTasks <= 0)
	{
		return;
	}
	// More threads than tasks would only wake threads that find nothing to do.
	const int32 NumWorkers = FMath::Clamp(NumThreads, 1, NumTasks) - 1;
	if (NumWorkers == 0)
	{
		for (int32 Index = 0; Index < NumTasks; ++Index)
		{
			Function(Context, Index);
		}
		return;
	}
	while (int32(Threads.size()) < NumWorkers)
	{
		const int32 WorkerIndex = int32(Threads.size());
		// Only this thread writes Generation: the new worker takes part from the coming one on.
		Threads.emplace_back([this, WorkerIndex, StartGeneration = Generation] { WorkerLoop(WorkerIndex, StartGeneration); });
	}
	{
		std::lock_guard Lock(Mutex);
		TaskCount = NumTasks;
		NextTask.store(0, std::memory_order_relaxed);
		ActiveWorkers = NumWorkers;
		PendingWorkers = NumWorkers;
		TaskContext = Context;
		TaskFunction = Function;
		++Generation;
	}
	WorkReady.notify_all();
	TakeTasks(Context, Function, NumTasks);
	// A worker still waking up finds no task left and reports at once.
	std::unique_lock Lock(Mutex);
	WorkDone.wait(Lock, [this] { return PendingWorkers == 0; });
}

void FSlateSDLRasterWorkers::TakeTasks(void* Context, FTaskFunction Function, int32 NumTasks)
{
	for (int32 Index = NextTask.fetch_add(1, std::memory_order_relaxed); Index < NumTasks;
		 Index = NextTask.fetch_add(1, std::memory_order_relaxed))
	{
		Function(Context, Index);
	}
}

void FSlateSDLRasterWorkers::WorkerLoop(int32 WorkerIndex, uint64 StartGeneration)
{
	uint64 SeenGeneration = StartGeneration;
	for (;;)
	{
		void* Context = nullptr;
		FTaskFunction Function = nullptr;
		int32 NumTasks = 0;
		{
			std::unique_lock Lock(Mutex);
			WorkReady.wait(Lock, [&] { return bStopping || (Generation != SeenGeneration && WorkerIndex < ActiveWorkers); });
			if (bStopping)
			{
				return;
			}
			SeenGeneration = Generation;
			Context = TaskContext;
			Function = TaskFunction;
			NumTasks = TaskCount;
		}
		TakeTasks(Context, Function, NumTasks);
		bool bLast = false;
		{
			std::lock_guard Lock(Mutex);
			bLast = --PendingWorkers == 0;
		}
		if (bLast)
		{
			WorkDone.notify_one();
		}
	}
}
