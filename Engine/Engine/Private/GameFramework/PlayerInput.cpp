/*
 * Tracks which keys are held and runs console commands bound to key presses. InputKey updates the
 * held set first, then walks the debug bindings and runs those whose key and modifiers match.
 * Modifier state is derived from the same held set, so it is only as current as the events passed
 * in. Axis input is not consumed here.
 */
#include "GameFramework/PlayerInput.h"

#include "HAL/IConsoleManager.h"
#include "Misc/OutputDeviceRedirector.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerInput, Log, All);

DEFINE_STRUCT(FKeyBind, "Engine")
{
	Struct.Property("Key", &ThisStruct::Key);
	Struct.Property("Command", &ThisStruct::Command);
	Struct.Property("Control", &ThisStruct::Control);
	Struct.Property("Shift", &ThisStruct::Shift);
	Struct.Property("Alt", &ThisStruct::Alt);
	Struct.Property("Cmd", &ThisStruct::Cmd);
	Struct.Property("bIgnoreCtrl", &ThisStruct::bIgnoreCtrl);
	Struct.Property("bIgnoreShift", &ThisStruct::bIgnoreShift);
	Struct.Property("bIgnoreAlt", &ThisStruct::bIgnoreAlt);
	Struct.Property("bIgnoreCmd", &ThisStruct::bIgnoreCmd);
	Struct.Property("bDisabled", &ThisStruct::bDisabled);
}

DEFINE_CLASS(UPlayerInput, "Engine")
{
	Class.Flags(CLASS_Config | CLASS_Transient).Config("Input").CastFlags(CASTCLASS_UPlayerInput);
	Class.Property("DebugExecBindings", &ThisClass::DebugExecBindings, CPF_Config);
}

UPlayerInput::UPlayerInput() = default;

bool UPlayerInput::InputKey(FKey Key, EInputEvent Event, float AmountDepressed, bool bGamepad)
{
	switch (Event)
	{
	case IE_Pressed:
	case IE_Repeat:
		// Added before the bindings are checked, so a modifier key already counts as held during
		// its own press.
		PressedKeys.Add(Key);
		break;
	case IE_Released:
		PressedKeys.Remove(Key);
		return false;
	default:
		return false;
	}
	// A repeat keeps the key marked as held but runs no binding, so holding a key down runs its
	// command once.
	if (Event != IE_Pressed)
	{
		return false;
	}

	// A command may change the list (a binding that rebinds keys); walk by index over what is there.
	bool bRanBinding = false;
	for (int32 Index = 0; Index < DebugExecBindings.Num(); ++Index)
	{
		const FKeyBind& Binding = DebugExecBindings[Index];
		if (Binding.bDisabled || Binding.Key != Key || !AreModifiersSatisfied(Binding))
		{
			continue;
		}
		// Copied because the command may change the array and leave Binding dangling; the
		// reference must not be used after the command runs. The loop goes on afterwards, so
		// several bindings on one key can all run.
		const FString Command = Binding.Command;
		UE_LOG(LogPlayerInput, Verbose, TEXT("Key %s runs debug exec binding \"%s\""), *Key.ToString(), *Command);
		IConsoleManager::Get().ProcessUserConsoleInput(*Command, *GLog, GetWorld());
		bRanBinding = true;
	}
	return bRanBinding;
}

bool UPlayerInput::InputAxis(FKey Key, float Delta, float DeltaTime, int32 NumSamples, bool bGamepad)
{
	return false;
}

bool UPlayerInput::IsShiftPressed() const
{
	return IsPressed(EKeys::LeftShift) || IsPressed(EKeys::RightShift);
}

bool UPlayerInput::IsCtrlPressed() const
{
	return IsPressed(EKeys::LeftControl) || IsPressed(EKeys::RightControl);
}

bool UPlayerInput::IsAltPressed() const
{
	return IsPressed(EKeys::LeftAlt) || IsPressed(EKeys::RightAlt);
}

bool UPlayerInput::IsCmdPressed() const
{
	return IsPressed(EKeys::LeftCommand) || IsPressed(EKeys::RightCommand);
}

bool UPlayerInput::AreModifiersSatisfied(const FKeyBind& Binding) const
{
	// The bIgnore flags forbid a modifier rather than disregard it. With Control set, Ctrl must be
	// held; with bIgnoreCtrl set, it must not be; with neither, Ctrl makes no difference. With
	// both set, the binding can never match.
	const auto Holds = [](bool bRequired, bool bForbidden, bool bHeld) { return (!bRequired || bHeld) && (!bForbidden || !bHeld); };
	return Holds(Binding.Control, Binding.bIgnoreCtrl, IsCtrlPressed())
		&& Holds(Binding.Shift, Binding.bIgnoreShift, IsShiftPressed())
		&& Holds(Binding.Alt, Binding.bIgnoreAlt, IsAltPressed())
		&& Holds(Binding.Cmd, Binding.bIgnoreCmd, IsCmdPressed());
}
