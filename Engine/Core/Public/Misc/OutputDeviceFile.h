// A log file: every line, formatted as on the console, in UTF-8. The file (and its folder) is
// created by Open or when the first line arrives; it is flushed on Flush (the host flushes every
// frame), after each Error or Fatal line (a failed check logs one before it aborts), and when the
// device is torn down or destroyed.
#pragma once

#include "CoreTypes.h"
#include "Misc/OutputDevice.h"

#include <cstdio>
#include <mutex>
#include <string>

class CORE_API FOutputDeviceFile final : public FOutputDevice
{
public:
	// bAppend keeps what the file already holds; otherwise it is replaced.
	explicit FOutputDeviceFile(const TCHAR* InFilename, bool bInAppend = false);
	~FOutputDeviceFile() override;

	FOutputDeviceFile(const FOutputDeviceFile&) = delete;
	FOutputDeviceFile& operator=(const FOutputDeviceFile&) = delete;

	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;
	void Flush() override;
	void TearDown() override;
	bool CanBeUsedOnAnyThread() const override { return true; }

	// The file's path as given, in UTF-8.
	const std::string& GetFilename() const { return Filename; }

	// Opens (creates) the file now instead of at the first line; false when it cannot be.
	bool Open();

	// False once opening the file failed; the device then drops lines.
	bool IsOpened() const;

private:
	bool OpenIfNeeded();

	mutable std::mutex Mutex;
	std::string Filename;
	std::FILE* File = nullptr;
	bool bAppend = false;
	bool bOpenFailed = false;
};
