#include "HAL/PlatformProcess.h"

#include "Containers/StringConv.h"

#include <chrono>
#include <thread>

#include <cerrno>

#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

void FPlatformProcess::Sleep(float Seconds)
{
	std::this_thread::sleep_for(std::chrono::duration<float>(Seconds > 0.0f ? Seconds : 0.0f));
}

const TCHAR* FPlatformProcess::GetModulePrefix()
{
	return TEXT("lib");
}

const TCHAR* FPlatformProcess::GetModuleExtension()
{
	return TEXT("so");
}

void* FPlatformProcess::GetDllHandle(const TCHAR* Filename)
{
	// Local binding keeps the symbols of each library copy to itself: a reloaded copy must not bind
	// its own exported names to those of the copy loaded before it.
	return Filename ? ::dlopen(TCHAR_TO_UTF8(Filename), RTLD_NOW | RTLD_LOCAL) : nullptr;
}

void* FPlatformProcess::GetDllExport(void* DllHandle, const TCHAR* ProcName)
{
	return DllHandle && ProcName ? ::dlsym(DllHandle, TCHAR_TO_UTF8(ProcName)) : nullptr;
}

void FPlatformProcess::FreeDllHandle(void* DllHandle)
{
	if (DllHandle)
	{
		::dlclose(DllHandle);
	}
}

FString FPlatformProcess::GetDllError()
{
	const char* Error = ::dlerror();
	return FString(UTF8_TO_TCHAR(Error ? Error : "no error"));
}

uint32 FPlatformProcess::GetCurrentProcessId()
{
	return static_cast<uint32>(::getpid());
}

bool FPlatformProcess::IsApplicationRunning(uint32 ProcessId)
{
	return ProcessId != 0 && (::kill(static_cast<pid_t>(ProcessId), 0) == 0 || errno == EPERM);
}
