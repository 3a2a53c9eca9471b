// FInputChord: a key together with the modifier keys that must be held with it, the unit in which
// editor commands are bound to the keyboard.
#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"

struct UNREALED_API FInputChord
{
	// No key: matches nothing.
	FInputChord();
	// The key on its own, without modifiers.
	FInputChord(const FKey InKey);
	FInputChord(const FKey InKey, const bool bInShift, const bool bInCtrl, const bool bInAlt, const bool bInCmd);

	// A chord binds something only with a key that is not itself a modifier.
	bool IsValidChord() const;

	bool NeedsShift() const { return bShift; }
	bool NeedsControl() const { return bCtrl; }
	bool NeedsAlt() const { return bAlt; }
	bool NeedsCommand() const { return bCmd; }
	bool HasAnyModifierKeys() const { return bShift || bCtrl || bAlt || bCmd; }

	// What a user reads in a menu, e.g. "Ctrl+Shift+P"; empty for a chord without key.
	FText GetInputText() const;

	bool operator==(const FInputChord& Other) const
	{
		return Key == Other.Key && bShift == Other.bShift && bCtrl == Other.bCtrl && bAlt == Other.bAlt && bCmd == Other.bCmd;
	}
	bool operator!=(const FInputChord& Other) const { return !(*this == Other); }

	friend uint32 GetTypeHash(const FInputChord& Chord)
	{
		const uint32 Modifiers = (Chord.bShift ? 1u : 0u) | (Chord.bCtrl ? 2u : 0u) | (Chord.bAlt ? 4u : 0u) | (Chord.bCmd ? 8u : 0u);
		return HashCombine(GetTypeHash(Chord.Key), Modifiers);
	}

	FKey Key;
	bool bShift = false;
	bool bCtrl = false;
	bool bAlt = false;
	bool bCmd = false;
};
