/*
 * Holds the process's command line in one shared state, guarded by a mutex, and builds a command
 * line string from argv. Set replaces both the current and the original text, while Append changes
 * the current text alone, so the original keeps what was last set. Reset clears both and the
 * initialized flag. BuildFromArgV touches no shared state; its result has to be handed to Set to
 * take effect.
 */
#include "Misc/CommandLine.h"

#include <mutex>

namespace
{
	// Function-local so the command line can be set from any library's static initialisation.
	struct FCommandLineState
	{
		std::mutex Mutex;
		FString Current;
		FString Original;
		bool bInitialized = false;
	};

	FCommandLineState& GetState()
	{
		// Never deleted, so static destructors can still read the command line.
		static FCommandLineState* State = new FCommandLineState();
		return *State;
	}
}

bool FCommandLine::Set(const TCHAR* NewCommandLine)
{
	FCommandLineState& State = GetState();
	std::lock_guard Lock(State.Mutex);
	State.Current = NewCommandLine ? NewCommandLine : TEXT("");
	State.Original = State.Current;
	State.bInitialized = true;
	return true;
}

const TCHAR* FCommandLine::Get()
{
	FCommandLineState& State = GetState();
	std::lock_guard Lock(State.Mutex);
	return *State.Current;
}

const TCHAR* FCommandLine::GetOriginal()
{
	FCommandLineState& State = GetState();
	std::lock_guard Lock(State.Mutex);
	return *State.Original;
}

void FCommandLine::Append(const TCHAR* AppendString)
{
	FCommandLineState& State = GetState();
	std::lock_guard Lock(State.Mutex);
	if (AppendString)
	{
		State.Current += AppendString;
	}
	// Even a null AppendString marks the command line as initialized.
	State.bInitialized = true;
}

bool FCommandLine::IsInitialized()
{
	FCommandLineState& State = GetState();
	std::lock_guard Lock(State.Mutex);
	return State.bInitialized;
}

FString FCommandLine::BuildFromArgV(const TCHAR* Prefix, int32 ArgC, const ANSICHAR* const* ArgV, const TCHAR* Suffix)
{
	FString Result = Prefix ? Prefix : TEXT("");
	// ArgV[0] is the program name, so it is left out.
	for (int32 Index = 1; Index < ArgC; ++Index)
	{
		FString Argument(ArgV[Index]);
		if (Argument.Contains(TEXT(" ")))
		{
			// Keep the key outside the quotes so that FParse::Value finds "Key=".
			int32 QuoteAt = 0;
			if (Argument.StartsWith(TEXT("-")))
			{
				const int32 Equals = Argument.Find(TEXT("="));
				// For -Key=a b the '=' is at 4 and the quote goes in at 5, giving -Key="a b";
				// without '=' the whole argument is quoted.
				QuoteAt = Equals == INDEX_NONE ? 0 : Equals + 1;
			}
			Argument = Argument.Left(QuoteAt) + TEXT("\"") + Argument.Mid(QuoteAt) + TEXT("\"");
		}
		if (!Result.IsEmpty())
		{
			Result.AppendChar(TEXT(' '));
		}
		Result += Argument;
	}
	if (Suffix && *Suffix)
	{
		if (!Result.IsEmpty())
		{
			Result.AppendChar(TEXT(' '));
		}
		Result += Suffix;
	}
	return Result;
}

void FCommandLine::Reset()
{
	FCommandLineState& State = GetState();
	std::lock_guard Lock(State.Mutex);
	State.Current.Reset();
	State.Original.Reset();
	State.bInitialized = false;
}
