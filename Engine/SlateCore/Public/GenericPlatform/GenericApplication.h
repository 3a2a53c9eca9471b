// GenericApplication: what the Slate application knows about the platform underneath it.
//
// The host owns the platform (SDL events, scripted input, the display) and tells this object what
// the widgets may ask about, such as whether a gamepad is plugged in, and raises its events, such
// as a change of the displays. Widgets reach it through FSlateApplicationBase::GetPlatformApplication,
// so it lives beside them in SlateCore (the engine keeps it in a platform module of its own).
#pragma once

#include "CoreTypes.h"
#include "Delegates/DelegateCombinations.h"
#include "GenericPlatform/DisplayMetrics.h"

class SLATECORE_API GenericApplication
{
public:
	GenericApplication() = default;
	virtual ~GenericApplication() = default;

	virtual bool IsGamepadAttached() const { return bGamepadAttached; }

	// Set by the host whenever a controller is connected or disconnected.
	void SetGamepadAttached(bool bInGamepadAttached) { bGamepadAttached = bInGamepadAttached; }

	// Raised on the game thread after the displays changed (a resolution, their arrangement), with
	// the metrics as they are now. Listeners bound to a platform application that goes away are
	// simply never called again.
	DECLARE_EVENT_OneParam(GenericApplication, FOnDisplayMetricsChanged, const FDisplayMetrics&);
	FOnDisplayMetricsChanged& OnDisplayMetricsChanged() { return OnDisplayMetricsChangedEvent; }

	// High-precision mouse mode, which Slate asks for while a widget holds the mouse with a
	// high-precision reply: the cursor is hidden and stays where it is, and the mouse's moves
	// arrive as raw deltas (FSlateApplication::OnRawMouseMove). A platform with real windows
	// turns it into its own relative mouse mode.
	virtual void SetHighPrecisionMouseMode(const bool bEnable) { bUsingHighPrecisionMouse = bEnable; }
	virtual bool IsUsingHighPrecisionMouseMode() const { return bUsingHighPrecisionMouse; }

protected:
	// For the platform that noticed the change.
	void BroadcastDisplayMetricsChanged(const FDisplayMetrics& DisplayMetrics) { OnDisplayMetricsChangedEvent.Broadcast(DisplayMetrics); }

private:
	bool bGamepadAttached = false;
	bool bUsingHighPrecisionMouse = false;
	FOnDisplayMetricsChanged OnDisplayMetricsChangedEvent;
};
