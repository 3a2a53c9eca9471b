/*
 * Combines controllers plugged in by script, kept as a bit mask, with those the base class knows
 * of, and passes desktop size and mouse mode changes on to the engine and SDL.
 */
#include "HostPlatformApplication.h"

#include "Containers/StringConv.h"
#include "Logging/LogMacros.h"

#include <SDL.h>

DEFINE_LOG_CATEGORY_STATIC(LogHostPlatform, Log, All);

bool FHostPlatformApplication::IsGamepadAttached() const
{
	return ScriptedControllers != 0 || GenericApplication::IsGamepadAttached();
}

void FHostPlatformApplication::SetControllerConnected(int32 ControllerId, bool bConnected)
{
	// Must come before the shift, which is undefined for negative ids or ids of 32 and up.
	if (ControllerId < 0 || ControllerId >= MaxControllers)
	{
		return;
	}
	const uint32 Bit = 1u << ControllerId;
	ScriptedControllers = bConnected ? (ScriptedControllers | Bit) : (ScriptedControllers & ~Bit);
}

bool FHostPlatformApplication::IsControllerConnected(int32 ControllerId) const
{
	return ControllerId >= 0 && ControllerId < MaxControllers && (ScriptedControllers & (1u << ControllerId)) != 0;
}

void FHostPlatformApplication::SetDesktopSize(FIntPoint Size)
{
	FDisplayMetrics Before;
	// Metrics are read before and after the change, so setting the same size again raises no
	// event.
	FDisplayMetrics::RebuildDisplayMetrics(Before);
	FDisplayMetrics::SetHostPrimaryDisplaySize(Size);
	FDisplayMetrics After;
	FDisplayMetrics::RebuildDisplayMetrics(After);
	if (After.PrimaryDisplayWidth != Before.PrimaryDisplayWidth || After.PrimaryDisplayHeight != Before.PrimaryDisplayHeight)
	{
		BroadcastDisplayMetricsChanged(After);
	}
}

void FHostPlatformApplication::SetHighPrecisionMouseMode(const bool bEnable)
{
	GenericApplication::SetHighPrecisionMouseMode(bEnable);
	// Without windows SDL is not called; the base class has already recorded the mode.
	if (bUsesWindows && SDL_SetRelativeMouseMode(bEnable ? SDL_TRUE : SDL_FALSE) != 0)
	{
		// Without relative mode the absolute moves keep arriving: the game still gets their deltas.
		UE_LOG(LogHostPlatform, Log, TEXT("No relative mouse mode: %s"), UTF8_TO_TCHAR(SDL_GetError()));
	}
}
