/*
 * Implements file and directory operations with POSIX calls, and uses std::filesystem for copying,
 * tree work and listing. Paths arrive as TCHAR strings and are converted to UTF-8 at each system
 * call. Most operations first check through StatPath that the path names the expected kind of
 * object, so a file call refuses a directory and the reverse. Failures come back as false, null or
 * -1 instead of exceptions from the file system. Files opened for writing live in a handle object
 * that closes its descriptor when deleted.
 */
#include "HAL/PhysicalPlatformFile.h"

#include "Containers/StringConv.h"
#include "Containers/UnrealString.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
	namespace fs = std::filesystem;

	// Sole owner of the descriptor: deleting the handle closes it, so nothing else may close it.
	class FPhysicalFileHandle final : public IFileHandle
	{
	public:
		explicit FPhysicalFileHandle(int InFile) : File(InFile) {}
		~FPhysicalFileHandle() override { ::close(File); }

		// The system may accept only part of a request, so the loop advances and retries: if 60 of
		// 100 bytes are taken, the next call offers the remaining 40. An interrupted call is
		// repeated without advancing.
		bool Write(const uint8* Source, int64 BytesToWrite) override
		{
			while (BytesToWrite > 0)
			{
				const ssize_t Written = ::write(File, Source, static_cast<size_t>(BytesToWrite));
				if (Written < 0 && errno == EINTR)
				{
					continue;
				}
				if (Written <= 0)
				{
					// A write that takes nothing without an error of its own is a full disk.
					errno = Written == 0 ? ENOSPC : errno;
					return false;
				}
				Source += Written;
				BytesToWrite -= Written;
			}
			return true;
		}

		bool Flush(const bool bFullFlush) override
		{
			// Nothing is buffered in the process; only the disk itself is left.
			return !bFullFlush || ::fsync(File) == 0;
		}

		int64 Size() override
		{
			struct stat Stat;
			return ::fstat(File, &Stat) == 0 ? static_cast<int64>(Stat.st_size) : -1;
		}

	private:
		int File;
	};

	fs::path ToPath(const TCHAR* Path)
	{
		return fs::path(std::u8string(reinterpret_cast<const char8_t*>(TCHAR_TO_UTF8(Path))));
	}

	// stat follows symbolic links, so the callers judge a link by its target and a dangling link
	// counts as absent.
	bool StatPath(const TCHAR* Path, struct stat& OutStat)
	{
		return Path && *Path && ::stat(TCHAR_TO_UTF8(Path), &OutStat) == 0;
	}

	// Directory is the path actually opened, while DisplayDirectory keeps the caller's spelling
	// for the names passed to the visitor. False means either an error or a visitor that asked to
	// stop.
	bool VisitDirectory(const fs::path& Directory, const FString& DisplayDirectory, IPlatformFile::FDirectoryVisitor& Visitor,
		bool bRecursive)
	{
		std::error_code Error;
		fs::directory_iterator It(Directory, Error);
		if (Error)
		{
			return false;
		}
		// Avoids a doubled slash: "Data" and "Data/" both give "Data/a.txt".
		const bool bNeedsSeparator = !DisplayDirectory.IsEmpty() && !DisplayDirectory.EndsWith(TEXT("/"));
		for (; It != fs::directory_iterator(); It.increment(Error))
		{
			if (Error)
			{
				return false;
			}
			const std::u8string Name = It->path().filename().u8string();
			FString Entry = DisplayDirectory;
			if (bNeedsSeparator)
			{
				Entry += TEXT("/");
			}
			Entry += UTF8_TO_TCHAR(reinterpret_cast<const char*>(Name.c_str()));
			std::error_code TypeError;
			const bool bIsDirectory = It->is_directory(TypeError);
			if (!Visitor.Visit(*Entry, bIsDirectory))
			{
				return false;
			}
			// Linked directories are reported but not entered, since a link to a parent would make
			// the recursion endless. A false from a nested level ends the whole walk.
			if (bRecursive && bIsDirectory && !It->is_symlink(TypeError)
				&& !VisitDirectory(It->path(), Entry, Visitor, true))
			{
				return false;
			}
		}
		return true;
	}
}

IPlatformFile& IPlatformFile::GetPlatformPhysical()
{
	static FPhysicalPlatformFile PlatformFile;
	return PlatformFile;
}

bool FPhysicalPlatformFile::FileExists(const TCHAR* Filename)
{
	struct stat Stat;
	return StatPath(Filename, Stat) && S_ISREG(Stat.st_mode);
}

int64 FPhysicalPlatformFile::FileSize(const TCHAR* Filename)
{
	struct stat Stat;
	return StatPath(Filename, Stat) && S_ISREG(Stat.st_mode) ? static_cast<int64>(Stat.st_size) : -1;
}

// unlink removes the name itself, so for a link to a regular file the link goes and the target
// stays.
bool FPhysicalPlatformFile::DeleteFile(const TCHAR* Filename)
{
	return FileExists(Filename) && ::unlink(TCHAR_TO_UTF8(Filename)) == 0;
}

// Creates a missing file; an existing one is emptied unless bAppend is set. The caller owns the
// returned handle and must delete it to close the file.
IFileHandle* FPhysicalPlatformFile::OpenWrite(const TCHAR* Filename, bool bAppend, bool bAllowRead)
{
	if (!Filename || !*Filename)
	{
		errno = ENOENT;
		return nullptr;
	}
	const int Flags = (bAllowRead ? O_RDWR : O_WRONLY) | O_CREAT | O_CLOEXEC | (bAppend ? O_APPEND : O_TRUNC);
	const int File = ::open(TCHAR_TO_UTF8(Filename), Flags, 0666);
	return File < 0 ? nullptr : new FPhysicalFileHandle(File);
}

// rename replaces an existing target file. In the copy fallback, a failed delete returns false
// with both files present.
bool FPhysicalPlatformFile::MoveFile(const TCHAR* To, const TCHAR* From)
{
	if (!FileExists(From))
	{
		return false;
	}
	if (::rename(TCHAR_TO_UTF8(From), TCHAR_TO_UTF8(To)) == 0)
	{
		return true;
	}
	// Across file systems a rename cannot work: copy, then remove the original.
	return errno == EXDEV && CopyFile(To, From) && DeleteFile(From);
}

bool FPhysicalPlatformFile::CopyFile(const TCHAR* To, const TCHAR* From)
{
	if (!FileExists(From))
	{
		return false;
	}
	std::error_code Error;
	return fs::copy_file(ToPath(From), ToPath(To), fs::copy_options::overwrite_existing, Error) && !Error;
}

bool FPhysicalPlatformFile::DirectoryExists(const TCHAR* Directory)
{
	struct stat Stat;
	return StatPath(Directory, Stat) && S_ISDIR(Stat.st_mode);
}

bool FPhysicalPlatformFile::CreateDirectory(const TCHAR* Directory)
{
	if (!Directory || !*Directory)
	{
		return false;
	}
	// An existing directory counts as success, but a missing parent does not get created here.
	return ::mkdir(TCHAR_TO_UTF8(Directory), 0777) == 0 || DirectoryExists(Directory);
}

bool FPhysicalPlatformFile::CreateDirectoryTree(const TCHAR* Directory)
{
	if (!Directory || !*Directory)
	{
		return false;
	}
	std::error_code Error;
	fs::create_directories(ToPath(Directory), Error);
	// The answer is what exists now: create_directories also fails when another process made the
	// last part first, and succeeds silently on some odd paths.
	return DirectoryExists(Directory);
}

bool FPhysicalPlatformFile::DeleteDirectory(const TCHAR* Directory)
{
	// rmdir refuses a directory that still has entries; DeleteDirectoryRecursively handles those.
	return DirectoryExists(Directory) && ::rmdir(TCHAR_TO_UTF8(Directory)) == 0;
}

bool FPhysicalPlatformFile::DeleteDirectoryRecursively(const TCHAR* Directory)
{
	if (!DirectoryExists(Directory))
	{
		return false;
	}
	std::error_code Error;
	fs::remove_all(ToPath(Directory), Error);
	return !Error && !DirectoryExists(Directory);
}

bool FPhysicalPlatformFile::IterateDirectory(const TCHAR* Directory, FDirectoryVisitor& Visitor)
{
	return Directory && VisitDirectory(ToPath(Directory), FString(Directory), Visitor, false);
}

bool FPhysicalPlatformFile::IterateDirectoryRecursively(const TCHAR* Directory, FDirectoryVisitor& Visitor)
{
	// Entries are visited before their contents, so a visitor sees a directory ahead of the files
	// in it.
	return Directory && VisitDirectory(ToPath(Directory), FString(Directory), Visitor, true);
}
