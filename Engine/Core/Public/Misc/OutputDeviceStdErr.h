// The console: every log line, formatted as "Category: Verbosity: message", on stderr.
#pragma once

#include "CoreTypes.h"
#include "Misc/OutputDevice.h"

class CORE_API FOutputDeviceStdErr final : public FOutputDevice
{
public:
	// The instance GLog starts with; remove it from GLog to silence the console.
	static FOutputDeviceStdErr& Get();

	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;
	void Flush() override;
	bool CanBeUsedOnAnyThread() const override { return true; }
};
