// A registered console command: its help text and flags, and the delegate it runs, of any of the
// command delegate types.
#pragma once

#include "HAL/IConsoleManager.h"

#include <type_traits>

// TDelegate picks the call at compile time: Execute keeps only the branch that matches it, so one
// template serves six delegate signatures and hands each the subset of arguments, world and output
// device it takes.
template<typename TDelegate>
class TConsoleCommand final : public IConsoleCommand
{
public:
	TConsoleCommand(const TCHAR* InHelp, const TDelegate& InDelegate, uint32 InFlags)
		: Help(InHelp ? InHelp : TEXT(""))
		, Flags(static_cast<EConsoleVariableFlags>(InFlags))
		, Delegate(InDelegate)
	{
	}

	// The pointer refers to the buffer of Help, so a later SetHelp or the end of the command can
	// leave it dangling.
	const TCHAR* GetHelp() const override { return *Help; }
	void SetHelp(const TCHAR* InHelp) override { Help = InHelp ? InHelp : TEXT(""); }
	EConsoleVariableFlags GetFlags() const override { return Flags; }
	void SetFlags(const EConsoleVariableFlags InFlags) override { Flags = InFlags; }
	IConsoleCommand* AsCommand() override { return this; }

	// The result tells whether a delegate was run, not whether the command achieved anything:
	// false means that nothing was bound.
	bool Execute(const TArray<FString>& Args, UWorld* InWorld, FOutputDevice& OutputDevice) override
	{
		if (!Delegate.IsBound())
		{
			return false;
		}
		// Each delegate type takes what it asked for; commands without arguments ignore them.
		if constexpr (std::is_same_v<TDelegate, FConsoleCommandDelegate>)
		{
			Delegate.Execute();
		}
		else if constexpr (std::is_same_v<TDelegate, FConsoleCommandWithArgsDelegate>)
		{
			Delegate.Execute(Args);
		}
		else if constexpr (std::is_same_v<TDelegate, FConsoleCommandWithWorldDelegate>)
		{
			Delegate.Execute(InWorld);
		}
		else if constexpr (std::is_same_v<TDelegate, FConsoleCommandWithWorldAndArgsDelegate>)
		{
			Delegate.Execute(Args, InWorld);
		}
		else if constexpr (std::is_same_v<TDelegate, FConsoleCommandWithOutputDeviceDelegate>)
		{
			Delegate.Execute(OutputDevice);
		}
		else
		{
			// A delegate type not listed above must be the one with all three parameters; any
			// other type stops compilation here.
			static_assert(std::is_same_v<TDelegate, FConsoleCommandWithWorldArgsAndOutputDeviceDelegate>);
			Delegate.Execute(Args, InWorld, OutputDevice);
		}
		return true;
	}

private:
	FString Help;
	EConsoleVariableFlags Flags;
	TDelegate Delegate;
};
