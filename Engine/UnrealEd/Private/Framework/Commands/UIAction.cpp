/*
 * Pairs what a command does with the test of whether it may run.
 */
#include "Framework/Commands/UIAction.h"

FUIAction::FUIAction() = default;

FUIAction::FUIAction(FExecuteAction InExecuteAction, FCanExecuteAction InCanExecuteAction)
	: ExecuteAction(MoveTemp(InExecuteAction))
	, CanExecuteAction(MoveTemp(InCanExecuteAction))
{
}

// Without a bound test the answer is yes.
bool FUIAction::CanExecute() const
{
	return !CanExecuteAction.IsBound() || CanExecuteAction.Execute();
}

// Does not ask CanExecute. The result tells only whether an action was bound.
bool FUIAction::Execute() const
{
	if (!ExecuteAction.IsBound())
	{
		return false;
	}
	ExecuteAction.Execute();
	return true;
}
