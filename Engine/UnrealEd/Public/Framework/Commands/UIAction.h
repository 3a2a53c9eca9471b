// FUIAction: what a command does when it runs, and whether it may run now. A command list maps each
// command to one.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"

DECLARE_DELEGATE(FExecuteAction);
DECLARE_DELEGATE_RetVal(bool, FCanExecuteAction);

struct UNREALED_API FUIAction
{
	FUIAction();
	FUIAction(FExecuteAction InExecuteAction, FCanExecuteAction InCanExecuteAction = FCanExecuteAction());

	// Without a can-execute delegate the action may always run.
	bool CanExecute() const;
	// Runs the execute delegate regardless of CanExecute; false when none is bound.
	bool Execute() const;
	bool IsBound() const { return ExecuteAction.IsBound(); }

	FExecuteAction ExecuteAction;
	FCanExecuteAction CanExecuteAction;
};
