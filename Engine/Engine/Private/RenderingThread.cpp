#include "RenderingThread.h"

#include "CoreGlobals.h"
#include "HAL/PlatformTLS.h"
#include "Logging/LogMacros.h"
#include "Misc/AssertionMacros.h"
#include "Templates/UnrealTemplate.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

DEFINE_LOG_CATEGORY_STATIC(LogRenderingThread, Log, All);

FRHICommandListImmediate& FRHICommandListImmediate::Get()
{
	static FRHICommandListImmediate Immediate;
	return Immediate;
}

namespace
{
	struct FQueuedRenderCommand
	{
		const TCHAR* Name = nullptr;
		TUniqueFunction<void(FRHICommandListImmediate&)> Command;
	};

	// Commands the queue holds before its arrays grow. A frame queues a few commands and the game
	// thread runs at most a frame or two ahead of the rendering thread, but how many wait at once
	// depends on how the two threads are scheduled: a warm-up on an idle machine can leave an array
	// smaller than a busy machine's frames need, which would then grow in a warm frame.
	constexpr size_t QueueCapacity = 64;

	// The queue between the game thread and the rendering thread. Commands are counted as they are
	// queued and as they finish, so a flush only waits for the count it saw; both command arrays keep
	// their capacity, so a warm queue allocates nothing of its own.
	class FRenderingThreadState
	{
	public:
		FRenderingThreadState()
		{
			Pending.reserve(QueueCapacity);
			Working.reserve(QueueCapacity);
		}

		~FRenderingThreadState()
		{
			// A program that never stopped the thread still ends cleanly.
			Stop();
		}

		void Start()
		{
			std::unique_lock Lock(Mutex);
			checkf(!Thread.joinable(), TEXT("StartRenderingThread: the rendering thread already runs (thread %u)"), ThreadId.load());
			// Left set by an earlier Stop; without the reset a restarted worker would leave its
			// loop as soon as the queue was empty.
			bStopRequested = false;
			std::atomic<bool> bStarted = false;
			Thread = std::thread([this, &bStarted]
			{
				// Published by the worker itself before it reports its start, so thread checks
				// already hold for the first command.
				ThreadId = FPlatformTLS::GetCurrentThreadId();
				{
					std::lock_guard StartLock(Mutex);
					bStarted = true;
				}
				Changed.notify_all();
				Run();
			});
			// Waiting releases Mutex, which the worker needs in order to report its start. It also
			// keeps the local bStarted alive while the worker's lambda refers to it.
			Changed.wait(Lock, [&bStarted] { return bStarted.load(); });
			bRunning = true;
			UE_LOG(LogRenderingThread, Log, TEXT("Rendering thread started (thread %u)"), ThreadId.load());
		}

		void Stop()
		{
			{
				std::lock_guard Lock(Mutex);
				if (!Thread.joinable())
				{
					return;
				}
				bStopRequested = true;
			}
			Changed.notify_all();
			// Joined without holding Mutex, because the worker needs it to drain the queue and
			// finish. Commands queued before the stop request still run.
			Thread.join();
			bRunning = false;
			ThreadId = 0;
			UE_LOG(LogRenderingThread, Log, TEXT("Rendering thread stopped"));
		}

		void Enqueue(const TCHAR* Name, TUniqueFunction<void(FRHICommandListImmediate&)>&& Command)
		{
			{
				std::lock_guard Lock(Mutex);
				// Refusing work once a stop is requested means no command can land in the queue
				// after the worker has left.
				if (bRunning && !bStopRequested)
				{
					Pending.push_back(FQueuedRenderCommand{Name, MoveTemp(Command)});
					++EnqueuedCount;
					Changed.notify_all();
					return;
				}
			}
			// No thread to hand it to: the command's effect must still happen, in order.
			Command(FRHICommandListImmediate::Get());
		}

		void Flush()
		{
			checkf(!IsInActualRenderingThread(), TEXT("FlushRenderingCommands called on the rendering thread (thread %u) would wait for itself"),
				FPlatformTLS::GetCurrentThreadId());
			std::unique_lock Lock(Mutex);
			// With 5 commands queued and 3 completed, the wait ends once the completed count
			// reaches 5; a sixth arriving meanwhile does not raise the target. After a stop the
			// counts are equal, so this returns at once.
			const uint64 Target = EnqueuedCount;
			Changed.wait(Lock, [this, Target] { return CompletedCount >= Target; });
		}

		// Commands enqueued so far; a fence waits for this count to have run.
		uint64 GetEnqueuedCount()
		{
			std::lock_guard Lock(Mutex);
			return EnqueuedCount;
		}

		bool HasCompleted(uint64 Count)
		{
			std::lock_guard Lock(Mutex);
			return CompletedCount >= Count;
		}

		void WaitForCompleted(uint64 Count)
		{
			checkf(!IsInActualRenderingThread(), TEXT("A render command fence waited for on the rendering thread (thread %u) would wait for itself"),
				FPlatformTLS::GetCurrentThreadId());
			std::unique_lock Lock(Mutex);
			Changed.wait(Lock, [this, Count] { return CompletedCount >= Count; });
		}

		bool IsRunning() const { return bRunning; }
		uint32 GetThreadId() const { return ThreadId; }

	private:
		void Run()
		{
			std::unique_lock Lock(Mutex);
			for (;;)
			{
				Changed.wait(Lock, [this] { return !Pending.empty() || bStopRequested; });
				// Reached with an empty queue only when a stop was requested, so pending commands
				// are drained before the loop ends.
				if (Pending.empty())
				{
					break;
				}
				Working.swap(Pending);
				// Commands run unlocked so that other threads can keep queuing. Working needs no
				// lock, as only this thread touches it.
				Lock.unlock();
				for (FQueuedRenderCommand& Queued : Working)
				{
					Queued.Command(FRHICommandListImmediate::Get());
				}
				const uint64 Ran = Working.size();
				// Release what the commands captured before anyone learns that they ran.
				Working.clear();
				Lock.lock();
				// Counted per batch: if three commands were taken together, a fence on the first
				// completes only after the third has run.
				CompletedCount += Ran;
				Changed.notify_all();
			}
		}

		std::mutex Mutex;
		std::condition_variable Changed;
		std::vector<FQueuedRenderCommand> Pending;
		std::vector<FQueuedRenderCommand> Working;
		uint64 EnqueuedCount = 0;
		uint64 CompletedCount = 0;
		bool bStopRequested = false;
		std::atomic<bool> bRunning = false;
		std::atomic<uint32> ThreadId = 0;
		std::thread Thread;
	};

	FRenderingThreadState& GetState()
	{
		static FRenderingThreadState State;
		return State;
	}
}

bool IsRenderingThreadRunning()
{
	return GetState().IsRunning();
}

uint32 GetRenderingThreadId()
{
	return GetState().GetThreadId();
}

bool IsInActualRenderingThread()
{
	const uint32 RenderThreadId = GetState().GetThreadId();
	// An id of 0 means that no thread is running, so it must not be compared with the current
	// thread.
	return RenderThreadId != 0 && RenderThreadId == FPlatformTLS::GetCurrentThreadId();
}

bool IsInRenderingThread()
{
	// Without a rendering thread, the game thread takes over its role.
	return IsRenderingThreadRunning() ? IsInActualRenderingThread() : IsInGameThread();
}

void StartRenderingThread()
{
	GetState().Start();
}

void StopRenderingThread()
{
	GetState().Stop();
}

void FlushRenderingCommands()
{
	GetState().Flush();
}

void FRenderCommandFence::BeginFence()
{
	// Covers the commands queued so far; later ones do not delay this fence.
	FenceValue = GetState().GetEnqueuedCount();
}

bool FRenderCommandFence::IsFenceComplete() const
{
	return GetState().HasCompleted(FenceValue);
}

void FRenderCommandFence::Wait() const
{
	GetState().WaitForCompleted(FenceValue);
}

void EnqueueRenderCommand(const TCHAR* CommandName, TUniqueFunction<void(FRHICommandListImmediate&)>&& Command)
{
	checkf(static_cast<bool>(Command), TEXT("Render command %s has no function"), CommandName ? CommandName : TEXT("(unnamed)"));
	// A command issued from within another runs immediately, ahead of those still pending, and is
	// not counted. Queuing it would postpone it to a later batch.
	if (IsInActualRenderingThread())
	{
		Command(FRHICommandListImmediate::Get());
		return;
	}
	GetState().Enqueue(CommandName, MoveTemp(Command));
}
