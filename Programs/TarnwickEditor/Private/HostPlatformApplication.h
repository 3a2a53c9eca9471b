// FHostPlatformApplication: the platform application of a host run. SDL reports the game
// controllers it opened (GenericApplication::SetGamepadAttached); the input script plugs
// controllers in and out by id, explicitly (gamepadconnect, gamepaddisconnect) or by sending
// input from them. A gamepad is attached while either source has one.
#pragma once

#include "CoreTypes.h"
#include "GenericPlatform/GenericApplication.h"

class FHostPlatformApplication : public GenericApplication
{
public:
	// Controller ids a script can name: 0 to MaxControllers - 1.
	static constexpr int32 MaxControllers = 8;

	virtual bool IsGamepadAttached() const override;

	// Out-of-range ids are ignored (the script refuses them before the run).
	void SetControllerConnected(int32 ControllerId, bool bConnected);
	bool IsControllerConnected(int32 ControllerId) const;

private:
	// One bit per controller id.
	uint32 ScriptedControllers = 0;
};
