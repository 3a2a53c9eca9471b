// A registered console variable holding a number: its help text, flags and value.
#pragma once

#include "HAL/IConsoleManager.h"

// Stores a single float and serves the text and integer views from it, converting on each call.
// Null help becomes empty text. There is no locking here, so callers must coordinate access across
// threads.
class FConsoleVariableFloat final : public IConsoleVariable
{
public:
	FConsoleVariableFloat(float InDefaultValue, const TCHAR* InHelp, uint32 InFlags)
		: Help(InHelp ? InHelp : TEXT(""))
		, Flags(static_cast<EConsoleVariableFlags>(InFlags))
		, Value(InDefaultValue)
	{
	}

	const TCHAR* GetHelp() const override { return *Help; }
	void SetHelp(const TCHAR* InHelp) override { Help = InHelp ? InHelp : TEXT(""); }
	EConsoleVariableFlags GetFlags() const override { return Flags; }
	void SetFlags(const EConsoleVariableFlags InFlags) override { Flags = InFlags; }
	IConsoleVariable* AsVariable() override { return this; }

	// Parses into a local first, so null or unparsable text returns false and leaves the old value
	// in place.
	bool Set(const TCHAR* InValue) override
	{
		float Parsed = 0.0f;
		if (!InValue || !LexTryParseString(Parsed, InValue))
		{
			return false;
		}
		Value = Parsed;
		return true;
	}
	void Set(float InValue) override { Value = InValue; }
	// The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
	int32 GetInt() const override { return static_cast<int32>(Value); }
	float GetFloat() const override { return Value; }
	FString GetString() const override { return FString::SanitizeFloat(Value); }

private:
	FString Help;
	EConsoleVariableFlags Flags;
	float Value;
};
