// UConsole: the console of a game viewport. The console key opens it for typing; while it is open
// it takes typed text, and Enter runs the line as a console command.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "InputCoreTypes.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

class UGameViewportClient;

class ENGINE_API UConsole : public UObject
{
	DECLARE_CLASS_BODY(UConsole, UObject)

public:
	UConsole();

	// The state while typing a line.
	static const FName NAME_Typing;

	// A key event that reached the viewport; true if the console used it. The console key (a key
	// of UInputSettings::ConsoleKeys) opens and closes; while open, Escape closes, Backspace
	// deletes, Enter runs the typed line, and every key is taken.
	virtual bool InputKey(int32 ControllerId, FKey Key, EInputEvent Event, float AmountDepressed = 1.0f, bool bGamepad = false);
	// Typed text; taken while open.
	virtual bool InputChar(int32 ControllerId, const FString& Unicode);

	// NAME_None while closed.
	FName GetConsoleState() const { return ConsoleState; }
	bool IsOpen() const { return !ConsoleState.IsNone(); }
	void FakeGotoState(FName NextStateName);

	// Runs a line through the console manager in the viewport's world.
	virtual void ConsoleCommand(const FString& Command);

	const FString& GetTypedString() const { return TypedStr; }
	void SetInputText(const FString& Text) { TypedStr = Text; }

	// The lines run so far, oldest first.
	const TArray<FString>& GetHistory() const { return History; }

	FName ConsoleState;

private:
	bool IsConsoleKey(const FKey& Key) const;

	FString TypedStr;
	TArray<FString> History;
	// A console key's press is followed by its character; that one is not text.
	bool bSwallowNextChar = false;
};
