/*
 * Converts log verbosity levels to names and back. Parsing compares the input with what ToString
 * gives for each level, so a level renamed there is parsed under its new name too.
 */
#include "Logging/LogVerbosity.h"

#include "Containers/UnrealString.h"

namespace
{
	bool EqualsIgnoreCase(const TCHAR* A, const TCHAR* B)
	{
		auto Upper = [](TCHAR C) { return C >= u'a' && C <= u'z' ? TCHAR(C - u'a' + u'A') : C; };
		for (; *A && *B; ++A, ++B)
		{
			if (Upper(*A) != Upper(*B))
			{
				return false;
			}
		}
		// At least one string has ended here. They match only if both have, so "Log" does not
		// equal "LogX".
		return *A == *B;
	}
}

const TCHAR* ToString(ELogVerbosity::Type Verbosity)
{
	switch (Verbosity & ELogVerbosity::VerbosityMask)
	{
	case ELogVerbosity::NoLogging: return TEXT("NoLogging");
	case ELogVerbosity::Fatal: return TEXT("Fatal");
	case ELogVerbosity::Error: return TEXT("Error");
	case ELogVerbosity::Warning: return TEXT("Warning");
	case ELogVerbosity::Display: return TEXT("Display");
	case ELogVerbosity::Log: return TEXT("Log");
	case ELogVerbosity::Verbose: return TEXT("Verbose");
	case ELogVerbosity::VeryVerbose: return TEXT("VeryVerbose");
	default: return TEXT("UnknownVerbosity");
	}
}

ELogVerbosity::Type ParseLogVerbosityFromString(const TCHAR* VerbosityString)
{
	if (!VerbosityString)
	{
		return ELogVerbosity::Log;
	}
	for (uint8 Value = ELogVerbosity::NoLogging; Value < ELogVerbosity::NumVerbosity; ++Value)
	{
		const ELogVerbosity::Type Verbosity = ELogVerbosity::Type(Value);
		if (EqualsIgnoreCase(VerbosityString, ToString(Verbosity)))
		{
			return Verbosity;
		}
	}
	// ToString has no case that returns "All", so the loop above cannot find it.
	if (EqualsIgnoreCase(VerbosityString, TEXT("All")))
	{
		return ELogVerbosity::All;
	}
	// An unknown name gives the same result as null or a real "Log"; callers cannot tell them
	// apart.
	return ELogVerbosity::Log;
}

ELogVerbosity::Type ParseLogVerbosityFromString(const FString& VerbosityString)
{
	return ParseLogVerbosityFromString(*VerbosityString);
}
