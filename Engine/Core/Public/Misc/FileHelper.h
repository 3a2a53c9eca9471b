// Whole-file reads and writes. Saving is atomic: the data goes to a new file beside the target
// ("<target>.<process id>.<n>.tmp"), is flushed to the disk and then replaces the target by a
// rename, so a reader, a crash or a full disk leaves the old file or the new one and never a
// half-written one. Saving creates missing parent folders.
//
// Saving keeps what the file is to the person who made it: a symbolic link is written through to
// the file it names (the new file goes beside that one), and the file's permissions and owner stay.
// A file with other hard links cannot stay one of them: it is replaced by a file of its own, with a
// warning that says so. A failed save returns false with FPlatformMisc::GetLastError() saying why.
//
// Only regular files are read: a FIFO would block the reader until someone writes into it, and a
// device such as /dev/zero never ends. Such a file is refused before a byte is read (the forms
// without OutError log a warning that names it).
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

struct CORE_API FFileHelper
{
	// How text is written. AutoDetect writes UTF-8 without a byte order mark.
	enum class EEncodingOptions
	{
		AutoDetect,
		ForceAnsi,           // 8-bit Latin-1; characters above 255 become '?'
		ForceUnicode,        // UTF-16 little endian with a byte order mark
		ForceUTF8,           // UTF-8 with a byte order mark
		ForceUTF8WithoutBOM,
	};

	static bool LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename);
	// Reads UTF-8 (with or without a byte order mark) or UTF-16 with a byte order mark. A NUL byte
	// stays in the text as a character: Len() counts it, though *Result ends there.
	static bool LoadFileToString(FString& Result, const TCHAR* Filename);
	// As above, and a file larger than MaxSize bytes is refused before it is read (MaxSize < 0: no
	// limit). False with OutError saying why ("no such file", "not a regular file (a FIFO)", ...),
	// for the caller's own message; nothing is logged.
	static bool LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename, int64 MaxSize, FString& OutError);
	static bool LoadFileToString(FString& Result, const TCHAR* Filename, int64 MaxSize, FString& OutError);
	// The line (from 1) holding the first NUL character of a text, or 0 when it has none: readers of
	// text files report it instead of reading only up to it.
	static int32 FindLineOfNulCharacter(const FString& Text);
	// The lines of a text file, without their line ends ("\n" or "\r\n").
	static bool LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename);

	static bool SaveArrayToFile(const TArray<uint8>& Array, const TCHAR* Filename);
	static bool SaveStringToFile(const FString& String, const TCHAR* Filename,
		EEncodingOptions EncodingOptions = EEncodingOptions::AutoDetect);

	// Deletes the temporary files that saves of processes no longer running left in a folder
	// (killed in the middle of a save). Returns how many it deleted.
	static int32 DeleteStaleTemporaryFiles(const FString& Folder);

private:
	static bool SaveBytesAtomically(const uint8* Data, int64 Size, const TCHAR* Filename);
};
