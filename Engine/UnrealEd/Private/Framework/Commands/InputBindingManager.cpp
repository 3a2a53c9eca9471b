/*
 * Keeps the one table of UI commands, grouped by context name and then by command name, and looks
 * them up by name or by key chord. CreateInputCommand fills it and makes a context's entry along
 * with its first command. Chords are not indexed: each chord lookup asks the commands themselves,
 * so a rebound chord takes effect without the manager being told.
 */
#include "Framework/Commands/InputBindingManager.h"

#include "Framework/Commands/BindingContext.h"
#include "Framework/Commands/UICommandInfo.h"

DEFINE_LOG_CATEGORY_STATIC(LogInputBindings, Log, All);

// Made on first use, so it is ready even for commands registered during static initialisation.
FInputBindingManager& FInputBindingManager::Get()
{
	static FInputBindingManager Instance;
	return Instance;
}

FInputBindingManager::FInputBindingManager() = default;

// Looks in this context alone, while the lookup by chord goes on to the parents.
TSharedPtr<FUICommandInfo> FInputBindingManager::FindCommandInContext(FName InBindingContext, FName CommandName) const
{
	const FContextEntry* Entry = ContextMap.Find(InBindingContext);
	if (!Entry)
	{
		return nullptr;
	}
	const TSharedPtr<FUICommandInfo>* Command = Entry->CommandMap.Find(CommandName);
	return Command ? *Command : nullptr;
}

// Searches the given context and then its parents, so a child's command wins over a parent's with
// the same chord. Within one context the first match in map order is returned. bCheckDefault
// compares the chords the commands were made with instead of the active ones.
const TSharedPtr<FUICommandInfo> FInputBindingManager::FindCommandInContext(FName InBindingContext, const FInputChord& InChord, bool bCheckDefault) const
{
	if (!InChord.IsValidChord())
	{
		return nullptr;
	}
	// The walk up the parents is bounded by the number of contexts, so a parent cycle cannot hang it.
	FName ContextName = InBindingContext;
	// With 2 contexts there are at most 3 passes (Depth 0 to 2), enough to visit both.
	for (int32 Depth = 0; Depth <= ContextMap.Num() && !ContextName.IsNone(); ++Depth)
	{
		const FContextEntry* Entry = ContextMap.Find(ContextName);
		// Only contexts that had a command registered are in the map. A parent without an entry
		// ends the walk, even if it has a parent of its own.
		if (!Entry)
		{
			break;
		}
		for (const auto& Pair : Entry->CommandMap)
		{
			const FUICommandInfo& Command = *Pair.Value;
			if (bCheckDefault ? Command.HasDefaultChord(InChord) : Command.HasActiveChord(InChord))
			{
				return Pair.Value;
			}
		}
		ContextName = Entry->BindingContext->GetContextParent();
	}
	return nullptr;
}

void FInputBindingManager::CreateInputCommand(const TSharedRef<FBindingContext>& InBindingContext, TSharedRef<FUICommandInfo> InUICommandInfo)
{
	const FName ContextName = InBindingContext->GetContextName();
	checkf(InUICommandInfo->GetBindingContext() == ContextName, TEXT("Command '%s' of context '%s' registered in context '%s'"),
		*InUICommandInfo->GetCommandName().ToString(), *InUICommandInfo->GetBindingContext().ToString(), *ContextName.ToString());
	FContextEntry& Entry = ContextMap.FindOrAdd(ContextName);
	// The first context object registered under a name is kept, and its parent is the one
	// followed. Later objects of that name only add commands.
	if (!Entry.BindingContext.IsValid())
	{
		Entry.BindingContext = InBindingContext;
	}
	// Checked before adding, because TMap::Add would silently replace the earlier command.
	checkf(!Entry.CommandMap.Contains(InUICommandInfo->GetCommandName()), TEXT("A command named '%s' already exists in context '%s'"),
		*InUICommandInfo->GetCommandName().ToString(), *ContextName.ToString());
	Entry.CommandMap.Add(InUICommandInfo->GetCommandName(), InUICommandInfo);
	UE_LOG(LogInputBindings, Verbose, TEXT("Command %s.%s registered (%s)"), *ContextName.ToString(),
		*InUICommandInfo->GetCommandName().ToString(), *InUICommandInfo->GetInputText().ToString());
}

// Unknown contexts and commands are ignored. The entry stays when its last command goes, so the
// context can still be found and its parent still be followed.
void FInputBindingManager::RemoveInputCommand(const TSharedRef<FBindingContext>& InBindingContext, TSharedRef<FUICommandInfo> InUICommandInfo)
{
	if (FContextEntry* Entry = ContextMap.Find(InBindingContext->GetContextName()))
	{
		const TSharedPtr<FUICommandInfo>* Existing = Entry->CommandMap.Find(InUICommandInfo->GetCommandName());
		// Only this very command: a newer one of the same name stays.
		if (Existing && Existing->Get() == &*InUICommandInfo)
		{
			Entry->CommandMap.Remove(InUICommandInfo->GetCommandName());
		}
	}
}

TSharedPtr<FBindingContext> FInputBindingManager::GetContextByName(const FName& InContextName) const
{
	const FContextEntry* Entry = ContextMap.Find(InContextName);
	return Entry ? Entry->BindingContext : nullptr;
}

// Drops the context with its commands. Command objects held elsewhere live on, but lookups miss
// them, and walks from child contexts stop at the gap.
void FInputBindingManager::RemoveContextByName(const FName& InContextName)
{
	ContextMap.Remove(InContextName);
}

void FInputBindingManager::GetCommandInfosFromContext(const FName InBindingContext, TArray<TSharedPtr<FUICommandInfo>>& OutCommandInfos) const
{
	// Emptied first, so an unknown context gives an empty array.
	OutCommandInfos.Reset();
	if (const FContextEntry* Entry = ContextMap.Find(InBindingContext))
	{
		for (const auto& Pair : Entry->CommandMap)
		{
			OutCommandInfos.Add(Pair.Value);
		}
	}
}

void FInputBindingManager::GetKnownInputContexts(TArray<TSharedPtr<FBindingContext>>& OutInputContexts) const
{
	OutInputContexts.Reset();
	for (const auto& Pair : ContextMap)
	{
		OutInputContexts.Add(Pair.Value.BindingContext);
	}
}
