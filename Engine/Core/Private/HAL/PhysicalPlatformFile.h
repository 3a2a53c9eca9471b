// The operating system's file system behind IPlatformFile::GetPlatformPhysical.
#pragma once

#include "GenericPlatform/GenericPlatformFile.h"

// Holds no state of its own: each call works from its arguments and the file system as it is at
// that moment, so results may be outdated once another process acts.
class FPhysicalPlatformFile final : public IPlatformFile
{
public:
	bool FileExists(const TCHAR* Filename) override;
	int64 FileSize(const TCHAR* Filename) override;
	bool DeleteFile(const TCHAR* Filename) override;
	// Returns null on failure; otherwise the caller owns the handle.
	IFileHandle* OpenWrite(const TCHAR* Filename, bool bAppend = false, bool bAllowRead = false) override;
	bool MoveFile(const TCHAR* To, const TCHAR* From) override;
	bool CopyFile(const TCHAR* To, const TCHAR* From) override;

	bool DirectoryExists(const TCHAR* Directory) override;
	bool CreateDirectory(const TCHAR* Directory) override;
	bool CreateDirectoryTree(const TCHAR* Directory) override;
	bool DeleteDirectory(const TCHAR* Directory) override;
	// Returns false when the directory does not exist to begin with.
	bool DeleteDirectoryRecursively(const TCHAR* Directory) override;

	bool IterateDirectory(const TCHAR* Directory, FDirectoryVisitor& Visitor) override;
	bool IterateDirectoryRecursively(const TCHAR* Directory, FDirectoryVisitor& Visitor) override;
};
