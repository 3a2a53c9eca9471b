/*
 * Gives callers references to the registry's multicast delegates, a world first being reduced to
 * the context index that selects its delegate.
 */
#include "ImGuiDelegates.h"

#include "ImGuiDelegateRegistry.h"
#include "Utilities/WorldContext.h"

#include "Engine/World.h"

FSimpleMulticastDelegate& FImGuiDelegates::OnWorldEarlyDebug()
{
	// GWorld is read during this call, so a reference kept by the caller does not follow later
	// changes of it.
	return OnWorldEarlyDebug(GWorld);
}

FSimpleMulticastDelegate& FImGuiDelegates::OnWorldEarlyDebug(UWorld* World)
{
	return FImGuiDelegateRegistry::Get().WorldEarlyDebug(Utilities::ContextIndexFromWorld(World));
}

FSimpleMulticastDelegate& FImGuiDelegates::OnMultiContextEarlyDebug()
{
	return FImGuiDelegateRegistry::Get().MultiContextEarlyDebug();
}

FSimpleMulticastDelegate& FImGuiDelegates::OnWorldDebug()
{
	return OnWorldDebug(GWorld);
}

FSimpleMulticastDelegate& FImGuiDelegates::OnWorldDebug(UWorld* World)
{
	// Only the index reaches the registry: worlds sharing one are not told apart.
	return FImGuiDelegateRegistry::Get().WorldDebug(Utilities::ContextIndexFromWorld(World));
}

FSimpleMulticastDelegate& FImGuiDelegates::OnMultiContextDebug()
{
	return FImGuiDelegateRegistry::Get().MultiContextDebug();
}
