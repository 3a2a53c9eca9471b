// FFramePacer: holds the host's frames to a cap on frames a second, as the engine's loop holds them
// to t.MaxFPS.
//
//   FFramePacer Pacer;
//   while (...) { Pacer.WaitForNextFrame(Engine->GetMaxFPS()); /* the frame */ }
//
// A frame that starts sooner than the cap allows first sleeps away the rest of the cap's time since
// the last frame started, so a window run that draws fast does not keep a core busy. The wait aims
// at the ideal start (the last frame's plus the cap's time), so the sleep's own lateness is taken
// from the next wait rather than added to every frame; a frame that starts late starts at once, and
// the frames after it keep the cap's time from there (no rush to catch up). No cap (0 or less, or no
// number) never waits. The clock and the sleep can be replaced, so the pacing is tested without
// time passing.
#pragma once

#include "CoreTypes.h"
#include "Templates/Function.h"
#include "Templates/UnrealTemplate.h"

class FFramePacer
{
public:
	// The clock in seconds, and a sleep of the given seconds.
	using FClock = TFunction<double()>;
	using FSleep = TFunction<void(double)>;

	// The platform's clock and sleep.
	FFramePacer();
	FFramePacer(FClock InClock, FSleep InSleep);

	// Waits until the next frame may start under the cap, then counts it as started.
	void WaitForNextFrame(float MaxFPS);

	// How long the next frame has to wait at the time Now under the cap: 0 for the first frame,
	// without a cap, or when the frame is due already.
	double ComputeWait(double Now, float MaxFPS) const;

	void SetClock(FClock InClock, FSleep InSleep);

private:
	FClock Clock;
	FSleep Sleep;
	// When the last frame started (its ideal start when it waited); negative before the first.
	double LastFrameStart = -1.0;
};
