// The rendering thread: a second thread that runs render commands in the order the game thread
// enqueued them.
//
//   ENQUEUE_RENDER_COMMAND(UpdateMyTexture)([Resource, Data](FRHICommandListImmediate& RHICmdList)
//   {
//       Resource->Upload(Data);
//   });
//   FlushRenderingCommands(); // waits until every command enqueued so far has run
//
// The host starts the thread after the engine started and stops it before shutdown. While it is not
// running, commands run at once on the calling thread, so tools and tests without a rendering thread
// still see every command's effect.
#pragma once

#include "CoreTypes.h"
#include "RHICommandList.h"
#include "Templates/Function.h"

#include <utility>

// Whether the rendering thread runs.
ENGINE_API bool IsRenderingThreadRunning();

// The kernel id of the rendering thread, or 0 while it does not run.
ENGINE_API uint32 GetRenderingThreadId();

// True on the rendering thread, and on the game thread while no rendering thread runs (render
// commands then run inline there).
ENGINE_API bool IsInRenderingThread();

// True only on the running rendering thread itself.
ENGINE_API bool IsInActualRenderingThread();

// Starts the rendering thread; called by the host on the game thread. Starting twice is an error.
ENGINE_API void StartRenderingThread();

// Runs every queued command, then ends and joins the rendering thread. Does nothing if not running.
ENGINE_API void StopRenderingThread();

// Waits on the game thread until every command enqueued before the call has run.
ENGINE_API void FlushRenderingCommands();

// A point in the stream of render commands: BeginFence marks every command enqueued so far, Wait
// blocks the game thread until they have all run. Cheaper than a flush when later commands (the
// next frame's drawing, say) need not be waited for. A fence never begun is complete.
class ENGINE_API FRenderCommandFence
{
public:
	void BeginFence();
	bool IsFenceComplete() const;
	void Wait() const;

private:
	uint64 FenceValue = 0;
};

// Queues a command for the rendering thread, or runs it at once when called on the rendering thread
// or while no rendering thread runs. The name shows up in diagnostics.
ENGINE_API void EnqueueRenderCommand(const TCHAR* CommandName, TUniqueFunction<void(FRHICommandListImmediate&)>&& Command);

// What ENQUEUE_RENDER_COMMAND(Name) expands to: an object that takes the lambda.
class FRenderCommandEnqueuer
{
public:
	explicit FRenderCommandEnqueuer(const TCHAR* InCommandName) : CommandName(InCommandName) {}

	template <typename LambdaType>
	void operator()(LambdaType&& Lambda) const
	{
		EnqueueRenderCommand(CommandName, TUniqueFunction<void(FRHICommandListImmediate&)>(std::forward<LambdaType>(Lambda)));
	}

private:
	const TCHAR* CommandName;
};

#define ENQUEUE_RENDER_COMMAND(Type) ::FRenderCommandEnqueuer(TEXT(#Type))
