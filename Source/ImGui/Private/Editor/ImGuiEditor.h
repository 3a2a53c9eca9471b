// The plugin's place in the editor: the settings on the project settings page ("Project" /
// "Plugins" / "ImGui") and compact editors for the key info and canvas size settings in the details
// panel. Editor builds only.
//
// The module makes one after its module manager and deletes it before the manager. The editor
// modules "Settings" and "PropertyEditor" may load after the plugin, so each registration that
// finds its module missing (or the settings object not made yet) is tried again at every module
// load, until both are done; only then is the module-change subscription dropped. Whatever was
// registered is unregistered on destruction, and a subscription still held is removed, so no later
// module load reaches a deleted object.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Modules/ModuleManager.h"

class FImGuiEditor
{
public:
	FImGuiEditor();
	~FImGuiEditor();

	FImGuiEditor(const FImGuiEditor&) = delete;
	FImGuiEditor& operator=(const FImGuiEditor&) = delete;

	bool IsSettingsRegistered() const { return bSettingsRegistered; }
	bool AreCustomPropertyTypeLayoutsRegistered() const { return bCustomPropertyTypeLayoutsRegistered; }
	// Whether the object still listens for module loads to finish its registrations.
	bool IsWaitingForModules() const { return ModulesChangedHandle.IsValid(); }

private:
	// Each step runs once its module is there; a missing module leaves the step for the next try.
	void Register();
	void Unregister();

	void HandleModulesChanged(FName ModuleName, EModuleChangeReason Reason);

	bool IsRegistrationComplete() const { return bSettingsRegistered && bCustomPropertyTypeLayoutsRegistered; }

	FDelegateHandle ModulesChangedHandle;
	bool bSettingsRegistered = false;
	bool bCustomPropertyTypeLayoutsRegistered = false;
};

// The editor integration of the running module: set by the module from start-up to shutdown, null
// otherwise.
extern FImGuiEditor* ImGuiEditor;
