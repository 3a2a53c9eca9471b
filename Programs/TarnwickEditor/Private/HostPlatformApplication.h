// FHostPlatformApplication: the platform application of a host run. SDL reports the game
// controllers it opened (GenericApplication::SetGamepadAttached); the input script plugs
// controllers in and out by id, explicitly (gamepadconnect, gamepaddisconnect) or by sending
// input from them. A gamepad is attached while either source has one.
// The platform's desktop (the primary display) is what the host says it is: -Desktop=, SDL's
// display in a window run; a change of it is announced as the engine's platforms announce theirs.
//
// In window runs the high-precision mouse mode that Slate asks for is SDL's relative mouse mode:
// the pointer hidden and held, its motion reported as deltas (which the event pump hands to
// FSlateApplication::OnRawMouseMove). Headless, the mode is only remembered.
#pragma once

#include "CoreTypes.h"
#include "GenericPlatform/GenericApplication.h"
#include "Math/IntPoint.h"

class FHostPlatformApplication : public GenericApplication
{
public:
	// Controller ids a script can name: 0 to MaxControllers - 1.
	static constexpr int32 MaxControllers = 8;

	virtual bool IsGamepadAttached() const override;
	virtual void SetHighPrecisionMouseMode(const bool bEnable) override;

	// Set once the run has real windows.
	void SetUsesWindows(bool bInUsesWindows) { bUsesWindows = bInUsesWindows; }

	// Out-of-range ids are ignored (the script refuses them before the run).
	void SetControllerConnected(int32 ControllerId, bool bConnected);
	bool IsControllerConnected(int32 ControllerId) const;

	// The primary display becomes Size; OnDisplayMetricsChanged is raised if that is a change.
	void SetDesktopSize(FIntPoint Size);

private:
	// One bit per controller id.
	uint32 ScriptedControllers = 0;
	bool bUsesWindows = false;
};
