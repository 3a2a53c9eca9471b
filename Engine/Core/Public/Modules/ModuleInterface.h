// The interface every module object implements. The module manager creates one per loaded module
// (through the library's InitializeModule or a static registration), starts it, and shuts it down
// and deletes it when the module is unloaded or reloaded.
#pragma once

#include "CoreTypes.h"

// The order of the virtual functions is part of the binary interface that module libraries build
// against: destructor, StartupModule, PreUnloadCallback, PostLoadCallback, ShutdownModule,
// SupportsDynamicReloading, SupportsAutomaticShutdown, IsGameModule.
class IModuleInterface
{
public:
	virtual ~IModuleInterface() = default;

	// Called once right after the module object is created and before ModuleLoaded is raised.
	virtual void StartupModule() {}

	// Called before ShutdownModule when the module is unloaded on purpose (not at process exit).
	virtual void PreUnloadCallback() {}

	// Called after StartupModule once the module has been reloaded into a new library copy.
	virtual void PostLoadCallback() {}

	// Called once before the module object is deleted.
	virtual void ShutdownModule() {}

	// Whether the module may be unloaded and reloaded while the process runs.
	virtual bool SupportsDynamicReloading() { return true; }

	// Whether the module manager shuts the module down when the engine exits.
	virtual bool SupportsAutomaticShutdown() { return true; }

	virtual bool IsGameModule() const { return false; }
};
