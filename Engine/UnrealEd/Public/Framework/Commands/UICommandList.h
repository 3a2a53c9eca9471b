// FUICommandList: maps commands to the actions that carry them out. Menus, tool bars and key
// handling ask a list whether a command can run and run it through the list.
#pragma once

#include "CoreMinimal.h"
#include "Containers/Map.h"
#include "Framework/Commands/UIAction.h"
#include "Templates/SharedPointer.h"

class FKeyEvent;
class FModifierKeysState;
class FUICommandInfo;
struct FKey;

class UNREALED_API FUICommandList : public TSharedFromThis<FUICommandList>
{
public:
	FUICommandList();

	// Maps (or remaps) the command to the action.
	void MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, FExecuteAction ExecuteAction,
		FCanExecuteAction CanExecuteAction = FCanExecuteAction());
	void MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, const FUIAction& InUIAction);
	void UnmapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo);
	bool IsActionMapped(const TSharedPtr<const FUICommandInfo> InUICommandInfo) const;

	// Runs the command's action without asking CanExecute; false when the command is not mapped or
	// its action has nothing bound.
	bool ExecuteAction(const TSharedRef<const FUICommandInfo> InUICommandInfo) const;
	// Whether the command's action may run now. A command without action in this list counts as
	// executable, as entries that only group others have none.
	bool CanExecuteAction(const TSharedRef<const FUICommandInfo> InUICommandInfo) const;
	// Runs the action only if it can execute now; true if it ran.
	bool TryExecuteAction(const TSharedRef<const FUICommandInfo> InUICommandInfo) const;

	const FUIAction* GetActionForCommand(const TSharedPtr<const FUICommandInfo> InUICommandInfo) const;

	// Runs the mapped command one of whose active chords is the key with the held modifiers, if it can
	// execute now; true if one ran. Repeats and modifier keys on their own run nothing.
	bool ProcessCommandBindings(const FKeyEvent& InKeyEvent) const;
	bool ProcessCommandBindings(const FKey& Key, const FModifierKeysState& ModifierKeysState, const bool bRepeat) const;

private:
	TMap<TSharedPtr<const FUICommandInfo>, FUIAction> UICommandBindingMap;
};
