// The container of the debug delegates of one copy of the plugin library.
//
// Created on the heap at the first request and never destroyed, so that bindings made by other
// modules stay valid until the process ends or a newer copy of the library takes them over. It is
// reached only through its redirectable handle: after a reload, the old copy's handle follows the
// new copy's, and bindings made through either copy land in one container.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Utilities/RedirectableHandle.h"

class FImGuiDelegateRegistry;

using FImGuiDelegateRegistryHandle = TRedirectableHandle<FImGuiDelegateRegistry>;

class FImGuiDelegateRegistry
{
public:
	// The handle of this copy's container, created with the container at the first call. If a
	// module named "ImGui" is loaded at that moment and holds a container handle, the new handle
	// follows it at once.
	static FImGuiDelegateRegistryHandle& GetHandle();

	// The container in use: this copy's, or the one its handle is redirected to.
	static FImGuiDelegateRegistry& Get() { return *GetHandle().Get(); }

	// The delegates of one context index, created empty on first use and never removed.
	FSimpleMulticastDelegate& WorldEarlyDebug(int32 ContextIndex);
	FSimpleMulticastDelegate& WorldDebug(int32 ContextIndex);

	FSimpleMulticastDelegate& MultiContextEarlyDebug() { return MultiContextEarlyDebugDelegate; }
	FSimpleMulticastDelegate& MultiContextDebug() { return MultiContextDebugDelegate; }

	// Moves every binding into Other, replacing what it held, and leaves this container empty.
	void MoveBindingsTo(FImGuiDelegateRegistry& Other);

private:
	// A delegate may be broadcast while its listeners ask for other indices, so each one lives in
	// storage of its own that does not move when the map grows.
	using FDelegateMap = TMap<int32, TUniquePtr<FSimpleMulticastDelegate>>;

	static FSimpleMulticastDelegate& FindOrAdd(FDelegateMap& Map, int32 ContextIndex);

	FDelegateMap WorldEarlyDebugDelegates;
	FDelegateMap WorldDebugDelegates;
	FSimpleMulticastDelegate MultiContextEarlyDebugDelegate;
	FSimpleMulticastDelegate MultiContextDebugDelegate;
};
