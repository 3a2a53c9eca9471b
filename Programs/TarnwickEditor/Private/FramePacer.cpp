#include "FramePacer.h"

#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "Math/UnrealMathUtility.h"

#include <cmath>

namespace
{
	// The time a frame gets under the cap; 0 without one.
	double FrameTime(float MaxFPS)
	{
		return std::isfinite(MaxFPS) && MaxFPS > 0.0f ? 1.0 / static_cast<double>(MaxFPS) : 0.0;
	}
}

FFramePacer::FFramePacer()
	: FFramePacer([] { return FPlatformTime::Seconds(); }, [](double Seconds) { FPlatformProcess::Sleep(static_cast<float>(Seconds)); })
{
}

FFramePacer::FFramePacer(FClock InClock, FSleep InSleep)
	: Clock(MoveTemp(InClock))
	, Sleep(MoveTemp(InSleep))
{
}

void FFramePacer::SetClock(FClock InClock, FSleep InSleep)
{
	Clock = MoveTemp(InClock);
	Sleep = MoveTemp(InSleep);
	LastFrameStart = -1.0;
}

double FFramePacer::ComputeWait(double Now, float MaxFPS) const
{
	const double Period = FrameTime(MaxFPS);
	if (Period <= 0.0 || LastFrameStart < 0.0)
	{
		return 0.0;
	}
	const double Wait = LastFrameStart + Period - Now;
	// A clock that went back (or a wait longer than a frame) is no reason to stop for long.
	return Wait > 0.0 ? FMath::Min(Wait, Period) : 0.0;
}

void FFramePacer::WaitForNextFrame(float MaxFPS)
{
	const double Now = Clock();
	const double Wait = ComputeWait(Now, MaxFPS);
	if (Wait > 0.0)
	{
		Sleep(Wait);
		LastFrameStart = Now + Wait;
	}
	else
	{
		LastFrameStart = Now;
	}
}
