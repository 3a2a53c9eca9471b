/*
 * Shows its slot content and offers the key presses that reach it to the global play-world list,
 * reporting them handled only if a command ran.
 */
#include "Kismet2/SGlobalPlayWorldActions.h"

#include "Framework/Commands/UICommandList.h"
#include "Kismet2/DebuggerCommands.h"

void SGlobalPlayWorldActions::Construct(const FArguments& InArgs)
{
	ChildSlot[InArgs._Content.Widget];
}

FReply SGlobalPlayWorldActions::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	const TSharedPtr<FUICommandList>& Actions = FPlayWorldCommands::GlobalPlayWorldActions;
	// The list is null before binding and after unbinding; keys then pass through unhandled.
	if (Actions.IsValid() && Actions->ProcessCommandBindings(InKeyEvent))
	{
		return FReply::Handled();
	}
	return FReply::Unhandled();
}
