// The file system as the engine sees it. GetPlatformPhysical is the operating system's own file
// system; every function takes '/'-separated paths, absolute or relative to the working directory.
// Failures are reported through the return value (false, or -1 for sizes), never by asserting.
#pragma once

#include "CoreTypes.h"

// An open file. Closed when deleted; what was written may still sit in the system's buffers until
// Flush(true) has put it on the disk. A failed call leaves FPlatformMisc::GetLastError() telling why.
class IFileHandle
{
public:
	virtual ~IFileHandle() = default;

	// Writes all the bytes or fails: a short write (a full disk, a file-size limit) is a failure.
	virtual bool Write(const uint8* Source, int64 BytesToWrite) = 0;
	// bFullFlush waits until the data is on the disk itself.
	virtual bool Flush(const bool bFullFlush = false) = 0;
	virtual int64 Size() = 0;
};

class IPlatformFile
{
public:
	// Receives each entry of a directory that IterateDirectory walks; returning false stops the walk.
	class FDirectoryVisitor
	{
	public:
		virtual ~FDirectoryVisitor() = default;
		// FilenameOrDirectory is the directory given to IterateDirectory joined with the entry's name.
		virtual bool Visit(const TCHAR* FilenameOrDirectory, bool bIsDirectory) = 0;
	};

	// The operating system's file system, shared by the whole process.
	CORE_API static IPlatformFile& GetPlatformPhysical();

	virtual ~IPlatformFile() = default;

	virtual bool FileExists(const TCHAR* Filename) = 0;
	// Size in bytes, or -1 when there is no such file.
	virtual int64 FileSize(const TCHAR* Filename) = 0;
	virtual bool DeleteFile(const TCHAR* Filename) = 0;
	// Opens a file for writing, created if missing and emptied unless bAppend; null if it cannot
	// be (FPlatformMisc::GetLastError() says why). The caller owns the handle.
	virtual IFileHandle* OpenWrite(const TCHAR* Filename, bool bAppend = false, bool bAllowRead = false) = 0;
	// Renames From to To, replacing a file at To; atomic within one file system.
	virtual bool MoveFile(const TCHAR* To, const TCHAR* From) = 0;
	// Copies From to a new file To, replacing a file at To.
	virtual bool CopyFile(const TCHAR* To, const TCHAR* From) = 0;

	virtual bool DirectoryExists(const TCHAR* Directory) = 0;
	// Creates one directory; true if it exists afterwards (also when it existed before).
	virtual bool CreateDirectory(const TCHAR* Directory) = 0;
	// Creates a directory and every missing parent; true if the whole path exists as directories
	// afterwards, false if any part of it could not be made (e.g. a file is in the way).
	virtual bool CreateDirectoryTree(const TCHAR* Directory) = 0;
	// Deletes an empty directory.
	virtual bool DeleteDirectory(const TCHAR* Directory) = 0;
	// Deletes a directory with everything in it.
	virtual bool DeleteDirectoryRecursively(const TCHAR* Directory) = 0;

	// Visits the entries of a directory (not those of its subdirectories), in no particular order.
	// False if the directory cannot be read or a visit returned false.
	virtual bool IterateDirectory(const TCHAR* Directory, FDirectoryVisitor& Visitor) = 0;
	// Visits every entry below the directory, depth first.
	virtual bool IterateDirectoryRecursively(const TCHAR* Directory, FDirectoryVisitor& Visitor) = 0;
};
