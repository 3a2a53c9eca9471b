/*
 * Hands window frames to the rendering thread through two alternating slots, or draws them at once
 * on the calling thread. A frame starts with GetDrawBuffer, which frees the game thread's slot,
 * and ends with DrawWindows, which records each window's target and size, captures textures,
 * enqueues DrawFrameSlot, starts the slot's fence and switches slots. The fence is what lets the
 * game thread present, clear and repaint a slot. Both ways of drawing share the window targets,
 * made on first use, and the timing counters.
 */
#include "SlateSDLWindowFrames.h"

#include "CoreGlobals.h"
#include "HAL/PlatformTime.h"
#include "SlateSDLResourceTable.h"

#include "Widgets/SWindow.h"

namespace
{
	FIntPoint GetWindowTargetSize(const SWindow& Window)
	{
		const FVector2D Size = Window.GetSizeInScreen();
		// Each side is at least one pixel, so a target always has an area: 640.4 by 0 becomes 640
		// by 1.
		return FIntPoint(FMath::Max(FMath::RoundToInt(Size.X), 1), FMath::Max(FMath::RoundToInt(Size.Y), 1));
	}

	// The window's place on the screen, in whole pixels.
	FIntPoint GetWindowTargetPosition(const SWindow& Window)
	{
		const FVector2D Position = Window.GetPositionInScreen();
		return FIntPoint(FMath::RoundToInt(Position.X), FMath::RoundToInt(Position.Y));
	}

	uint64 NanosecondsSince(double StartSeconds)
	{
		return uint64((FPlatformTime::Seconds() - StartSeconds) * 1e9);
	}
}

FSlateSDLWindowFrames::FSlateSDLWindowFrames(FSlateSDLRenderer& InRenderer, FSlateSDLResourceTable& InResources)
	: Renderer(InRenderer)
	, Resources(InResources)
{
}

// Targets are keyed by the window's address, so ForgetWindow must run before another window can
// reuse it. The reference returned points into the map: copy the pointer before windows are added
// or removed.
const TSharedPtr<FSlateSDLRenderTarget>& FSlateSDLWindowFrames::FindOrCreateWindowTarget(const TSharedRef<SWindow>& Window)
{
	if (const TSharedPtr<FSlateSDLRenderTarget>* Found = WindowTargets.Find(&*Window))
	{
		return *Found;
	}
	TSharedRef<FSlateSDLRenderTarget> Target =
		Renderer.CreateRenderTarget(GetWindowTargetSize(*Window), Renderer.GetWindowTargetType(), Window->GetTitle().ToString(),
			GetWindowTargetPosition(*Window));
	return WindowTargets.Add(&*Window, TSharedPtr<FSlateSDLRenderTarget>(Target));
}

FSlateSDLRenderTarget* FSlateSDLWindowFrames::FindWindowTarget(const SWindow& Window) const
{
	const TSharedPtr<FSlateSDLRenderTarget>* Found = WindowTargets.Find(&Window);
	return Found ? Found->Get() : nullptr;
}

void FSlateSDLWindowFrames::ForgetWindow(const SWindow& Window)
{
	WindowTargets.Remove(&Window);
}

FSlateDrawBuffer& FSlateSDLWindowFrames::GetDrawBuffer()
{
	FFrameSlot& Slot = FrameSlots[GameThreadSlot];
	if (!Slot.Drawn.IsFenceComplete())
	{
		// The rendering thread is still drawing the frame before last from this buffer.
		const double Start = FPlatformTime::Seconds();
		Slot.Drawn.Wait();
		GameThreadWaitNanoseconds += NanosecondsSince(Start);
	}
	// Shown before the reset below, which drops the list of targets to present.
	PresentSlot(GameThreadSlot);
	Slot.Draws.Reset();
	return Slot.DrawBuffer;
}

void FSlateSDLWindowFrames::PresentSlot(int32 SlotIndex)
{
	FFrameSlot& Slot = FrameSlots[SlotIndex];
	// A slot with only offscreen targets leaves the flag false, so it returns here without waiting
	// for its fence.
	if (!Slot.bPresentPending)
	{
		return;
	}
	if (!Slot.Drawn.IsFenceComplete())
	{
		const double Start = FPlatformTime::Seconds();
		Slot.Drawn.Wait();
		GameThreadWaitNanoseconds += NanosecondsSince(Start);
	}
	Slot.bPresentPending = false;
	for (const FWindowDraw& Draw : Slot.Draws)
	{
		Draw.Target->Present();
	}
}

void FSlateSDLWindowFrames::PresentDrawnFrames()
{
	if (!IsInGameThread())
	{
		return;
	}
	// The older frame first.
	PresentSlot(GameThreadSlot);
	// After a hand-over from slot 1, GameThreadSlot is 0: slot 0 holds the earlier frame and slot
	// 1 the latest.
	PresentSlot(1 - GameThreadSlot);
}

void FSlateSDLWindowFrames::DrawWindows(FSlateDrawBuffer& InWindowDrawBuffer)
{
	FFrameSlot& Slot = FrameSlots[GameThreadSlot];
	if (&InWindowDrawBuffer != &Slot.DrawBuffer || !IsRenderingThreadRunning())
	{
		DrawWindowsNow(InWindowDrawBuffer);
		return;
	}

	// The frame in flight is shown before this one is handed over: a window is resized and drawn
	// into only while no frame of it is in flight.
	PresentSlot(1 - GameThreadSlot);
	// Nothing here waits for this slot's own fence; GetDrawBuffer has to have done so for this
	// frame.
	Slot.Draws.Reset();
	Slot.bPresentPending = false;
	for (FSlateWindowElementList* ElementList : InWindowDrawBuffer.GetWindowElementLists())
	{
		const TSharedPtr<SWindow> Window = ElementList ? ElementList->GetWindow() : TSharedPtr<SWindow>();
		if (Window.IsValid())
		{
			FWindowDraw& Draw = Slot.Draws[Slot.Draws.AddDefaulted()];
			Draw.Target = FindOrCreateWindowTarget(Window.ToSharedRef());
			Draw.Size = GetWindowTargetSize(*Window);
			Draw.ElementList = ElementList;
			if (Draw.Target->GetSDLWindow())
			{
				// SDL's window calls are the game thread's.
				Draw.Target->MoveTo(GetWindowTargetPosition(*Window));
				Draw.Target->Resize(Draw.Size);
				Slot.bPresentPending = true;
			}
		}
	}
	// Captured before the command is enqueued, so the frame draws with the render resources
	// current now.
	Resources.CaptureTextureResources();

	// Copied because GameThreadSlot switches below, possibly before the command runs: slot 0 is
	// drawn while the member already says 1.
	const int32 SlotIndex = GameThreadSlot;
	ENQUEUE_RENDER_COMMAND(SlateDrawWindows)([this, SlotIndex](FRHICommandListImmediate&) { DrawFrameSlot(SlotIndex); });
	// Begun after the draw command, so the fence completes only once that command has run.
	Slot.Drawn.BeginFence();
	GameThreadSlot = 1 - GameThreadSlot;
}

void FSlateSDLWindowFrames::DrawFrameSlot(int32 SlotIndex)
{
	const double Start = FPlatformTime::Seconds();
	// The windows are drawn side by side on the rasterising threads.
	TargetDraws.Reset();
	for (const FWindowDraw& Draw : FrameSlots[SlotIndex].Draws)
	{
		// Offscreen targets get their size only here, in frame order, as the previous frame may
		// still be drawing into them during DrawWindows.
		Draw.Target->Resize(Draw.Size);
		FSlateSDLRenderer::FTargetDraw& TargetDraw = TargetDraws[TargetDraws.AddDefaulted()];
		// A plain pointer is enough: the slot's shared pointer holds the target until its draws
		// are cleared, after the fence.
		TargetDraw.Target = Draw.Target.Get();
		TargetDraw.ElementList = Draw.ElementList;
	}
	Renderer.DrawElementLists(TargetDraws);
	DrawNanoseconds.fetch_add(NanosecondsSince(Start), std::memory_order_relaxed);
	FramesDrawn.fetch_add(1, std::memory_order_relaxed);
}

void FSlateSDLWindowFrames::DrawWindowsNow(FSlateDrawBuffer& InWindowDrawBuffer)
{
	// Texture uploads queued before this frame are done before it draws.
	FlushRenderingCommands();
	// The flush has also finished any frame handed over earlier, so it is shown before the newer
	// one replaces it.
	PresentDrawnFrames();
	Resources.CaptureTextureResources();
	const double Start = FPlatformTime::Seconds();
	for (FSlateWindowElementList* ElementList : InWindowDrawBuffer.GetWindowElementLists())
	{
		const TSharedPtr<SWindow> Window = ElementList ? ElementList->GetWindow() : TSharedPtr<SWindow>();
		if (!Window.IsValid())
		{
			continue;
		}
		FSlateSDLRenderTarget& Target = *FindOrCreateWindowTarget(Window.ToSharedRef());
		// A window on the display stays where its Slate window is, however the host arranges them.
		Target.MoveTo(GetWindowTargetPosition(*Window));
		Target.Resize(GetWindowTargetSize(*Window));
		// Shows a real window's frame at once.
		Renderer.DrawElementList(Target, *ElementList);
	}
	DrawNanoseconds.fetch_add(NanosecondsSince(Start), std::memory_order_relaxed);
	// Counts frames, not windows: three windows drawn together add one.
	FramesDrawn.fetch_add(1, std::memory_order_relaxed);
}

// Call it on the game thread, as the wait total is not atomic. The counters are read one by one,
// so a frame finishing meanwhile may appear in one and not another.
FSlateSDLRenderer::FFrameStats FSlateSDLWindowFrames::GetFrameStats() const
{
	FSlateSDLRenderer::FFrameStats Stats;
	Stats.FramesDrawn = FramesDrawn.load(std::memory_order_relaxed);
	Stats.DrawSeconds = double(DrawNanoseconds.load(std::memory_order_relaxed)) / 1e9;
	Stats.GameThreadWaitSeconds = double(GameThreadWaitNanoseconds) / 1e9;
	return Stats;
}

void FSlateSDLWindowFrames::ReleaseFrames()
{
	for (FFrameSlot& Slot : FrameSlots)
	{
		Slot.Draws.Empty();
		// A frame not yet shown is dropped, and a later PresentSlot returns at once.
		Slot.bPresentPending = false;
	}
}

void FSlateSDLWindowFrames::ReleaseWindowTargets()
{
	WindowTargets.Empty();
}
