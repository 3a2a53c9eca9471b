// FSlateSDLWindowFrames: the renderer's windows and the frames it draws for them. Every SWindow
// has one target, sized and placed as the window is at each frame. Each frame's element lists go
// through one of two frame slots: a draw buffer, the windows painted into it, and the fence the
// rendering thread passes once it has drawn them. Owned by FSlateSDLRenderer.
//
// With the rendering thread running, windows are drawn there: the game thread hands a slot over
// and paints the next frame into the other one, waiting only when that one is still being drawn,
// so at most one frame is in flight. Real windows are shown by the game thread, which owns them:
// a frame when the next is handed over (after waiting for it to be drawn, so that the next frame
// may resize the window and draw into its surface), or when a frame is read back. Every frame
// without the rendering thread is drawn and shown at once on the game thread.
#pragma once

#include "SlateSDLRenderer.h"

class FSlateSDLResourceTable;

class FSlateSDLWindowFrames
{
public:
	FSlateSDLWindowFrames(FSlateSDLRenderer& InRenderer, FSlateSDLResourceTable& InResources);

	const TSharedPtr<FSlateSDLRenderTarget>& FindOrCreateWindowTarget(const TSharedRef<SWindow>& Window);
	// The window's target, or null; a frame in flight keeps its own reference to it.
	FSlateSDLRenderTarget* FindWindowTarget(const SWindow& Window) const;
	void ForgetWindow(const SWindow& Window);

	// The game thread's draw buffer for the next frame, once no frame in flight draws from it.
	FSlateDrawBuffer& GetDrawBuffer();
	void DrawWindows(FSlateDrawBuffer& InWindowDrawBuffer);
	FSlateSDLRenderer::FFrameStats GetFrameStats() const;
	// Shows the real windows' frames drawn and not yet shown; on the game thread, once the frames
	// handed over are drawn.
	void PresentDrawnFrames();

	// The frames' references to targets and element lists are dropped; the frames must be drawn.
	void ReleaseFrames();
	void ReleaseWindowTargets();

private:
	// One window of a frame handed to the rendering thread: what was read on the game thread.
	struct FWindowDraw
	{
		TSharedPtr<FSlateSDLRenderTarget> Target;
		FIntPoint Size;
		const FSlateWindowElementList* ElementList = nullptr;
	};
	// A draw buffer, the windows of the frame painted into it and the point at which the rendering
	// thread has drawn them.
	struct FFrameSlot
	{
		FSlateDrawBuffer DrawBuffer;
		TArray<FWindowDraw> Draws;
		FRenderCommandFence Drawn;
		// Whether a real window's frame is among them, waiting to be shown.
		bool bPresentPending = false;
	};

	// Waits until the slot is drawn and shows its real windows' frames, when it has any.
	void PresentSlot(int32 SlotIndex);

	// Draws every window of the slot, on the rendering thread.
	void DrawFrameSlot(int32 SlotIndex);
	void DrawWindowsNow(FSlateDrawBuffer& InWindowDrawBuffer);

	FSlateSDLRenderer& Renderer;
	FSlateSDLResourceTable& Resources;
	TMap<const SWindow*, TSharedPtr<FSlateSDLRenderTarget>> WindowTargets;
	FFrameSlot FrameSlots[2];
	// The rendering thread's list of the slot's targets, kept between frames.
	TArray<FSlateSDLRenderer::FTargetDraw> TargetDraws;
	// The slot the game thread paints into next.
	int32 GameThreadSlot = 0;
	std::atomic<uint64> FramesDrawn{0};
	std::atomic<uint64> DrawNanoseconds{0};
	uint64 GameThreadWaitNanoseconds = 0;
};
