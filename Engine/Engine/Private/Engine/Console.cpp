/*
 * Turns key and character events into a command line and runs it. Key presses open and close the
 * console and edit or submit TypedStr, while printable text arrives separately through InputChar.
 * FakeGotoState makes the state changes, and ConsoleCommand records a finished line before passing
 * it to the console manager.
 */
#include "Engine/Console.h"

#include "Engine/GameViewportClient.h"
#include "GameFramework/InputSettings.h"
#include "HAL/IConsoleManager.h"
#include "Misc/OutputDeviceRedirector.h"
#include "UObject/Reflection.h"
#include "Templates/Casts.h"

DEFINE_LOG_CATEGORY_STATIC(LogConsole, Log, All);

DEFINE_CLASS(UConsole, "Engine")
{
	Class.Flags(CLASS_Transient | CLASS_Config).Config("Input");
}

const FName UConsole::NAME_Typing(TEXT("Typing"));

UConsole::UConsole() = default;

bool UConsole::IsConsoleKey(const FKey& Key) const
{
	return UInputSettings::GetInputSettings()->ConsoleKeys.Contains(Key);
}

bool UConsole::InputKey(int32 ControllerId, FKey Key, EInputEvent Event, float AmountDepressed, bool bGamepad)
{
	if (Event == IE_Pressed && IsConsoleKey(Key))
	{
		FakeGotoState(IsOpen() ? NAME_None : NAME_Typing);
		// Must follow FakeGotoState, which clears the flag; set earlier, the character of this key
		// press would end up in TypedStr.
		bSwallowNextChar = true;
		return true;
	}
	if (!IsOpen())
	{
		return false;
	}
	if (Event == IE_Pressed || Event == IE_Repeat)
	{
		if (Key == EKeys::Escape && Event == IE_Pressed)
		{
			FakeGotoState(NAME_None);
		}
		else if (Key == EKeys::Enter && Event == IE_Pressed)
		{
			// The line is copied first because closing clears TypedStr. The command then runs with
			// the console already closed, so a state change it makes is not undone here.
			const FString Line = TypedStr;
			TypedStr.Reset();
			FakeGotoState(NAME_None);
			if (!Line.IsEmpty())
			{
				ConsoleCommand(Line);
			}
		}
		else if (Key == EKeys::BackSpace && TypedStr.Len() > 0)
		{
			TypedStr = TypedStr.LeftChop(1);
		}
	}
	// An open console takes every key, so the game does not act on what is typed.
	return true;
}

bool UConsole::InputChar(int32 ControllerId, const FString& Unicode)
{
	// The character of the console key that was just pressed is not text.
	const bool bConsoleKeyCharacter = bSwallowNextChar && Unicode.Len() == 1 && (Unicode[0] == TEXT('`') || Unicode[0] == TEXT('~'));
	// Cleared by the first character event, whatever it holds, so a later backquote can be typed
	// as text.
	bSwallowNextChar = false;
	if (bConsoleKeyCharacter)
	{
		return IsOpen();
	}
	if (!IsOpen())
	{
		return false;
	}
	for (TCHAR Character : Unicode)
	{
		// Control characters come as keys (Enter, Backspace, Escape), not as text.
		if (Character >= 0x20 && Character != 0x7f)
		{
			TypedStr.AppendChar(Character);
		}
	}
	return true;
}

void UConsole::FakeGotoState(FName NextStateName)
{
	ConsoleState = NextStateName;
	if (NextStateName.IsNone())
	{
		TypedStr.Reset();
	}
	bSwallowNextChar = false;
}

void UConsole::ConsoleCommand(const FString& Command)
{
	History.Add(Command);
	UE_LOG(LogConsole, Log, TEXT("Cmd: %s"), *Command);
	// With another kind of outer the cast gives null, and the command runs without a world.
	const UGameViewportClient* Viewport = Cast<UGameViewportClient>(GetOuter());
	IConsoleManager::Get().ProcessUserConsoleInput(*Command, *GLog, Viewport ? Viewport->GetWorld() : nullptr);
}
