// GenericApplication: what the Slate application knows about the platform underneath it.
//
// The host owns the platform (SDL events, scripted input) and tells this object what the widgets
// may ask about, such as whether a gamepad is plugged in. Widgets reach it through
// FSlateApplicationBase::GetPlatformApplication, so it lives beside them in SlateCore.
#pragma once

#include "CoreTypes.h"

class SLATECORE_API GenericApplication
{
public:
	GenericApplication() = default;
	virtual ~GenericApplication() = default;

	virtual bool IsGamepadAttached() const { return bGamepadAttached; }

	// Set by the host whenever a controller is connected or disconnected.
	void SetGamepadAttached(bool bInGamepadAttached) { bGamepadAttached = bInGamepadAttached; }

	// High-precision mouse mode, which Slate asks for while a widget holds the mouse with a
	// high-precision reply: the cursor is hidden and stays where it is, and the mouse's moves
	// arrive as raw deltas (FSlateApplication::OnRawMouseMove). A platform with real windows
	// turns it into its own relative mouse mode.
	virtual void SetHighPrecisionMouseMode(const bool bEnable) { bUsingHighPrecisionMouse = bEnable; }
	virtual bool IsUsingHighPrecisionMouseMode() const { return bUsingHighPrecisionMouse; }

private:
	bool bGamepadAttached = false;
	bool bUsingHighPrecisionMouse = false;
};
