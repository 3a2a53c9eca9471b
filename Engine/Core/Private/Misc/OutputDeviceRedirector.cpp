/*
 * Passes each log line on to a list of registered output devices, with stderr as the first. One
 * mutex guards the list and stays locked while devices are called, so lines reach them one at a
 * time. The list holds plain pointers and deletes nothing, so a device must be removed before it
 * is destroyed.
 */
#include "Misc/OutputDeviceRedirector.h"

#include "Misc/OutputDeviceStdErr.h"

#include <algorithm>

FOutputDeviceRedirector* FOutputDeviceRedirector::Get()
{
	// Never destroyed: code running in static destructors may still log.
	static FOutputDeviceRedirector* Instance = new FOutputDeviceRedirector();
	return Instance;
}

FOutputDeviceRedirector* GetGlobalLogSingleton()
{
	return FOutputDeviceRedirector::Get();
}

FOutputDeviceRedirector::FOutputDeviceRedirector()
{
	OutputDevices.push_back(&FOutputDeviceStdErr::Get());
}

void FOutputDeviceRedirector::AddOutputDevice(FOutputDevice* OutputDevice)
{
	std::lock_guard Lock(Mutex);
	// A device registered twice would print each line twice, so duplicates are ignored, as is
	// null.
	if (OutputDevice && std::find(OutputDevices.begin(), OutputDevices.end(), OutputDevice) == OutputDevices.end())
	{
		OutputDevices.push_back(OutputDevice);
	}
}

void FOutputDeviceRedirector::RemoveOutputDevice(FOutputDevice* OutputDevice)
{
	std::lock_guard Lock(Mutex);
	OutputDevices.erase(std::remove(OutputDevices.begin(), OutputDevices.end(), OutputDevice), OutputDevices.end());
}

bool FOutputDeviceRedirector::IsRedirectingTo(FOutputDevice* OutputDevice) const
{
	std::lock_guard Lock(Mutex);
	return std::find(OutputDevices.begin(), OutputDevices.end(), OutputDevice) != OutputDevices.end();
}

void FOutputDeviceRedirector::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	// Null skips nobody, because AddOutputDevice never lets a null into the list.
	SerializeExcept(nullptr, V, Verbosity, Category);
}

void FOutputDeviceRedirector::SerializeExcept(const FOutputDevice* Skipped, const TCHAR* V, ELogVerbosity::Type Verbosity,
	const FName& Category)
{
	// The lock is recursive, so a device may log or change the device list from Serialize. Walking
	// by index and re-checking the slot copes with a device removing itself without a copy.
	std::lock_guard Lock(Mutex);
	for (size_t Index = 0; Index < OutputDevices.size();)
	{
		FOutputDevice* Device = OutputDevices[Index];
		if (Device != Skipped)
		{
			Device->Serialize(V, Verbosity, Category);
		}
		// If B in [A, B, C] removes itself, C moves into slot 1; Index then stays at 1 so that C
		// is not missed.
		if (Index < OutputDevices.size() && OutputDevices[Index] == Device)
		{
			++Index;
		}
	}
}

void FOutputDeviceRedirector::Flush()
{
	std::lock_guard Lock(Mutex);
	for (size_t Index = 0; Index < OutputDevices.size(); ++Index)
	{
		OutputDevices[Index]->Flush();
	}
}

void FOutputDeviceRedirector::TearDown()
{
	std::lock_guard Lock(Mutex);
	std::vector<FOutputDevice*> Devices;
	// The list is emptied first, so a line that a device logs while being torn down reaches no
	// device.
	Devices.swap(OutputDevices);
	for (FOutputDevice* Device : Devices)
	{
		Device->Flush();
		Device->TearDown();
	}
}
