/*
 * Describes a key with its modifiers and turns it into menu text.
 */
#include "Framework/Commands/InputChord.h"

FInputChord::FInputChord() = default;

FInputChord::FInputChord(const FKey InKey)
	: Key(InKey)
{
}

FInputChord::FInputChord(const FKey InKey, const bool bInShift, const bool bInCtrl, const bool bInAlt, const bool bInCmd)
	: Key(InKey)
	, bShift(bInShift)
	, bCtrl(bInCtrl)
	, bAlt(bInAlt)
	, bCmd(bInCmd)
{
}

// A modifier key alone is no chord: Ctrl+S is valid, Ctrl by itself is not.
bool FInputChord::IsValidChord() const
{
	return Key.IsValid() && !Key.IsModifierKey();
}

// S with Shift and Ctrl gives Ctrl+Shift+S. Without a valid key the text is empty, whatever the
// modifiers.
FText FInputChord::GetInputText() const
{
	if (!Key.IsValid())
	{
		return FText::GetEmpty();
	}
	FString Text;
	// The order a platform menu shows them in.
	if (bCtrl)
	{
		Text += TEXT("Ctrl+");
	}
	if (bCmd)
	{
		Text += TEXT("Cmd+");
	}
	if (bAlt)
	{
		Text += TEXT("Alt+");
	}
	if (bShift)
	{
		Text += TEXT("Shift+");
	}
	Text += Key.GetDisplayName().ToString();
	return FText::FromString(Text);
}
