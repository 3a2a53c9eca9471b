// An output device that drops everything: for calls that want a device but whose output nobody reads.
#pragma once

#include "CoreTypes.h"
#include "Misc/OutputDevice.h"

class FOutputDeviceNull final : public FOutputDevice
{
public:
	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override {}
	bool CanBeUsedOnAnyThread() const override { return true; }
};
