/*
 * Turns a key with its modifier conditions into an engine key bind and writes it into player
 * inputs: first the class default object, then the existing instances. The command, not the key,
 * identifies a binding, so a new key overwrites the command's earlier entry and an unbindable key
 * deletes it.
 */
#include "Utilities/DebugExecBindings.h"

#include "ImGuiModuleSettings.h"
#include "UObject/Class.h"
#include "UObject/UObjectHash.h"

namespace
{
	// The modifier field requires the modifier, the ignore field forbids it.
	void SetModifier(ECheckBoxState Condition, bool& bModifier, bool& bIgnore)
	{
		// The two flags are never both true, and Undetermined leaves both false.
		bModifier = Condition == ECheckBoxState::Checked;
		bIgnore = Condition == ECheckBoxState::Unchecked;
	}
}

namespace DebugExecBindings
{
	void ApplyToPlayerInputs(const FImGuiKeyInfo& KeyInfo, const FString& Command)
	{
		checkf(!Command.IsEmpty(), TEXT("Empty command."));

		const FKeyBind KeyBind = MakeKeyBind(KeyInfo, Command);

		// Player inputs made later copy their bindings from the default object.
		if (UPlayerInput* DefaultPlayerInput = GetMutableDefault<UPlayerInput>())
		{
			ApplyToPlayerInput(*DefaultPlayerInput, KeyBind);
		}

		TArray<UObject*> PlayerInputs;
		// Instances of subclasses count too. The flag leaves out default objects; the base class's
		// own was handled above.
		GetObjectsOfClass(UPlayerInput::StaticClass(), PlayerInputs, true, RF_ClassDefaultObject);
		for (UObject* PlayerInput : PlayerInputs)
		{
			if (PlayerInput)
			{
				ApplyToPlayerInput(*static_cast<UPlayerInput*>(PlayerInput), KeyBind);
			}
		}
	}

	FKeyBind MakeKeyBind(const FImGuiKeyInfo& KeyInfo, const FString& Command)
	{
		FKeyBind KeyBind;
		KeyBind.Key = KeyInfo.Key;
		KeyBind.Command = Command;
		SetModifier(KeyInfo.Shift, KeyBind.Shift, KeyBind.bIgnoreShift);
		SetModifier(KeyInfo.Ctrl, KeyBind.Control, KeyBind.bIgnoreCtrl);
		SetModifier(KeyInfo.Alt, KeyBind.Alt, KeyBind.bIgnoreAlt);
		SetModifier(KeyInfo.Cmd, KeyBind.Cmd, KeyBind.bIgnoreCmd);
		KeyBind.bDisabled = false;
		return KeyBind;
	}

	void ApplyToPlayerInput(UPlayerInput& PlayerInput, const FKeyBind& KeyBind)
	{
		TArray<FKeyBind>& Bindings = PlayerInput.DebugExecBindings;
		// Rebinding a command from F1 to F2 finds the F1 entry here and replaces it, so the old
		// key does not stay bound beside the new one.
		const int32 Index = Bindings.IndexOfByPredicate([&KeyBind](const FKeyBind& Binding)
			{ return Binding.Command.Equals(KeyBind.Command, ESearchCase::IgnoreCase); });

		if (CanBindKey(KeyBind.Key))
		{
			if (Index == INDEX_NONE)
			{
				Bindings.Add(KeyBind);
			}
			else
			{
				Bindings[Index] = KeyBind;
			}
		}
		else if (Index != INDEX_NONE)
		{
			// Without an earlier entry nothing happens: an unbindable key is never added.
			Bindings.RemoveAt(Index);
		}
	}

	bool CanBindKey(const FKey& Key)
	{
		return Key.IsValid() && Key != EKeys::AnyKey && !Key.IsAxis1D() && !Key.IsAxis2D() && !Key.IsAxis3D()
			&& !Key.IsGamepadKey() && !Key.IsModifierKey() && !Key.IsMouseButton();
	}
}
