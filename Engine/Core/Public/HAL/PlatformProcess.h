// Processes, sleeping and shared libraries on this platform.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

struct CORE_API FPlatformProcess
{
	// Blocks the calling thread for at least the given time.
	static void Sleep(float Seconds);

	// File name parts of a shared library: lib<Name>.so.
	static const TCHAR* GetModulePrefix();
	static const TCHAR* GetModuleExtension();

	// Loads a shared library (symbols resolved now, kept local to it); null if it cannot be loaded,
	// and then GetDllError tells why.
	static void* GetDllHandle(const TCHAR* Filename);
	// The address of an exported symbol of a loaded library, or null.
	static void* GetDllExport(void* DllHandle, const TCHAR* ProcName);
	static void FreeDllHandle(void* DllHandle);
	// Why the last GetDllHandle of this thread failed.
	static FString GetDllError();

	static uint32 GetCurrentProcessId();
	// Whether a process of that id exists (also one that belongs to another user).
	static bool IsApplicationRunning(uint32 ProcessId);
};
