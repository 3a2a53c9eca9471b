#include "ImGuiModule.h"

#include "ImGuiContextSlot.h"
#include "ImGuiDelegateRegistry.h"
#include "Utilities/WorldContext.h"

#include "Engine/World.h"
#include "Modules/ModuleManager.h"

IMPLEMENT_MODULE(FImGuiModule, ImGui)

namespace
{
	FImGuiDelegateHandle AddToDelegate(FSimpleMulticastDelegate& Target, const FImGuiDelegate& Delegate,
		EImGuiDelegateCategory Category, int32 Index)
	{
		// An unbound delegate adds nothing and gives back an unset handle.
		return { Delegate.IsBound() ? Target.Add(Delegate) : FDelegateHandle(), Category, Index };
	}

	// Runs in an old copy of the library after a new copy of the module "ImGui" started: the old
	// copy's handles follow the new copy's, so code bound to the old copy keeps working.
	void HandleModulesChanged(FName ModuleName, EModuleChangeReason Reason)
	{
		if (Reason != EModuleChangeReason::ModuleLoaded || ModuleName != FName(TEXT("ImGui")))
		{
			return;
		}

		// The old module object is released before the new one is made, so the new one may reuse
		// its address: whether the loaded module is this copy's own is told by its handles.
		FImGuiModule& NewModule = FModuleManager::LoadModuleChecked<FImGuiModule>(TEXT("ImGui"));
		if (NewModule.GetContextSlotHandle() == &ImGuiContextSlot::GetHandle())
		{
			return;
		}

		if (FImGuiContextSlotHandle* NewContextSlotHandle = NewModule.GetContextSlotHandle())
		{
			ImGuiContextSlot::GetHandle().SetParent(NewContextSlotHandle);
		}

		if (FImGuiDelegateRegistryHandle* NewDelegatesHandle = NewModule.GetDelegatesHandle())
		{
			FImGuiDelegateRegistryHandle& OldHandle = FImGuiDelegateRegistry::GetHandle();
			// Only a container that is not already redirected holds bindings of its own to hand over.
			if (OldHandle.GetParent() == nullptr && OldHandle.Get() != NewDelegatesHandle->Get())
			{
				OldHandle.Get()->MoveBindingsTo(*NewDelegatesHandle->Get());
			}
			OldHandle.SetParent(NewDelegatesHandle);
		}
	}
}

void FImGuiModule::StartupModule()
{
	ContextSlotHandle = &ImGuiContextSlot::GetHandle();
	DelegatesHandle = &FImGuiDelegateRegistry::GetHandle();
}

void FImGuiModule::ShutdownModule()
{
	// Stays registered for the rest of the process: a later copy of the library may load at any time.
	FModuleManager::Get().OnModulesChanged().AddStatic(&HandleModulesChanged);
}

FImGuiDelegateHandle FImGuiModule::AddEditorDelegate(const FImGuiDelegate& Delegate)
{
	return AddToDelegate(FImGuiDelegateRegistry::Get().WorldDebug(Utilities::EDITOR_CONTEXT_INDEX), Delegate,
		EImGuiDelegateCategory::PerContext, Utilities::EDITOR_CONTEXT_INDEX);
}

FImGuiDelegateHandle FImGuiModule::AddWorldDelegate(const FImGuiDelegate& Delegate)
{
	const int32 ContextIndex = Utilities::ContextIndexFromWorldGameInstance(GWorld);
	return AddToDelegate(FImGuiDelegateRegistry::Get().WorldDebug(ContextIndex), Delegate,
		EImGuiDelegateCategory::PerContext, ContextIndex);
}

FImGuiDelegateHandle FImGuiModule::AddMultiContextDelegate(const FImGuiDelegate& Delegate)
{
	return AddToDelegate(FImGuiDelegateRegistry::Get().MultiContextDebug(), Delegate,
		EImGuiDelegateCategory::MultiContext, 0);
}

void FImGuiModule::RemoveDelegate(const FImGuiDelegateHandle& Handle)
{
	FImGuiDelegateRegistry& Registry = FImGuiDelegateRegistry::Get();
	if (Handle.Category == EImGuiDelegateCategory::MultiContext)
	{
		Registry.MultiContextDebug().Remove(Handle.Handle);
	}
	else
	{
		Registry.WorldDebug(Handle.Index).Remove(Handle.Handle);
	}
}
