/*
 * Defines the command that stops a play session and the shared list that runs it. Registration
 * must come before binding, because binding reads the command from the registered instance. The
 * list's key handling asks HasPlayWorld first, then calls StopPlaySessionClicked, which only
 * requests the end of the session.
 */
#include "Kismet2/DebuggerCommands.h"

#include "Editor/EditorEngine.h"
#include "Framework/Commands/UICommandList.h"
#include "InputCoreTypes.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayWorldCommands, Log, All);

// Pairs with the extern template declaration in the header, which keeps other sources from
// instantiating the set themselves.
template class TCommands<FPlayWorldCommands>;

TSharedPtr<FUICommandList> FPlayWorldCommands::GlobalPlayWorldActions;

namespace
{
	bool HasPlayWorld()
	{
		return GEditor != nullptr && GEditor->PlayWorld != nullptr;
	}

	void StopPlaySessionClicked()
	{
		// Tested again because FUICommandList::ExecuteAction runs the action without asking the
		// can-execute delegate.
		if (HasPlayWorld())
		{
			UE_LOG(LogPlayWorldCommands, Log, TEXT("Stop requested for the Play-In-Editor session"));
			GEditor->RequestEndPlayMap();
		}
	}
}

FPlayWorldCommands::FPlayWorldCommands()
	: TCommands<FPlayWorldCommands>(TEXT("PlayWorld"), NSLOCTEXT("Contexts", "PlayWorld", "Play World (PIE/SIE)"), NAME_None, TEXT("EditorStyle"))
{
}

void FPlayWorldCommands::RegisterCommands()
{
	UI_COMMAND(StopPlaySession, "Stop", "Stop simulation", EUserInterfaceActionType::Button, FInputChord(EKeys::Escape));
}

void FPlayWorldCommands::BindGlobalPlayWorldCommands()
{
	checkf(IsRegistered(), TEXT("FPlayWorldCommands::BindGlobalPlayWorldCommands before FPlayWorldCommands::Register"));
	// A repeated call keeps the existing list, along with whatever else was mapped into it.
	if (GlobalPlayWorldActions.IsValid())
	{
		return;
	}
	GlobalPlayWorldActions = MakeShared<FUICommandList>();
	GlobalPlayWorldActions->MapAction(Get().StopPlaySession, FExecuteAction::CreateStatic(&StopPlaySessionClicked),
		FCanExecuteAction::CreateStatic(&HasPlayWorld));
}

void FPlayWorldCommands::UnbindGlobalPlayWorldCommands()
{
	GlobalPlayWorldActions.Reset();
}
