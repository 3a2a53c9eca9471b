/*
 * Loads whole files as bytes, text or lines, and saves by writing a temporary file that is then
 * renamed over the target. Loads go through ReadWholeFile, which takes only regular files and can
 * enforce a size limit; the text forms pass its bytes to DecodeText, which picks the encoding from
 * a byte order mark. Saves encode their text and end in SaveBytesAtomically. The temporary names
 * it builds and the pattern ProcessIdOfTemporaryFile parses must stay in step, because
 * DeleteStaleTemporaryFiles relies on them to find what dead processes left behind.
 */
#include "Misc/FileHelper.h"

#include "Containers/StringConv.h"
#include "GenericPlatform/GenericPlatformFile.h"
#include "HAL/PlatformProcess.h"
#include "Logging/LogMacros.h"
#include "Misc/Paths.h"
#include "Templates/UniquePtr.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

DEFINE_LOG_CATEGORY_STATIC(LogFileHelper, Log, All);

namespace
{
	// The result completes a sentence: ReadWholeFile puts it in parentheses, as in "not a regular
	// file (a FIFO)".
	const TCHAR* DescribeFileType(mode_t Mode)
	{
		if (S_ISFIFO(Mode))
		{
			return TEXT("a FIFO");
		}
		if (S_ISDIR(Mode))
		{
			return TEXT("a directory");
		}
		if (S_ISCHR(Mode) || S_ISBLK(Mode))
		{
			return TEXT("a device");
		}
		if (S_ISSOCK(Mode))
		{
			return TEXT("a socket");
		}
		return TEXT("not a plain file");
	}

	// False with OutError saying why; bNotRegular tells a refused kind of file from a failed read.
	bool ReadWholeFile(const TCHAR* Filename, int64 MaxSize, std::string& OutBytes, FString& OutError, bool& bOutNotRegular)
	{
		bOutNotRegular = false;
		// Without O_NONBLOCK, opening a FIFO waits for a writer: the check below would come too late.
		const int File = ::open(TCHAR_TO_UTF8(Filename), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
		if (File < 0)
		{
			OutError = FString(UTF8_TO_TCHAR(std::strerror(errno)));
			return false;
		}
		// The checks use the open descriptor, not the path, so the file judged here is the one
		// read below even if the path is replaced meanwhile.
		struct stat Status = {};
		if (::fstat(File, &Status) != 0 || !S_ISREG(Status.st_mode))
		{
			OutError = FString::Printf(TEXT("not a regular file (%s)"), DescribeFileType(Status.st_mode));
			bOutNotRegular = true;
			::close(File);
			return false;
		}
		// A negative MaxSize means no limit, and a file of exactly MaxSize bytes passes.
		if (MaxSize >= 0 && Status.st_size > MaxSize)
		{
			OutError = FString::Printf(TEXT("%lld bytes, more than the %lld allowed"), static_cast<long long>(Status.st_size),
				static_cast<long long>(MaxSize));
			::close(File);
			return false;
		}
		OutBytes.clear();
		// The size only guides the allocation. The loop reads until the end of the file, since
		// files such as those under /proc report 0 bytes and still have contents.
		OutBytes.reserve(static_cast<size_t>(Status.st_size));
		char Buffer[16384];
		for (;;)
		{
			const ssize_t Read = ::read(File, Buffer, sizeof(Buffer));
			// A signal can interrupt a read before it delivers a byte; that is no failure, so the
			// read is tried again.
			if (Read < 0 && errno == EINTR)
			{
				continue;
			}
			if (Read <= 0)
			{
				// Zero means the end of the file and is the only success, with OutError emptied.
				// The error text is taken before close, which may change errno.
				OutError = Read < 0 ? FString(UTF8_TO_TCHAR(std::strerror(errno))) : FString();
				::close(File);
				return Read == 0;
			}
			OutBytes.append(Buffer, static_cast<size_t>(Read));
			// A file that grows while it is read stops at its limit all the same.
			if (MaxSize >= 0 && static_cast<int64>(OutBytes.size()) > MaxSize)
			{
				OutError = FString::Printf(TEXT("more than the %lld bytes allowed"), static_cast<long long>(MaxSize));
				::close(File);
				return false;
			}
		}
	}

	// The forms without an error for the caller: a refused kind of file is said here.
	bool ReadWholeFileLogged(const TCHAR* Filename, std::string& OutBytes)
	{
		FString Error;
		bool bNotRegular = false;
		if (ReadWholeFile(Filename, -1, OutBytes, Error, bNotRegular))
		{
			return true;
		}
		// Other failures, such as a missing file, return false without a message.
		if (bNotRegular)
		{
			UE_LOG(LogFileHelper, Warning, TEXT("%s is %s; it is not read"), Filename, *Error);
		}
		return false;
	}

	// The file a path finally names, following symbolic links (also one whose file does not exist
	// yet). Empty, with errno set, for a loop of links.
	std::string ResolveSymbolicLinks(std::string Path)
	{
		// The bound ends two links that name each other; a chain of 40 links is treated as a loop
		// too.
		for (int Hops = 0; Hops < 40; ++Hops)
		{
			struct stat Stat;
			// lstat looks at the link itself, where stat would follow it. A path that does not
			// exist also leaves here, unchanged, so a save can create it.
			if (::lstat(Path.c_str(), &Stat) != 0 || !S_ISLNK(Stat.st_mode))
			{
				return Path;
			}
			char Target[PATH_MAX];
			// readlink writes no terminator, so one byte of the buffer is kept free for it.
			const ssize_t Length = ::readlink(Path.c_str(), Target, sizeof(Target) - 1);
			if (Length < 0)
			{
				return Path;
			}
			Target[Length] = 0;
			const size_t Slash = Path.rfind('/');
			// A relative target counts from the link's own folder: "Config/A.ini" linking to
			// "B.ini" gives "Config/B.ini". An absolute target, or a link without a folder in its
			// path, is taken as it is.
			Path = Target[0] == '/' || Slash == std::string::npos ? std::string(Target) : Path.substr(0, Slash + 1) + Target;
		}
		errno = ELOOP;
		return std::string();
	}

	// The process id in a name that a save's temporary file has ("<name>.<pid>.<n>.tmp"), or 0.
	uint32 ProcessIdOfTemporaryFile(const FString& Name)
	{
		if (!Name.EndsWith(TEXT(".tmp"), ESearchCase::CaseSensitive))
		{
			return 0;
		}
		// "Game.ini.4242.7.tmp" becomes "Game.ini.4242.7" here; the last dot then splits off the
		// counter 7, and the last dot of the rest splits off the id 4242.
		const FString Stem = Name.LeftChop(4);
		int32 CounterDot = INDEX_NONE;
		if (!Stem.FindLastChar(TEXT('.'), CounterDot) || CounterDot == Stem.Len() - 1)
		{
			return 0;
		}
		int32 PidDot = INDEX_NONE;
		const FString BeforeCounter = Stem.Left(CounterDot);
		// A dot at position 0 would leave no file name before the id, so ".4242.7.tmp" is not
		// taken for a save's file.
		if (!BeforeCounter.FindLastChar(TEXT('.'), PidDot) || PidDot == 0 || PidDot == BeforeCounter.Len() - 1)
		{
			return 0;
		}
		auto IsNumber = [](const FString& Text)
		{
			for (const TCHAR Char : Text)
			{
				if (Char < TEXT('0') || Char > TEXT('9'))
				{
					return false;
				}
			}
			// Ten digits hold the largest uint32, 4294967295, and keep std::stoull below from
			// overflowing and throwing.
			return !Text.IsEmpty() && Text.Len() <= 10;
		};
		const FString Pid = BeforeCounter.RightChop(PidDot + 1);
		if (!IsNumber(Pid) || !IsNumber(Stem.RightChop(CounterDot + 1)))
		{
			return 0;
		}
		const unsigned long long Value = std::stoull(TCHAR_TO_UTF8(*Pid));
		// Ten digits can still exceed 32 bits: 4294967296 gives 0 rather than being cut down to
		// another process's id.
		return Value <= 0xFFFFFFFFull ? static_cast<uint32>(Value) : 0;
	}

	// Every character of the file is kept, a NUL too: the readers of text files say where one is
	// rather than lose the rest of the file to it.
	FString DecodeText(const std::string& Bytes)
	{
		const auto* Data = reinterpret_cast<const uint8*>(Bytes.data());
		const size_t Size = Bytes.size();
		if (Size >= 2 && Data[0] == 0xFF && Data[1] == 0xFE)
		{
			std::u16string Text;
			// Starts after the mark and takes whole pairs, low byte first: 41 00 gives 0x0041,
			// "A". An odd last byte is dropped.
			for (size_t Index = 2; Index + 1 < Size; Index += 2)
			{
				Text.push_back(static_cast<TCHAR>(Data[Index] | (Data[Index + 1] << 8)));
			}
			return FString(MoveTemp(Text));
		}
		if (Size >= 2 && Data[0] == 0xFE && Data[1] == 0xFF)
		{
			std::u16string Text;
			for (size_t Index = 2; Index + 1 < Size; Index += 2)
			{
				Text.push_back(static_cast<TCHAR>((Data[Index] << 8) | Data[Index + 1]));
			}
			return FString(MoveTemp(Text));
		}
		// The UTF-8 mark is skipped so that it does not become the first character; bytes without
		// any mark are read as UTF-8.
		const size_t Start = Size >= 3 && Data[0] == 0xEF && Data[1] == 0xBB && Data[2] == 0xBF ? 3 : 0;
		return FString(StringConv::UTF8ToTCHAR(Bytes.c_str() + Start, static_cast<int32>(Size - Start)));
	}
}

bool FFileHelper::LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename)
{
	std::string Bytes;
	if (!ReadWholeFileLogged(Filename, Bytes))
	{
		return false;
	}
	// Result is touched only after the whole file was read, so a failed load leaves the caller's
	// old contents.
	Result.Reset();
	Result.Append(reinterpret_cast<const uint8*>(Bytes.data()), static_cast<int32>(Bytes.size()));
	return true;
}

bool FFileHelper::LoadFileToString(FString& Result, const TCHAR* Filename)
{
	std::string Bytes;
	if (!ReadWholeFileLogged(Filename, Bytes))
	{
		return false;
	}
	Result = DecodeText(Bytes);
	return true;
}

bool FFileHelper::LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename, int64 MaxSize, FString& OutError)
{
	std::string Bytes;
	bool bNotRegular = false;
	if (!ReadWholeFile(Filename, MaxSize, Bytes, OutError, bNotRegular))
	{
		return false;
	}
	Result.Reset();
	Result.Append(reinterpret_cast<const uint8*>(Bytes.data()), static_cast<int32>(Bytes.size()));
	return true;
}

bool FFileHelper::LoadFileToString(FString& Result, const TCHAR* Filename, int64 MaxSize, FString& OutError)
{
	std::string Bytes;
	bool bNotRegular = false;
	if (!ReadWholeFile(Filename, MaxSize, Bytes, OutError, bNotRegular))
	{
		return false;
	}
	Result = DecodeText(Bytes);
	return true;
}

// Lines count from 1, so 0 can mean that there is no NUL. "a", a line feed, "b" and a NUL give 2.
int32 FFileHelper::FindLineOfNulCharacter(const FString& Text)
{
	int32 Line = 1;
	for (int32 Index = 0; Index < Text.Len(); ++Index)
	{
		if (Text[Index] == TEXT('\n'))
		{
			++Line;
		}
		else if (Text[Index] == 0)
		{
			return Line;
		}
	}
	return 0;
}

bool FFileHelper::LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename)
{
	FString Text;
	if (!LoadFileToString(Text, Filename))
	{
		return false;
	}
	Result.Reset();
	FString Line;
	for (int32 Index = 0; Index < Text.Len(); ++Index)
	{
		const TCHAR Char = Text[Index];
		if (Char == TEXT('\n'))
		{
			// Windows line ends leave a "\r" before the "\n"; one is removed, and a "\r" elsewhere
			// in the line stays.
			if (Line.EndsWith(TEXT("\r")))
			{
				Line = Line.LeftChop(1);
			}
			Result.Add(Line);
			Line.Reset();
		}
		else
		{
			Line.AppendChar(Char);
		}
	}
	// Only text after the last line feed is left here: "a\nb\n" gives two lines, not a third empty
	// one. Empty lines in the middle are kept.
	if (!Line.IsEmpty())
	{
		Result.Add(Line);
	}
	return true;
}

bool FFileHelper::SaveArrayToFile(const TArray<uint8>& Array, const TCHAR* Filename)
{
	return SaveBytesAtomically(Array.GetData(), Array.Num(), Filename);
}

bool FFileHelper::SaveStringToFile(const FString& String, const TCHAR* Filename, EEncodingOptions EncodingOptions)
{
	switch (EncodingOptions)
	{
	case EEncodingOptions::ForceAnsi:
	{
		FTCHARToANSI Ansi(*String);
		return SaveBytesAtomically(reinterpret_cast<const uint8*>(Ansi.Get()), Ansi.Length(), Filename);
	}
	case EEncodingOptions::ForceUnicode:
	{
		// The mark and the low-byte-first order below are what DecodeText expects when it loads
		// the file again.
		std::string Bytes = "\xFF\xFE";
		for (const TCHAR Char : String)
		{
			Bytes.push_back(static_cast<char>(Char & 0xFF));
			Bytes.push_back(static_cast<char>(Char >> 8));
		}
		return SaveBytesAtomically(reinterpret_cast<const uint8*>(Bytes.data()), static_cast<int64>(Bytes.size()), Filename);
	}
	case EEncodingOptions::ForceUTF8:
	case EEncodingOptions::AutoDetect:
	case EEncodingOptions::ForceUTF8WithoutBOM:
	{
		FTCHARToUTF8 Utf8(*String);
		// Only ForceUTF8 writes a mark; AutoDetect saves the same bytes as ForceUTF8WithoutBOM.
		std::string Bytes = EncodingOptions == EEncodingOptions::ForceUTF8 ? "\xEF\xBB\xBF" : "";
		Bytes.append(Utf8.Get(), static_cast<size_t>(Utf8.Length()));
		return SaveBytesAtomically(reinterpret_cast<const uint8*>(Bytes.data()), static_cast<int64>(Bytes.size()), Filename);
	}
	}
	return false;
}

bool FFileHelper::SaveBytesAtomically(const uint8* Data, int64 Size, const TCHAR* Filename)
{
	if (!Filename || !*Filename)
	{
		errno = ENOENT;
		return false;
	}
	// A rename replaces the name it is given. Resolving first keeps a symbolic link in place and
	// replaces the file it leads to.
	const std::string Target = ResolveSymbolicLinks(TCHAR_TO_UTF8(Filename));
	if (Target.empty())
	{
		return false;
	}
	const FString TargetFilename = UTF8_TO_TCHAR(Target.c_str());
	IPlatformFile& PlatformFile = IPlatformFile::GetPlatformPhysical();
	const FString Folder = FPaths::GetPath(TargetFilename);
	if (!Folder.IsEmpty() && !PlatformFile.CreateDirectoryTree(*Folder))
	{
		return false;
	}

	struct stat Existing;
	const bool bExists = ::stat(Target.c_str(), &Existing) == 0 && S_ISREG(Existing.st_mode);
	if (bExists && Existing.st_nlink > 1)
	{
		UE_LOG(LogFileHelper, Warning,
			TEXT("%s is one of %u hard links to the same file: saving replaces it with a file of its own, and the other links keep the old contents"),
			*TargetFilename, static_cast<unsigned>(Existing.st_nlink));
	}

	// The new file sits beside the target, so the rename stays within one file system; the process
	// id and a counter keep concurrent writers of the same target apart, and tell a later start-up
	// whether the writer still runs.
	static std::atomic<uint32> SaveCounter{0};
	// Process 4242 saving "Game.ini" first writes "Game.ini.4242.0.tmp". Changing this format
	// means changing ProcessIdOfTemporaryFile.
	const FString TempFilename = FString::Printf(TEXT("%s.%u.%u.tmp"), *TargetFilename, FPlatformProcess::GetCurrentProcessId(),
		SaveCounter.fetch_add(1));
	auto Fail = [&TempFilename]()
	{
		// unlink may overwrite errno, so the cause of the failure is put back for the caller.
		const int Error = errno;
		::unlink(TCHAR_TO_UTF8(*TempFilename));
		errno = Error;
		return false;
	};

	{
		// The handle lives only in this block, so the file is closed before its owner, permissions
		// and name change.
		TUniquePtr<IFileHandle> File(PlatformFile.OpenWrite(*TempFilename));
		if (!File)
		{
			return false;
		}
		// On the disk before the rename, so a crash leaves the old file rather than an empty new one.
		if (!File->Write(Data, Size) || !File->Flush(/*bFullFlush=*/true))
		{
			return Fail();
		}
	}
	if (bExists)
	{
		// The permissions are given back always, the owner where this process may (as root): a
		// file it cannot give away stays this process's, as a new file would.
		if (::chown(TCHAR_TO_UTF8(*TempFilename), Existing.st_uid, Existing.st_gid) != 0 && errno != EPERM)
		{
			return Fail();
		}
		// Runs after chown, which can clear the set-user-ID and set-group-ID bits. The mask drops
		// the file type: 0100640 gives 0640.
		if (::chmod(TCHAR_TO_UTF8(*TempFilename), Existing.st_mode & 07777) != 0)
		{
			return Fail();
		}
	}
	// The destination comes first. Until this rename the target still has its old contents.
	if (!PlatformFile.MoveFile(*TargetFilename, *TempFilename))
	{
		return Fail();
	}
	return true;
}

int32 FFileHelper::DeleteStaleTemporaryFiles(const FString& Folder)
{
	struct FStaleFileVisitor final : IPlatformFile::FDirectoryVisitor
	{
		TArray<FString> Stale;
		bool Visit(const TCHAR* FilenameOrDirectory, bool bIsDirectory) override
		{
			// Files of this very process are left alone, since another thread may be saving right
			// now. A name that does not fit the pattern gives 0 and is skipped.
			const uint32 ProcessId = bIsDirectory ? 0 : ProcessIdOfTemporaryFile(FPaths::GetCleanFilename(FilenameOrDirectory));
			if (ProcessId != 0 && ProcessId != FPlatformProcess::GetCurrentProcessId() && !FPlatformProcess::IsApplicationRunning(ProcessId))
			{
				Stale.Add(FilenameOrDirectory);
			}
			return true;
		}
	};
	IPlatformFile& PlatformFile = IPlatformFile::GetPlatformPhysical();
	FStaleFileVisitor Visitor;
	PlatformFile.IterateDirectory(*Folder, Visitor);
	int32 Deleted = 0;
	// Deleting waits until the iteration is over, so the folder does not lose entries while it is
	// being walked.
	for (const FString& Stale : Visitor.Stale)
	{
		if (PlatformFile.DeleteFile(*Stale))
		{
			++Deleted;
		}
	}
	if (Deleted > 0)
	{
		UE_LOG(LogFileHelper, Log, TEXT("Deleted %d temporary files that saves of processes no longer running left in %s"), Deleted, *Folder);
	}
	return Deleted;
}
