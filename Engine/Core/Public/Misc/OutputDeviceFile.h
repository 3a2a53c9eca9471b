// A log file: every line, formatted as on the console, in UTF-8. The file (and its folder) is
// created by Open or when the first line arrives; it is flushed on Flush (the host flushes every
// frame), after each Error or Fatal line (a failed check logs one before it aborts), and when the
// device is torn down or destroyed.
//
// Each process's log stays whole: the device holds a lock on its file while it is open, and a file
// that another device (of this process or another) holds is left alone: the device takes the next
// free name instead, as the engine does (Tarnwick.log, then Tarnwick_2.log, Tarnwick_3.log, ...).
// A line that cannot be written (a full disk) is said once on stderr.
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

	// The file's path in UTF-8: as given, or once opened the name taken instead of a file in use.
	const std::string& GetFilename() const { return Filename; }
	// Whether the file opened is another than the one asked for (that one was in use).
	bool IsAlternateFile() const { return Filename != RequestedFilename; }

	// How many names are tried before the device gives up: the one given and alternates up to _N.
	static constexpr int32 MaxAlternateFiles = 32;

	// Opens (creates) the file now instead of at the first line; false when it cannot be.
	bool Open();

	// False once opening the file failed; the device then drops lines.
	bool IsOpened() const;

	// For a crash handler: writes out what is buffered and then LastLine (a whole line with its
	// '\n', or null), without waiting on a lock that the crashed code may hold.
	void FlushAfterCrash(const char* LastLine);

private:
	bool OpenIfNeeded();
	// Says once, on stderr, that a write to the file failed and why.
	void ReportWriteFailure(int Error);

	mutable std::mutex Mutex;
	std::string RequestedFilename;
	std::string Filename;
	std::FILE* File = nullptr;
	bool bAppend = false;
	bool bOpenFailed = false;
	bool bWriteFailed = false;
};
