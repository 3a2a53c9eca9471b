// UPlayerInput: what a player controller does with keys. Debug exec bindings run console commands
// when their key is pressed with the right modifiers.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "InputCoreTypes.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

// A key that runs a console command. Each modifier has a field that requires it and an ignore
// field that forbids it; with neither set the modifier does not matter.
struct ENGINE_API FKeyBind
{
	DECLARE_STRUCT_BODY(FKeyBind)

	FKey Key;
	FString Command;
	bool Control = false;
	bool Shift = false;
	bool Alt = false;
	bool Cmd = false;
	bool bIgnoreCtrl = false;
	bool bIgnoreShift = false;
	bool bIgnoreAlt = false;
	bool bIgnoreCmd = false;
	bool bDisabled = false;

	FKeyBind() = default;
};

class ENGINE_API UPlayerInput : public UObject
{
	DECLARE_CLASS_BODY(UPlayerInput, UObject)

public:
	UPlayerInput();

	// A key event. Tracks which keys are held; a press runs every enabled debug exec binding of the
	// key whose modifier conditions hold, through the console manager. True if a binding ran.
	virtual bool InputKey(FKey Key, EInputEvent Event, float AmountDepressed, bool bGamepad);
	virtual bool InputAxis(FKey Key, float Delta, float DeltaTime, int32 NumSamples, bool bGamepad);

	// Whether the key is held right now (as far as this player input saw).
	bool IsPressed(FKey Key) const { return PressedKeys.Contains(Key); }
	bool IsShiftPressed() const;
	bool IsCtrlPressed() const;
	bool IsAltPressed() const;
	bool IsCmdPressed() const;
	// Forgets every held key, as when the viewport loses focus.
	void FlushPressedKeys() { PressedKeys.Reset(); }

	// Whether a binding's modifier conditions hold for the modifiers held now.
	bool AreModifiersSatisfied(const FKeyBind& Binding) const;

	// Loaded from [/Script/Engine.PlayerInput] of the input ini into the class default object;
	// new player inputs start with the default object's list.
	TArray<FKeyBind> DebugExecBindings;

private:
	TSet<FKey> PressedKeys;
};
