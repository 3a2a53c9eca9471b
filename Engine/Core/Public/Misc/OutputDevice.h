// Where log text goes: the log redirector (GLog), the console, a log file, a test's capture, or the
// output of a console command.
#pragma once

#include "CoreTypes.h"
#include "Logging/LogVerbosity.h"

class FName;
class FString;

class CORE_API FOutputDevice
{
public:
	FOutputDevice() = default;
	FOutputDevice(const FOutputDevice&) = default;
	FOutputDevice& operator=(const FOutputDevice&) = default;
	virtual ~FOutputDevice();

	// Receives one message (without line terminator) with its verbosity and category (NAME_None for
	// uncategorised text).
	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) = 0;

	// Writes out anything buffered.
	virtual void Flush() {}

	// Called once before the device is destroyed at shutdown: release files and the like.
	virtual void TearDown() {}

	// Whether the device may be written from any thread without the caller's help.
	virtual bool CanBeUsedOnAnyThread() const { return false; }

	void Log(const TCHAR* Text);
	void Log(const FString& Text);
	void Log(ELogVerbosity::Type Verbosity, const TCHAR* Text);
	void Log(const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* Text);

	// Printf-style forms (FString::Printf's rules). Uncategorised text is logged at Log verbosity.
	void Logf(const TCHAR* Format, ...);
	void Logf(ELogVerbosity::Type Verbosity, const TCHAR* Format, ...);
	void CategorizedLogf(const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* Format, ...);
};
