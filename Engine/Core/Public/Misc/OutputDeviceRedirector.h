// GLog: the output device that hands every log line to the devices added to it. A console device
// writing to stderr is added when GLog is first used; the host adds a log file, tests a capture.
#pragma once

#include "CoreTypes.h"
#include "Misc/OutputDevice.h"

#include <mutex>
#include <vector>

class CORE_API FOutputDeviceRedirector final : public FOutputDevice
{
public:
	// The process-wide redirector; it lives until the process ends (static destructors may log).
	static FOutputDeviceRedirector* Get();

	// Adding a device twice or a null device does nothing.
	void AddOutputDevice(FOutputDevice* OutputDevice);
	void RemoveOutputDevice(FOutputDevice* OutputDevice);
	bool IsRedirectingTo(FOutputDevice* OutputDevice) const;

	// Passes the line to every device in the order they were added. A device may add or remove
	// devices (itself included) while it receives a line, and may log again.
	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;

	// Like Serialize, leaving out one device: assertions write their report to stderr themselves.
	void SerializeExcept(const FOutputDevice* Skipped, const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category);

	void Flush() override;

	// Flushes and tears down every device, then forgets them all.
	void TearDown() override;

	bool CanBeUsedOnAnyThread() const override { return true; }

private:
	FOutputDeviceRedirector();

	mutable std::recursive_mutex Mutex;
	std::vector<FOutputDevice*> OutputDevices;
};

CORE_API FOutputDeviceRedirector* GetGlobalLogSingleton();
#define GLog GetGlobalLogSingleton()
