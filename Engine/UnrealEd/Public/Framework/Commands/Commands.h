// TCommands: a set of commands that forms one binding context. A command set derives from
// TCommands<ItSelf>, names its context in its constructor and makes its commands with UI_COMMAND in
// RegisterCommands; Register() makes the one instance and registers its commands with the input
// binding manager, Unregister() takes them out again.
//
//   class FMyCommands : public TCommands<FMyCommands>
//   {
//   public:
//       FMyCommands() : TCommands(TEXT("MyContext"), NSLOCTEXT("Contexts", "MyContext", "Mine"), NAME_None, NAME_None) {}
//       virtual void RegisterCommands() override { UI_COMMAND(DoIt, "Do It", "Does it", EUserInterfaceActionType::Button, FInputChord(EKeys::F5)); }
//       TSharedPtr<FUICommandInfo> DoIt;
//   };
#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/BindingContext.h"
#include "Framework/Commands/InputBindingManager.h"
#include "Framework/Commands/InputChord.h"
#include "Framework/Commands/UICommandInfo.h"
#include "Templates/SharedPointer.h"

// Makes the command member CommandId of the command set being registered, named after the member.
#define UI_COMMAND(CommandId, FriendlyName, InDescription, CommandType, InDefaultChord, ...) \
	FUICommandInfo::MakeCommandInfo(this->AsShared(), CommandId, FName(TEXT(#CommandId)), \
		FText::FromString(TEXT(FriendlyName)), FText::FromString(TEXT(InDescription)), CommandType, InDefaultChord, ##__VA_ARGS__)

// Default visibility: the one instance of a command set is shared by every library that uses it.
// A command set exported from a library declares `extern template class TCommands<FItsSet>;` in
// its header and instantiates it in its source, so that only that library holds the instance.
template <typename CommandContextType>
class __attribute__((visibility("default"))) TCommands : public FBindingContext
{
public:
	// Makes the instance and its commands; a second call while registered does nothing.
	static void Register()
	{
		if (!Instance.IsValid())
		{
			TSharedRef<CommandContextType> NewInstance = MakeShared<CommandContextType>();
			Instance = NewInstance;
			NewInstance->RegisterCommands();
		}
	}

	// Forgets the context and its commands in the binding manager and drops the instance. Command
	// pointers that callers kept stay valid but are found no more.
	static void Unregister()
	{
		if (Instance.IsValid())
		{
			FInputBindingManager::Get().RemoveContextByName(Instance->GetContextName());
			Instance.Reset();
		}
	}

	static bool IsRegistered() { return Instance.IsValid(); }

	static const CommandContextType& Get()
	{
		checkf(Instance.IsValid(), TEXT("Command set used before TCommands::Register (or after Unregister)"));
		return *Instance;
	}

	// Makes the set's commands with UI_COMMAND.
	virtual void RegisterCommands() = 0;

protected:
	TCommands(const FName InContextName, const FText& InContextDesc, const FName InContextParent, const FName InStyleSetName)
		: FBindingContext(InContextName, InContextDesc, InContextParent, InStyleSetName)
	{
	}

private:
	static TSharedPtr<CommandContextType> Instance;
};

template <typename CommandContextType>
TSharedPtr<CommandContextType> TCommands<CommandContextType>::Instance;
