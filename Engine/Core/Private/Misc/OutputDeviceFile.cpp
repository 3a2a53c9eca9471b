/*
 * Writes log lines as UTF-8 to a file that is opened by the first line or by Open, not by the
 * constructor. The mutex guards the file handle and the flags that steer opening. After TearDown
 * the next line opens the file again, in append mode.
 */
#include "Misc/OutputDeviceFile.h"

#include "Containers/UnrealString.h"
#include "Misc/OutputDeviceHelper.h"

#include <filesystem>
#include <system_error>

FOutputDeviceFile::FOutputDeviceFile(const TCHAR* InFilename, bool bInAppend)
	: Filename(FTCHARToUTF8(InFilename ? InFilename : TEXT("")).Get())
	, bAppend(bInAppend)
{
}

FOutputDeviceFile::~FOutputDeviceFile()
{
	TearDown();
}

// The caller must hold Mutex. A failed open is remembered, so later calls return false at once
// instead of trying again for each line.
bool FOutputDeviceFile::OpenIfNeeded()
{
	if (File || bOpenFailed)
	{
		return File != nullptr;
	}
	const std::filesystem::path Path(Filename);
	if (Path.has_parent_path())
	{
		std::error_code Error;
		// The error is not examined: if the folder is still missing, fopen fails and reports it.
		std::filesystem::create_directories(Path.parent_path(), Error);
	}
	File = std::fopen(Filename.c_str(), bAppend ? "ab" : "wb");
	bOpenFailed = File == nullptr;
	return File != nullptr;
}

void FOutputDeviceFile::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	// Formatting and conversion need no shared state, so they are done before the lock is taken.
	FString Line = FOutputDeviceHelper::FormatLogLine(Verbosity, Category, V);
	Line.AppendChar(TEXT('\n'));
	const FTCHARToUTF8 Utf8(*Line);

	std::lock_guard Lock(Mutex);
	if (!OpenIfNeeded())
	{
		return;
	}
	std::fwrite(Utf8.Get(), 1, Utf8.Length(), File);
	// What led to an error must be on disk if the process dies next.
	const uint8 Level = Verbosity & ELogVerbosity::VerbosityMask;
	if (Level == ELogVerbosity::Fatal || Level == ELogVerbosity::Error)
	{
		std::fflush(File);
	}
}

void FOutputDeviceFile::Flush()
{
	std::lock_guard Lock(Mutex);
	if (File)
	{
		std::fflush(File);
	}
}

void FOutputDeviceFile::TearDown()
{
	std::lock_guard Lock(Mutex);
	if (File)
	{
		std::fclose(File);
		File = nullptr;
		// A line logged after tear-down reopens the file; it must not wipe what is there.
		bAppend = true;
	}
}

bool FOutputDeviceFile::Open()
{
	std::lock_guard Lock(Mutex);
	return OpenIfNeeded();
}

bool FOutputDeviceFile::IsOpened() const
{
	std::lock_guard Lock(Mutex);
	return !bOpenFailed;
}
