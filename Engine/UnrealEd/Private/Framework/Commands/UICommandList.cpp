/*
 * Finds the action mapped to a command and runs it, either for a command the caller names or for a
 * key press matched against the chords of the mapped commands. The map is keyed by command
 * pointer, so two command objects with equal names are separate entries. Mapping has to come
 * first: a command absent from the map runs nothing, by name or by key.
 */
#include "Framework/Commands/UICommandList.h"

#include "Framework/Commands/InputChord.h"
#include "Framework/Commands/UICommandInfo.h"
#include "Input/Events.h"

DEFINE_LOG_CATEGORY_STATIC(LogUICommandList, Log, All);

FUICommandList::FUICommandList() = default;

void FUICommandList::MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, FExecuteAction ExecuteAction, FCanExecuteAction CanExecuteAction)
{
	MapAction(InUICommandInfo, FUIAction(MoveTemp(ExecuteAction), MoveTemp(CanExecuteAction)));
}

void FUICommandList::MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, const FUIAction& InUIAction)
{
	// A null pointer would be accepted as a map key, and the key press loop dereferences the keys,
	// so null is stopped here.
	checkf(InUICommandInfo.IsValid(), TEXT("FUICommandList::MapAction: null command (a command set used before it was registered?)"));
	UICommandBindingMap.Add(InUICommandInfo, InUIAction);
}

void FUICommandList::UnmapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo)
{
	UICommandBindingMap.Remove(InUICommandInfo);
}

bool FUICommandList::IsActionMapped(const TSharedPtr<const FUICommandInfo> InUICommandInfo) const
{
	return UICommandBindingMap.Contains(InUICommandInfo);
}

const FUIAction* FUICommandList::GetActionForCommand(const TSharedPtr<const FUICommandInfo> InUICommandInfo) const
{
	return UICommandBindingMap.Find(InUICommandInfo);
}

bool FUICommandList::ExecuteAction(const TSharedRef<const FUICommandInfo> InUICommandInfo) const
{
	const FUIAction* Action = GetActionForCommand(InUICommandInfo);
	if (!Action)
	{
		return false;
	}
	UE_LOG(LogUICommandList, Verbose, TEXT("Executing %s.%s"), *InUICommandInfo->GetBindingContext().ToString(), *InUICommandInfo->GetCommandName().ToString());
	return Action->Execute();
}

bool FUICommandList::CanExecuteAction(const TSharedRef<const FUICommandInfo> InUICommandInfo) const
{
	const FUIAction* Action = GetActionForCommand(InUICommandInfo);
	// An unmapped command gives true here, although ExecuteAction and TryExecuteAction return
	// false for it.
	return !Action || Action->CanExecute();
}

bool FUICommandList::TryExecuteAction(const TSharedRef<const FUICommandInfo> InUICommandInfo) const
{
	const FUIAction* Action = GetActionForCommand(InUICommandInfo);
	if (!Action || !Action->CanExecute())
	{
		return false;
	}
	return Action->Execute();
}

bool FUICommandList::ProcessCommandBindings(const FKeyEvent& InKeyEvent) const
{
	return ProcessCommandBindings(InKeyEvent.GetKey(), InKeyEvent.GetModifierKeys(), InKeyEvent.IsRepeat());
}

bool FUICommandList::ProcessCommandBindings(const FKey& Key, const FModifierKeysState& ModifierKeysState, const bool bRepeat) const
{
	// Without the repeat test, holding a key down would run its command again and again.
	if (bRepeat || Key.IsModifierKey())
	{
		return false;
	}
	// Chord equality compares all four modifier states, so Shift+Escape does not equal a plain
	// Escape chord.
	const FInputChord Chord(Key, ModifierKeysState.IsShiftDown(), ModifierKeysState.IsControlDown(), ModifierKeysState.IsAltDown(),
		ModifierKeysState.IsCommandDown());
	for (const auto& Pair : UICommandBindingMap)
	{
		// A match that cannot execute now does not end the search, so another command with the
		// same chord can still run.
		if (Pair.Key->HasActiveChord(Chord) && Pair.Value.CanExecute())
		{
			UE_LOG(LogUICommandList, Verbose, TEXT("%s runs %s.%s"), *Chord.GetInputText().ToString(),
				*Pair.Key->GetBindingContext().ToString(), *Pair.Key->GetCommandName().ToString());
			// The first runnable match decides the result: if it has no execute delegate bound,
			// this returns false and later matches are not tried.
			return Pair.Value.Execute();
		}
	}
	return false;
}
