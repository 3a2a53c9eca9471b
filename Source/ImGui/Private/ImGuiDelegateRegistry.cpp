/*
 * Keeps debug delegates in two maps keyed by context index, filled on demand, plus two delegates
 * shared by all contexts, and can hand the whole set over to another container.
 */
#include "ImGuiDelegateRegistry.h"

#include "ImGuiModule.h"
#include "Modules/ModuleManager.h"

FImGuiDelegateRegistryHandle& FImGuiDelegateRegistry::GetHandle()
{
	// Never destroyed: other modules' bindings must outlive this copy's shutdown.
	static FImGuiDelegateRegistryHandle* Handle = []
	{
		FImGuiDelegateRegistryHandle* NewHandle = new FImGuiDelegateRegistryHandle(new FImGuiDelegateRegistry());
		if (FImGuiModule* Module = FModuleManager::GetModulePtr<FImGuiModule>(TEXT("ImGui")))
		{
			NewHandle->SetParent(Module->GetDelegatesHandle());
		}
		return NewHandle;
	}();
	return *Handle;
}

FSimpleMulticastDelegate& FImGuiDelegateRegistry::WorldEarlyDebug(int32 ContextIndex)
{
	return FindOrAdd(WorldEarlyDebugDelegates, ContextIndex);
}

FSimpleMulticastDelegate& FImGuiDelegateRegistry::WorldDebug(int32 ContextIndex)
{
	return FindOrAdd(WorldDebugDelegates, ContextIndex);
}

void FImGuiDelegateRegistry::MoveBindingsTo(FImGuiDelegateRegistry& Other)
{
	// Moving onto itself would end with the clearing below, wiping every binding.
	if (&Other == this)
	{
		return;
	}
	// The maps own their delegates through pointers, so world delegates keep their addresses and
	// only change owner, while those Other held before are destroyed.
	Other.WorldEarlyDebugDelegates = MoveTemp(WorldEarlyDebugDelegates);
	Other.WorldDebugDelegates = MoveTemp(WorldDebugDelegates);
	Other.MultiContextEarlyDebugDelegate = MoveTemp(MultiContextEarlyDebugDelegate);
	Other.MultiContextDebugDelegate = MoveTemp(MultiContextDebugDelegate);

	WorldEarlyDebugDelegates.Empty();
	WorldDebugDelegates.Empty();
	MultiContextEarlyDebugDelegate.Clear();
	MultiContextDebugDelegate.Clear();
}

FSimpleMulticastDelegate& FImGuiDelegateRegistry::FindOrAdd(FDelegateMap& Map, int32 ContextIndex)
{
	// A new index gets a null pointer first: the first request for 2 allocates its delegate, later
	// ones return that same object.
	TUniquePtr<FSimpleMulticastDelegate>& Delegate = Map.FindOrAdd(ContextIndex);
	if (!Delegate)
	{
		Delegate = MakeUnique<FSimpleMulticastDelegate>();
	}
	return *Delegate;
}
