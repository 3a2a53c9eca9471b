// FPlayWorldCommands: the editor's commands for a running Play-In-Editor session, in the binding
// context "PlayWorld", and GlobalPlayWorldActions, the command list that carries them out wherever
// the session's windows have the keyboard.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/Commands.h"
#include "Templates/SharedPointer.h"

class FUICommandList;

class UNREALED_API FPlayWorldCommands : public TCommands<FPlayWorldCommands>
{
public:
	FPlayWorldCommands();

	// "StopPlaySession", chord Escape.
	virtual void RegisterCommands() override;

	// Makes GlobalPlayWorldActions and maps the commands into it (after Register).
	static void BindGlobalPlayWorldCommands();
	// Drops GlobalPlayWorldActions.
	static void UnbindGlobalPlayWorldCommands();

	// Null until BindGlobalPlayWorldCommands. StopPlaySession in it can execute only while a session
	// plays, and then asks the editor to end the session.
	static TSharedPtr<FUICommandList> GlobalPlayWorldActions;

	// Ends the running Play-In-Editor session.
	TSharedPtr<FUICommandInfo> StopPlaySession;
};

extern template class TCommands<FPlayWorldCommands>;
