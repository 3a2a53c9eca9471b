// The renderer's windows: one target per SWindow, sized and placed as the window is at each frame,
// and the hand-over of each frame's element lists to the rendering thread.
#include "SlateSDLRenderer.h"

#include "HAL/PlatformTime.h"
#include "Logging/LogMacros.h"
#include "SlateRendererLog.h"

#include "Widgets/SWindow.h"

namespace
{
	// Rounds each side and keeps it at 1 or more: a window 0 wide and 20.6 high still gets a 1 by
	// 21 target.
	FIntPoint GetWindowTargetSize(const SWindow& Window)
	{
		const FVector2D Size = Window.GetSizeInScreen();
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
		// The fraction of a nanosecond is dropped so the totals can add up as integers; 0.002 s
		// adds about 2,000,000.
		return uint64((FPlatformTime::Seconds() - StartSeconds) * 1e9);
	}
}

void FSlateSDLRenderer::CreateViewport(const TSharedRef<SWindow> InWindow)
{
	FindOrCreateWindowTarget(InWindow);
}

void FSlateSDLRenderer::OnWindowDestroyed(const TSharedRef<SWindow>& InWindow)
{
	// A frame in flight keeps its own reference to the target.
	WindowTargets.Remove(&*InWindow);
}

// The returned reference points into WindowTargets and holds only until the map next changes, so a
// frame that outlives the call copies the pointer.
const TSharedPtr<FSlateSDLRenderTarget>& FSlateSDLRenderer::FindOrCreateWindowTarget(const TSharedRef<SWindow>& Window)
{
	// The key is the window's bare address: OnWindowDestroyed must remove the entry, or a new
	// window at the same address would inherit the old target.
	if (const TSharedPtr<FSlateSDLRenderTarget>* Found = WindowTargets.Find(&*Window))
	{
		return *Found;
	}
	TSharedRef<FSlateSDLRenderTarget> Target =
		CreateRenderTarget(GetWindowTargetSize(*Window), WindowTargetType, Window->GetTitle().ToString(),
			GetWindowTargetPosition(*Window));
	return WindowTargets.Add(&*Window, TSharedPtr<FSlateSDLRenderTarget>(Target));
}

// Two slots take turns: while the rendering thread draws slot 0, the game thread fills slot 1, and
// it waits only on returning to a slot whose fence is still pending.
FSlateDrawBuffer& FSlateSDLRenderer::GetDrawBuffer()
{
	FFrameSlot& Slot = FrameSlots[GameThreadSlot];
	if (!Slot.Drawn.IsFenceComplete())
	{
		// The rendering thread is still drawing the frame before last from this buffer.
		const double Start = FPlatformTime::Seconds();
		Slot.Drawn.Wait();
		GameThreadWaitNanoseconds += NanosecondsSince(Start);
	}
	// Lets go of the old frame's targets. This has to follow the wait, because DrawFrameSlot
	// iterates the same array.
	Slot.Draws.Reset();
	return Slot.DrawBuffer;
}

void FSlateSDLRenderer::DrawWindows(FSlateDrawBuffer& InWindowDrawBuffer)
{
	FFrameSlot& Slot = FrameSlots[GameThreadSlot];
	// The fence guards only the current slot's own buffer, so a buffer from elsewhere is drawn
	// before returning, as are display windows and everything when no rendering thread runs. The
	// slot index then stays put, as nothing is left in flight.
	if (&InWindowDrawBuffer != &Slot.DrawBuffer || WindowTargetType == ESlateSDLTargetType::Window || !IsRenderingThreadRunning())
	{
		DrawWindowsNow(InWindowDrawBuffer);
		return;
	}

	Slot.Draws.Reset();
	for (FSlateWindowElementList* ElementList : InWindowDrawBuffer.GetWindowElementLists())
	{
		const TSharedPtr<SWindow> Window = ElementList ? ElementList->GetWindow() : TSharedPtr<SWindow>();
		if (Window.IsValid())
		{
			FWindowDraw& Draw = Slot.Draws[Slot.Draws.AddDefaulted()];
			Draw.Target = FindOrCreateWindowTarget(Window.ToSharedRef());
			// The size is read here but applied in DrawFrameSlot, so the rendering thread need not
			// query the SWindow and a target is not resized under an earlier frame.
			Draw.Size = GetWindowTargetSize(*Window);
			Draw.ElementList = ElementList;
		}
	}
	// Must precede the enqueue: the rendering thread draws from the captured pointers, not from
	// the texture objects.
	CaptureTextureResources();

	// Copied because the command may run after GameThreadSlot has flipped.
	const int32 SlotIndex = GameThreadSlot;
	ENQUEUE_RENDER_COMMAND(SlateDrawWindows)([this, SlotIndex](FRHICommandListImmediate&) { DrawFrameSlot(SlotIndex); });
	// Queued behind the draw command, the fence completes only once this slot is drawn; it must
	// begin before the flip from 0 to 1 or back.
	Slot.Drawn.BeginFence();
	GameThreadSlot = 1 - GameThreadSlot;
}

void FSlateSDLRenderer::DrawFrameSlot(int32 SlotIndex)
{
	const double Start = FPlatformTime::Seconds();
	for (const FWindowDraw& Draw : FrameSlots[SlotIndex].Draws)
	{
		Draw.Target->Resize(Draw.Size);
		DrawElementList(*Draw.Target, *Draw.ElementList);
	}
	// Relaxed order is enough, as these totals publish no other data.
	DrawNanoseconds.fetch_add(NanosecondsSince(Start), std::memory_order_relaxed);
	FramesDrawn.fetch_add(1, std::memory_order_relaxed);
}

void FSlateSDLRenderer::DrawWindowsNow(FSlateDrawBuffer& InWindowDrawBuffer)
{
	// Texture uploads queued before this frame are done before it draws.
	FlushRenderingCommands();
	CaptureTextureResources();
	// Started after the flush, so waiting for earlier frames does not count as drawing time.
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
		DrawElementList(Target, *ElementList);
	}
	DrawNanoseconds.fetch_add(NanosecondsSince(Start), std::memory_order_relaxed);
	FramesDrawn.fetch_add(1, std::memory_order_relaxed);
}

FSlateSDLRenderer::FFrameStats FSlateSDLRenderer::GetFrameStats() const
{
	// The values are loaded one by one and may straddle a frame's end.
	FFrameStats Stats;
	Stats.FramesDrawn = FramesDrawn.load(std::memory_order_relaxed);
	Stats.DrawSeconds = double(DrawNanoseconds.load(std::memory_order_relaxed)) / 1e9;
	Stats.GameThreadWaitSeconds = double(GameThreadWaitNanoseconds) / 1e9;
	return Stats;
}

FSlateSDLRenderTarget* FSlateSDLRenderer::FindRenderTarget(const SWindow& Window) const
{
	// Waits for the frames handed over so far, so the caller reads finished pixels. The pointer is
	// borrowed from WindowTargets.
	FlushRenderingCommands();
	const TSharedPtr<FSlateSDLRenderTarget>* Found = WindowTargets.Find(&Window);
	return Found ? Found->Get() : nullptr;
}

bool FSlateSDLRenderer::SaveWindowScreenshot(const SWindow& Window, const FString& Filename) const
{
	const FSlateSDLRenderTarget* Target = FindRenderTarget(Window);
	if (!Target)
	{
		UE_LOG(LogSlateRenderer, Warning, TEXT("No render target for the window; no screenshot written to %s"), *Filename);
		return false;
	}
	return Target->SaveScreenshot(Filename);
}
