// Platform services that have no better home, in their platform-independent form.
#pragma once

#include "CoreTypes.h"

struct CORE_API FGenericPlatformMisc
{
	// The name of the build target this process runs as (e.g. "TarnwickEditor"). Game modules
	// register it when their library loads; it is empty until then.
	static void SetUBTTargetName(const TCHAR* InTargetName);
	static const TCHAR* GetUBTTargetName();

	// The error code of the system call that failed last on this thread (errno).
	static uint32 GetLastError();
	// The system's text for an error code (0: the last error), in OutBuffer, which it returns.
	static const TCHAR* GetSystemErrorMessage(TCHAR* OutBuffer, int32 BufferCount, int32 Error);
};
