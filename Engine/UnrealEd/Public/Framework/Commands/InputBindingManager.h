// FInputBindingManager: the registry of binding contexts and their commands. Command sets register
// here (TCommands::Register); any code finds a command by context and command name, or by chord.
#pragma once

#include "CoreMinimal.h"
#include "Containers/Map.h"
#include "Framework/Commands/InputChord.h"
#include "Templates/SharedPointer.h"

class FBindingContext;
class FUICommandInfo;

class UNREALED_API FInputBindingManager
{
public:
	static FInputBindingManager& Get();

	// The command named CommandName in the context; null when either is unknown.
	TSharedPtr<FUICommandInfo> FindCommandInContext(FName InBindingContext, FName CommandName) const;
	// The command of the context (or, failing that, of its parent contexts) whose active chord is
	// InChord, or with bCheckDefault whose default chord is; null when none.
	const TSharedPtr<FUICommandInfo> FindCommandInContext(FName InBindingContext, const FInputChord& InChord, bool bCheckDefault) const;

	// Adds a command to its context, registering the context on its first command. A second command
	// of the same name in a context is a programming error.
	void CreateInputCommand(const TSharedRef<FBindingContext>& InBindingContext, TSharedRef<FUICommandInfo> InUICommandInfo);
	void RemoveInputCommand(const TSharedRef<FBindingContext>& InBindingContext, TSharedRef<FUICommandInfo> InUICommandInfo);

	TSharedPtr<FBindingContext> GetContextByName(const FName& InContextName) const;
	// Forgets the context and every command in it.
	void RemoveContextByName(const FName& InContextName);

	// The context's commands in the order they were made.
	void GetCommandInfosFromContext(const FName InBindingContext, TArray<TSharedPtr<FUICommandInfo>>& OutCommandInfos) const;
	void GetKnownInputContexts(TArray<TSharedPtr<FBindingContext>>& OutInputContexts) const;

private:
	FInputBindingManager();

	struct FContextEntry
	{
		TSharedPtr<FBindingContext> BindingContext;
		TMap<FName, TSharedPtr<FUICommandInfo>> CommandMap;
	};

	TMap<FName, FContextEntry> ContextMap;
};
