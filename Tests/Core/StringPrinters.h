// Lets GoogleTest show strings, names and texts as text in failure messages.
#pragma once

#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"

#include <ostream>

inline void PrintTo(const FString& String, std::ostream* Stream)
{
	*Stream << '"' << TCHAR_TO_UTF8(*String) << '"';
}

inline void PrintTo(const FName& Name, std::ostream* Stream)
{
	*Stream << "FName(" << TCHAR_TO_UTF8(*Name.ToString()) << ')';
}
