#include "Misc/OutputDeviceFile.h"

#include "Containers/UnrealString.h"
#include "Misc/OutputDeviceHelper.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{
	// "Saved/Logs/Tarnwick.log" and 2 give "Saved/Logs/Tarnwick_2.log".
	std::string AlternateFilename(const std::string& Filename, int32 Number)
	{
		const std::filesystem::path Path(Filename);
		std::filesystem::path Alternate = Path.parent_path() / (Path.stem().string() + "_" + std::to_string(Number) + Path.extension().string());
		return Alternate.string();
	}
}

FOutputDeviceFile::FOutputDeviceFile(const TCHAR* InFilename, bool bInAppend)
	: RequestedFilename(FTCHARToUTF8(InFilename ? InFilename : TEXT("")).Get())
	, Filename(RequestedFilename)
	, bAppend(bInAppend)
{
}

FOutputDeviceFile::~FOutputDeviceFile()
{
	TearDown();
}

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
		std::filesystem::create_directories(Path.parent_path(), Error);
	}
	// Reopened after a tear-down, the device goes on in the file it had.
	const std::string First = Filename;
	for (int32 Number = 1; Number <= MaxAlternateFiles && !File; ++Number)
	{
		const std::string Candidate = Number == 1 ? First : AlternateFilename(RequestedFilename, Number);
		// Not truncated before the lock is held: the file may be another process's log.
		const int Descriptor = ::open(Candidate.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (bAppend ? O_APPEND : 0), 0644);
		if (Descriptor < 0)
		{
			// A folder that cannot be written: no other name in it does better.
			break;
		}
		if (::flock(Descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
		{
			::close(Descriptor);
			continue;
		}
		if ((!bAppend && ::ftruncate(Descriptor, 0) != 0) || !(File = ::fdopen(Descriptor, bAppend ? "ab" : "wb")))
		{
			::close(Descriptor);
			break;
		}
		Filename = Candidate;
	}
	bOpenFailed = File == nullptr;
	return File != nullptr;
}

void FOutputDeviceFile::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	FString Line = FOutputDeviceHelper::FormatLogLine(Verbosity, Category, V);
	Line.AppendChar(TEXT('\n'));
	const FTCHARToUTF8 Utf8(*Line);

	std::lock_guard Lock(Mutex);
	if (!OpenIfNeeded())
	{
		return;
	}
	if (std::fwrite(Utf8.Get(), 1, Utf8.Length(), File) != static_cast<size_t>(Utf8.Length()))
	{
		ReportWriteFailure(errno);
	}
	// What led to an error must be on disk if the process dies next.
	const uint8 Level = Verbosity & ELogVerbosity::VerbosityMask;
	if ((Level == ELogVerbosity::Fatal || Level == ELogVerbosity::Error) && std::fflush(File) != 0)
	{
		ReportWriteFailure(errno);
	}
}

void FOutputDeviceFile::ReportWriteFailure(int Error)
{
	if (bWriteFailed)
	{
		return;
	}
	bWriteFailed = true;
	// Not through the log: this device is part of it, and its lock is held.
	std::fprintf(stderr, "LogOutputDevice: Error: The log file %s cannot be written (%s); lines are lost from it\n", Filename.c_str(),
		std::strerror(Error));
}

void FOutputDeviceFile::Flush()
{
	std::lock_guard Lock(Mutex);
	if (File && std::fflush(File) != 0)
	{
		ReportWriteFailure(errno);
	}
}

void FOutputDeviceFile::FlushAfterCrash(const char* LastLine)
{
	// A thread that crashed in Serialize holds the lock: its buffer is then left, the last line not.
	const bool bLocked = Mutex.try_lock();
	if (File)
	{
		if (bLocked)
		{
			std::fflush(File);
		}
		if (LastLine)
		{
			[[maybe_unused]] const ssize_t Written = ::write(::fileno(File), LastLine, std::strlen(LastLine));
		}
	}
	if (bLocked)
	{
		Mutex.unlock();
	}
}

void FOutputDeviceFile::TearDown()
{
	std::lock_guard Lock(Mutex);
	if (File)
	{
		if (std::fclose(File) != 0)
		{
			ReportWriteFailure(errno);
		}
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
