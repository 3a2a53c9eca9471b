// The plugin's engine module, found by the name "ImGui" through the module manager.
//
// Other modules reach the plugin through this interface: registration of debug delegates (see
// ImGuiDelegates.h for the direct way in). The module survives a reload of its library in the
// editor: when a new copy is loaded, the old copy's current-context slot and debug delegates follow
// the new copy's, so code bound to either copy keeps drawing into the same contexts.
#pragma once

#include "CoreMinimal.h"
#include "ImGuiDelegates.h"
#include "Modules/ModuleInterface.h"

struct ImGuiContext;
class FImGuiDelegateRegistry;
template<typename TTarget> class TRedirectableHandle;

class FImGuiModule : public IModuleInterface
{
public:
	void StartupModule() override;
	void ShutdownModule() override;

	// Registers a delegate drawn by the editor's context.
	virtual FImGuiDelegateHandle AddEditorDelegate(const FImGuiDelegate& Delegate);

	// Registers a delegate drawn by the context of GWorld's game instance (none for an editor world).
	virtual FImGuiDelegateHandle AddWorldDelegate(const FImGuiDelegate& Delegate);

	// Registers a delegate drawn by every context.
	virtual FImGuiDelegateHandle AddMultiContextDelegate(const FImGuiDelegate& Delegate);

	// Removes a registration; a handle whose binding is already gone removes nothing.
	virtual void RemoveDelegate(const FImGuiDelegateHandle& Handle);

	// This copy's handles, set at start-up; a newer copy of the library redirects to them.
	TRedirectableHandle<ImGuiContext*>* GetContextSlotHandle() const { return ContextSlotHandle; }
	TRedirectableHandle<FImGuiDelegateRegistry>* GetDelegatesHandle() const { return DelegatesHandle; }

private:
	TRedirectableHandle<ImGuiContext*>* ContextSlotHandle = nullptr;
	TRedirectableHandle<FImGuiDelegateRegistry>* DelegatesHandle = nullptr;
};
