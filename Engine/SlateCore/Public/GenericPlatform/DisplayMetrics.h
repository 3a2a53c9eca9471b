// FDisplayMetrics: what the platform says of its displays (the primary display's size).
//
// The host plays the operating system here: it says what display the process runs on
// (SetHostPrimaryDisplaySize, which the engine does not have: its platform layer asks the
// operating system), and raises GenericApplication::OnDisplayMetricsChanged when that changes.
// Until a host says otherwise, the display is 1920 x 1080.
#pragma once

#include "CoreTypes.h"
#include "Math/IntPoint.h"

struct SLATECORE_API FDisplayMetrics
{
	// The display's size in pixels when no host has said what it is.
	static constexpr int32 DefaultPrimaryDisplayWidth = 1920;
	static constexpr int32 DefaultPrimaryDisplayHeight = 1080;

	int32 PrimaryDisplayWidth = 0;
	int32 PrimaryDisplayHeight = 0;

	// Fills OutDisplayMetrics with the displays as the platform has them now. Any thread.
	static void RebuildDisplayMetrics(FDisplayMetrics& OutDisplayMetrics);

	// The host's say on the primary display (sizes below 1 pixel are refused with a warning);
	// the reset goes back to the default display.
	static void SetHostPrimaryDisplaySize(FIntPoint Size);
	static void ResetHostPrimaryDisplaySize();
};
