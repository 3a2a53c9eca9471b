#include "Misc/FileHelper.h"

#include "Containers/StringConv.h"
#include "GenericPlatform/GenericPlatformFile.h"
#include "HAL/PlatformProcess.h"
#include "Logging/LogMacros.h"
#include "Misc/Paths.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

DEFINE_LOG_CATEGORY_STATIC(LogFileHelper, Log, All);

namespace
{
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
		struct stat Status = {};
		if (::fstat(File, &Status) != 0 || !S_ISREG(Status.st_mode))
		{
			OutError = FString::Printf(TEXT("not a regular file (%s)"), DescribeFileType(Status.st_mode));
			bOutNotRegular = true;
			::close(File);
			return false;
		}
		if (MaxSize >= 0 && Status.st_size > MaxSize)
		{
			OutError = FString::Printf(TEXT("%lld bytes, more than the %lld allowed"), static_cast<long long>(Status.st_size),
				static_cast<long long>(MaxSize));
			::close(File);
			return false;
		}
		OutBytes.clear();
		OutBytes.reserve(static_cast<size_t>(Status.st_size));
		char Buffer[16384];
		for (;;)
		{
			const ssize_t Read = ::read(File, Buffer, sizeof(Buffer));
			if (Read < 0 && errno == EINTR)
			{
				continue;
			}
			if (Read <= 0)
			{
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
		if (bNotRegular)
		{
			UE_LOG(LogFileHelper, Warning, TEXT("%s is %s; it is not read"), Filename, *Error);
		}
		return false;
	}

	bool WriteAll(int File, const uint8* Data, int64 Size)
	{
		while (Size > 0)
		{
			const ssize_t Written = ::write(File, Data, static_cast<size_t>(Size));
			if (Written < 0 && errno == EINTR)
			{
				continue;
			}
			if (Written <= 0)
			{
				return false;
			}
			Data += Written;
			Size -= Written;
		}
		return true;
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
		return false;
	}
	IPlatformFile& PlatformFile = IPlatformFile::GetPlatformPhysical();
	const FString Folder = FPaths::GetPath(Filename);
	if (!Folder.IsEmpty() && !PlatformFile.CreateDirectoryTree(*Folder))
	{
		return false;
	}

	// The new file sits beside the target, so the rename stays within one file system; the process
	// id and a counter keep concurrent writers of the same target apart.
	static std::atomic<uint32> SaveCounter{0};
	const FString TempFilename = FString::Printf(TEXT("%s.%u.%u.tmp"), Filename, FPlatformProcess::GetCurrentProcessId(),
		SaveCounter.fetch_add(1));

	const int File = ::open(TCHAR_TO_UTF8(*TempFilename), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, 0666);
	if (File < 0)
	{
		return false;
	}
	// Flushed to disk before the rename, so a crash leaves the old file rather than an empty new one.
	const bool bWritten = WriteAll(File, Data, Size) && ::fsync(File) == 0;
	const bool bClosed = ::close(File) == 0;
	if (!bWritten || !bClosed || ::rename(TCHAR_TO_UTF8(*TempFilename), TCHAR_TO_UTF8(Filename)) != 0)
	{
		::unlink(TCHAR_TO_UTF8(*TempFilename));
		return false;
	}
	return true;
}
