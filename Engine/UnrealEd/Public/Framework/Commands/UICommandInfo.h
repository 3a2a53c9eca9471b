// FUICommandInfo: one editor command of a binding context: its name, label and description, and
// the chords that trigger it. Each command has a primary and a secondary chord slot; a slot's active
// chord starts as its default and can be rebound.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/InputChord.h"
#include "Internationalization/Text.h"
#include "Templates/SharedPointer.h"

class FBindingContext;

// The chord slots of a command.
enum class EMultipleKeyBindingIndex : uint8
{
	Primary = 0,
	Secondary,
	NumChords
};

// How a command shows in menus and tool bars.
namespace EUserInterfaceActionType
{
	enum Type
	{
		None,
		Button,
		ToggleButton,
		RadioButton,
		Check,
		CollapsedButton
	};
}

class UNREALED_API FUICommandInfo
{
public:
	// A command of the context named InBindingContext; MakeCommandInfo is the way to make a registered
	// one.
	FUICommandInfo(const FName InBindingContext);

	// Makes the command OutCommand in InContext with its default chords as active chords and registers
	// it with the input binding manager.
	static void MakeCommandInfo(const TSharedRef<FBindingContext>& InContext, TSharedPtr<FUICommandInfo>& OutCommand,
		const FName InCommandName, const FText& InCommandLabel, const FText& InCommandDesc,
		const EUserInterfaceActionType::Type InUserInterfaceType, const FInputChord& InDefaultChord,
		const FInputChord& InAlternateDefaultChord = FInputChord());
	// Takes the command out of the input binding manager.
	static void UnregisterCommandInfo(const TSharedRef<FBindingContext>& InContext, const TSharedRef<FUICommandInfo>& InCommand);

	FName GetCommandName() const { return CommandName; }
	FName GetBindingContext() const { return BindingContext; }
	const FText& GetLabel() const { return Label; }
	const FText& GetDescription() const { return Description; }
	EUserInterfaceActionType::Type GetUserInterfaceType() const { return UserInterfaceType; }

	// The chord bound in the slot (a chord without key when the slot is empty).
	const TSharedRef<const FInputChord> GetActiveChord(const EMultipleKeyBindingIndex InChordIndex) const;
	const TSharedRef<const FInputChord> GetActiveChord(const int32 InChordIndex) const;
	// The first slot's chord that binds a key, or the primary slot's when none does.
	const TSharedRef<const FInputChord> GetFirstValidChord() const;
	bool HasActiveChord(const FInputChord& InChord) const;
	// The chord text of the first valid chord, for menus.
	FText GetInputText() const;

	const FInputChord& GetDefaultChord(const EMultipleKeyBindingIndex InChordIndex) const;
	bool HasDefaultChord(const FInputChord& InChord) const;

	// Rebinds a slot; a chord without key empties it.
	void SetActiveChord(const FInputChord& NewChord, const EMultipleKeyBindingIndex InChordIndex);
	void RemoveActiveChord(const EMultipleKeyBindingIndex InChordIndex);

private:
	static int32 CheckedSlot(const int32 InChordIndex);

	static constexpr int32 NumChordSlots = static_cast<int32>(EMultipleKeyBindingIndex::NumChords);

	// Shared so that callers may keep a chord they were handed while the slot is rebound.
	TSharedRef<FInputChord> ActiveChords[NumChordSlots];
	FInputChord DefaultChords[NumChordSlots];
	FName CommandName;
	FName BindingContext;
	FText Label;
	FText Description;
	EUserInterfaceActionType::Type UserInterfaceType = EUserInterfaceActionType::Button;
};
