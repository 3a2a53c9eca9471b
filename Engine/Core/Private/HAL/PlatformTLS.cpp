#include "HAL/PlatformTLS.h"

#include <sys/syscall.h>
#include <unistd.h>

uint32 FPlatformTLS::GetCurrentThreadId()
{
	// The kernel's thread id is cheap to cache per thread and readable in debuggers and logs.
	thread_local const uint32 ThreadId = static_cast<uint32>(::syscall(SYS_gettid));
	return ThreadId;
}
