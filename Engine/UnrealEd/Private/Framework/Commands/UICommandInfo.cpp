/*
 * Describes a command: its name, texts and key chords in a primary and a secondary slot.
 * MakeCommandInfo fills a command in and registers it with the binding manager, which later finds
 * it by name or chord. Each slot has a default chord and an active one, which starts as a copy and
 * can be rebound. An unused slot holds an invalid chord, not a null pointer.
 */
#include "Framework/Commands/UICommandInfo.h"

#include "Framework/Commands/BindingContext.h"
#include "Framework/Commands/InputBindingManager.h"

// Both slots get a chord object at once, since a TSharedRef cannot be null and MakeCommandInfo
// writes through them.
FUICommandInfo::FUICommandInfo(const FName InBindingContext)
	: ActiveChords{MakeShared<FInputChord>(), MakeShared<FInputChord>()}
	, BindingContext(InBindingContext)
{
}

void FUICommandInfo::MakeCommandInfo(const TSharedRef<FBindingContext>& InContext, TSharedPtr<FUICommandInfo>& OutCommand,
	const FName InCommandName, const FText& InCommandLabel, const FText& InCommandDesc,
	const EUserInterfaceActionType::Type InUserInterfaceType, const FInputChord& InDefaultChord,
	const FInputChord& InAlternateDefaultChord)
{
	checkf(!InCommandName.IsNone(), TEXT("A command of context '%s' needs a name"), *InContext->GetContextName().ToString());
	TSharedRef<FUICommandInfo> Command = MakeShared<FUICommandInfo>(InContext->GetContextName());
	Command->CommandName = InCommandName;
	Command->Label = InCommandLabel;
	Command->Description = InCommandDesc;
	Command->UserInterfaceType = InUserInterfaceType;
	Command->DefaultChords[static_cast<int32>(EMultipleKeyBindingIndex::Primary)] = InDefaultChord;
	Command->DefaultChords[static_cast<int32>(EMultipleKeyBindingIndex::Secondary)] = InAlternateDefaultChord;
	*Command->ActiveChords[static_cast<int32>(EMultipleKeyBindingIndex::Primary)] = InDefaultChord;
	*Command->ActiveChords[static_cast<int32>(EMultipleKeyBindingIndex::Secondary)] = InAlternateDefaultChord;
	OutCommand = Command;
	// Registered last, because the manager files the command under its name and logs its chord.
	FInputBindingManager::Get().CreateInputCommand(InContext, Command);
}

// Takes the command out of the manager only; whoever holds the object keeps it.
void FUICommandInfo::UnregisterCommandInfo(const TSharedRef<FBindingContext>& InContext, const TSharedRef<FUICommandInfo>& InCommand)
{
	FInputBindingManager::Get().RemoveInputCommand(InContext, InCommand);
}

// Hands the index back so the check fits inside a subscript: a bad index stops here and not in the
// array.
int32 FUICommandInfo::CheckedSlot(const int32 InChordIndex)
{
	checkf(InChordIndex >= 0 && InChordIndex < NumChordSlots, TEXT("Chord index %d out of range: a command has %d chord slots"), InChordIndex, NumChordSlots);
	return InChordIndex;
}

const TSharedRef<const FInputChord> FUICommandInfo::GetActiveChord(const EMultipleKeyBindingIndex InChordIndex) const
{
	return GetActiveChord(static_cast<int32>(InChordIndex));
}

const TSharedRef<const FInputChord> FUICommandInfo::GetActiveChord(const int32 InChordIndex) const
{
	return ActiveChords[CheckedSlot(InChordIndex)];
}

// The primary chord wins when both are valid. With neither, the primary slot's invalid chord is
// returned, so callers have to test IsValidChord.
const TSharedRef<const FInputChord> FUICommandInfo::GetFirstValidChord() const
{
	for (const TSharedRef<FInputChord>& Chord : ActiveChords)
	{
		if (Chord->IsValidChord())
		{
			return Chord;
		}
	}
	return ActiveChords[static_cast<int32>(EMultipleKeyBindingIndex::Primary)];
}

// Invalid slots are skipped, so an empty chord does not match every command with an unused slot.
bool FUICommandInfo::HasActiveChord(const FInputChord& InChord) const
{
	for (const TSharedRef<FInputChord>& Chord : ActiveChords)
	{
		if (Chord->IsValidChord() && *Chord == InChord)
		{
			return true;
		}
	}
	return false;
}

// With both slots unset this is the empty text of the primary chord.
FText FUICommandInfo::GetInputText() const
{
	return GetFirstValidChord()->GetInputText();
}

const FInputChord& FUICommandInfo::GetDefaultChord(const EMultipleKeyBindingIndex InChordIndex) const
{
	return DefaultChords[CheckedSlot(static_cast<int32>(InChordIndex))];
}

// Compares with the chords given at creation, which rebinding leaves alone.
bool FUICommandInfo::HasDefaultChord(const FInputChord& InChord) const
{
	for (const FInputChord& Chord : DefaultChords)
	{
		if (Chord.IsValidChord() && Chord == InChord)
		{
			return true;
		}
	}
	return false;
}

// Changes the active chord only; the default stays available through GetDefaultChord.
void FUICommandInfo::SetActiveChord(const FInputChord& NewChord, const EMultipleKeyBindingIndex InChordIndex)
{
	// A fresh chord object: callers holding the old one keep what it was.
	ActiveChords[CheckedSlot(static_cast<int32>(InChordIndex))] = MakeShared<FInputChord>(NewChord);
}

void FUICommandInfo::RemoveActiveChord(const EMultipleKeyBindingIndex InChordIndex)
{
	// The slot becomes unset; it does not fall back to its default.
	SetActiveChord(FInputChord(), InChordIndex);
}
