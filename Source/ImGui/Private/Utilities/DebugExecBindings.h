// The toggle-input key as a debug exec binding of the player inputs: while the game has the
// keyboard, the player input runs the bound console command when the key is pressed with the
// right modifiers. Each call rewrites the one binding of a command; nothing is kept here and
// nothing is written to configuration files.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerInput.h"

struct FImGuiKeyInfo;

namespace DebugExecBindings
{
	// Binds the key to the command (which must not be empty) in the default object of UPlayerInput
	// (so that player inputs made later start with it) and in every existing player input. A key
	// that cannot be bound removes the command's binding instead.
	void ApplyToPlayerInputs(const FImGuiKeyInfo& KeyInfo, const FString& Command);

	// The engine binding for the key info: a Checked modifier must be held, an Unchecked one must
	// not be held, an Undetermined one does not matter.
	FKeyBind MakeKeyBind(const FImGuiKeyInfo& KeyInfo, const FString& Command);

	// Adds, overwrites or removes the first binding of the key bind's command (matched without
	// regard to case) in this player input.
	void ApplyToPlayerInput(UPlayerInput& PlayerInput, const FKeyBind& KeyBind);

	// A plain keyboard key: valid, not the any-key, no axis, no gamepad key, modifier or mouse button.
	bool CanBindKey(const FKey& Key);
}
