/*
 * Routes the Log and Logf overloads into the device's own Serialize. Whatever the caller leaves
 * out is filled in with Log verbosity and the category NAME_None. The formatting variants expand
 * their arguments completely before the device sees the text.
 */
#include "Misc/OutputDevice.h"

#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"

#include <cstdarg>

FOutputDevice::~FOutputDevice() = default;

void FOutputDevice::Log(const TCHAR* Text)
{
	Serialize(Text, ELogVerbosity::Log, NAME_None);
}

void FOutputDevice::Log(const FString& Text)
{
	Serialize(*Text, ELogVerbosity::Log, NAME_None);
}

void FOutputDevice::Log(ELogVerbosity::Type Verbosity, const TCHAR* Text)
{
	Serialize(Text, Verbosity, NAME_None);
}

void FOutputDevice::Log(const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* Text)
{
	Serialize(Text, Verbosity, Category);
}

void FOutputDevice::Logf(const TCHAR* Format, ...)
{
	va_list Args;
	va_start(Args, Format);
	const FString Text = FString::Vprintf(Format, Args);
	va_end(Args);
	// Text is a local string, so the pointer is good only during the call; a device that needs the
	// text later must copy it.
	Serialize(*Text, ELogVerbosity::Log, NAME_None);
}

void FOutputDevice::Logf(ELogVerbosity::Type Verbosity, const TCHAR* Format, ...)
{
	va_list Args;
	va_start(Args, Format);
	const FString Text = FString::Vprintf(Format, Args);
	va_end(Args);
	Serialize(*Text, Verbosity, NAME_None);
}

void FOutputDevice::CategorizedLogf(const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* Format, ...)
{
	va_list Args;
	va_start(Args, Format);
	const FString Text = FString::Vprintf(Format, Args);
	va_end(Args);
	Serialize(*Text, Verbosity, Category);
}
