/*
 * Keeps one process-wide target name, and reads errno values and turns them into text in a
 * caller's buffer.
 */
#include "GenericPlatform/GenericPlatformMisc.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace
{
	std::u16string& UBTTargetName()
	{
		// A function-local static: game module libraries set it from their own static initialisation.
		static std::u16string Name;
		return Name;
	}
}

void FGenericPlatformMisc::SetUBTTargetName(const TCHAR* InTargetName)
{
	UBTTargetName() = InTargetName ? InTargetName : u"";
}

const TCHAR* FGenericPlatformMisc::GetUBTTargetName()
{
	// The pointer reaches into the stored string, so a later SetUBTTargetName can invalidate it.
	return UBTTargetName().c_str();
}

uint32 FGenericPlatformMisc::GetLastError()
{
	return static_cast<uint32>(errno);
}

const TCHAR* FGenericPlatformMisc::GetSystemErrorMessage(TCHAR* OutBuffer, int32 BufferCount, int32 Error)
{
	if (!OutBuffer || BufferCount <= 0)
	{
		return OutBuffer;
	}
	const char* Message = std::strerror(Error != 0 ? Error : errno);
	// Stopping at Index + 1 leaves room for the terminator: a BufferCount of 4 takes three
	// characters and the zero.
	int32 Index = 0;
	// The system's messages are ASCII.
	for (; Message[Index] && Index + 1 < BufferCount; ++Index)
	{
		OutBuffer[Index] = static_cast<TCHAR>(static_cast<unsigned char>(Message[Index]));
	}
	OutBuffer[Index] = 0;
	return OutBuffer;
}
