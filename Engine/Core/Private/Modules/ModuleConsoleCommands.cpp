// The "Module" console command: loads, unloads and reloads modules by name while the engine runs.
//   Module Load <Name> | Module Unload <Name> | Module Reload <Name> | Module List
#include "HAL/IConsoleManager.h"
#include "Misc/OutputDevice.h"
#include "Modules/ModuleManager.h"

namespace
{
	void RunModuleCommand(const TArray<FString>& Args, UWorld* World, FOutputDevice& Ar)
	{
		const FString Verb = Args.Num() > 0 ? Args[0] : FString();
		if (Verb.Equals(TEXT("List"), ESearchCase::IgnoreCase))
		{
			for (const FString& Folder : FModuleManager::Get().GetModuleSearchPaths())
			{
				Ar.Logf(TEXT("Module folder: %s"), *Folder);
			}
			return;
		}
		if (Args.Num() != 2)
		{
			Ar.Logf(TEXT("Usage: Module Load|Unload|Reload <ModuleName>"));
			return;
		}

		const FName ModuleName(*Args[1]);
		FModuleManager& ModuleManager = FModuleManager::Get();
		if (Verb.Equals(TEXT("Load"), ESearchCase::IgnoreCase))
		{
			// The module manager logs why a module cannot be loaded.
			if (ModuleManager.LoadModule(ModuleName))
			{
				Ar.Logf(TEXT("Module '%s' is loaded."), *Args[1]);
			}
		}
		else if (Verb.Equals(TEXT("Unload"), ESearchCase::IgnoreCase))
		{
			if (ModuleManager.UnloadModule(ModuleName))
			{
				Ar.Logf(TEXT("Module '%s' unloaded."), *Args[1]);
			}
			else
			{
				Ar.Logf(TEXT("Module '%s' is not loaded."), *Args[1]);
			}
		}
		else if (Verb.Equals(TEXT("Reload"), ESearchCase::IgnoreCase))
		{
			if (ModuleManager.ReloadModule(ModuleName))
			{
				Ar.Logf(TEXT("Module '%s' reloaded."), *Args[1]);
			}
		}
		else
		{
			Ar.Logf(TEXT("Usage: Module Load|Unload|Reload <ModuleName>"));
		}
	}

	FAutoConsoleCommand ModuleCommand(TEXT("Module"),
		TEXT("Module Load <Name>, Module Unload <Name>, Module Reload <Name>: loads, unloads or reloads a module; Module List: the module folders."),
		FConsoleCommandWithWorldArgsAndOutputDeviceDelegate::CreateStatic(&RunModuleCommand));
}
