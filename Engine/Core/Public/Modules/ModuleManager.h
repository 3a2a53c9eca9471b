// The module manager: finds modules by name, creates and starts their module objects, shuts them
// down, reloads their libraries, and announces every change through OnModulesChanged.
//
// Where a module comes from:
//   - an engine module (built with IS_ENGINE_MODULE=1) registers its initializer statically when its
//     library is loaded, so a linked engine library is found by name without any file lookup;
//   - any other module is the shared library lib<Name>.so in one of the module folders (the folder
//     of libCore.so first, then those added with AddModuleSearchPath), created through the
//     library's exported extern "C" InitializeModule.
//
// Ownership: the manager owns every module object from its creation until it is unloaded. It never
// unmaps a module library: code of a module (listeners, console commands, objects handed to other
// modules) may outlive its module object, and a reload loads a fresh copy beside the old one.
//
// All functions run on the game thread, and OnModulesChanged is raised there.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Delegates/Delegate.h"
#include "Misc/AssertionMacros.h"
#include "Modules/ModuleInterface.h"
#include "UObject/NameTypes.h"

#include <memory>

enum class EModuleChangeReason
{
	ModuleLoaded,
	ModuleUnloaded,
	PluginDirectoryChanged,
};

// Why LoadModuleWithFailureReason could not load a module.
enum class EModuleLoadResult
{
	Success,
	FileNotFound,
	FileIncompatible,
	CouldNotBeLoadedByOS,
	FailedToInitialize,
};

// The entry point of a module: creates its module object (owned by the module manager from then on).
using FInitializeModuleFunctionPtr = IModuleInterface* (*)();

class CORE_API FModuleManager
{
public:
	DECLARE_EVENT_TwoParams(FModuleManager, FModulesChangedEvent, FName, EModuleChangeReason);
	// (module name, whether newly loaded objects may be processed now)
	DECLARE_EVENT_TwoParams(FModuleManager, FProcessLoadedObjectsEvent, FName, bool);

	static FModuleManager& Get();

	// Loads and starts a module unless it is loaded already. Returns null, with the reason logged,
	// when no such module exists or it cannot be created.
	IModuleInterface* LoadModule(const FName InModuleName);
	IModuleInterface* LoadModuleWithFailureReason(const FName InModuleName, EModuleLoadResult& OutFailureReason);
	// As LoadModule, but a module that cannot be loaded is a fatal error.
	IModuleInterface& LoadModuleChecked(const FName InModuleName);

	// The started module of that name, or null; never loads anything.
	IModuleInterface* GetModule(const FName InModuleName) const;
	bool IsModuleLoaded(const FName InModuleName) const;
	// Whether LoadModule would find the module: loaded, registered statically, or a library file.
	bool ModuleExists(const TCHAR* InModuleName) const;

	// Shuts the module down (PreUnloadCallback unless the engine is exiting, then ShutdownModule),
	// deletes its object and raises ModuleUnloaded. False if it was not loaded.
	bool UnloadModule(const FName InModuleName, bool bIsShutdown = false);

	// Hot reload: shuts the loaded module down and releases it, copies its library to a new unique
	// file name, loads that copy (the old library stays mapped, with its statics), starts the new
	// module object and raises ModuleLoaded. Returns the new module object, or null with the reason
	// logged (not loaded, statically linked, or refusing dynamic reloading).
	IModuleInterface* ReloadModule(const FName InModuleName);

	// Shuts every loaded module down in reverse load order, at engine exit.
	void UnloadModulesAtShutdown();

	// Another folder to look for module libraries in, after those already known.
	void AddModuleSearchPath(const FString& InDirectory);
	TArray<FString> GetModuleSearchPaths() const;

	// The library file a module was loaded from (its latest copy after a reload); empty for modules
	// registered statically or not loaded.
	FString GetModuleFilename(const FName InModuleName) const;

	// Called by IMPLEMENT_MODULE in engine modules while their library is being loaded.
	void RegisterStaticallyLinkedModule(const TCHAR* InModuleName, FInitializeModuleFunctionPtr InInitializer);

	// Raised after a module has started (ModuleLoaded) and after it has been shut down and deleted
	// (ModuleUnloaded).
	FModulesChangedEvent& OnModulesChanged() { return ModulesChangedEvent; }

	// Raised when a module's library has been loaded, before the module starts: the object system
	// binds it to construct the classes the library registered, so the module finds them at start.
	FProcessLoadedObjectsEvent& OnProcessLoadedObjectsCallback() { return ProcessLoadedObjectsEvent; }

	template<typename TModuleInterface>
	static TModuleInterface& LoadModuleChecked(const FName InModuleName)
	{
		return static_cast<TModuleInterface&>(Get().LoadModuleChecked(InModuleName));
	}

	template<typename TModuleInterface>
	static TModuleInterface* LoadModulePtr(const FName InModuleName)
	{
		return static_cast<TModuleInterface*>(Get().LoadModule(InModuleName));
	}

	template<typename TModuleInterface>
	static TModuleInterface* GetModulePtr(const FName InModuleName)
	{
		return static_cast<TModuleInterface*>(Get().GetModule(InModuleName));
	}

	template<typename TModuleInterface>
	static TModuleInterface& GetModuleChecked(const FName InModuleName)
	{
		IModuleInterface* Module = Get().GetModule(InModuleName);
		checkf(Module, TEXT("Module '%s' is not loaded."), *InModuleName.ToString());
		return static_cast<TModuleInterface&>(*Module);
	}

	~FModuleManager();

private:
	struct FImpl;

	FModuleManager();
	FModuleManager(const FModuleManager&) = delete;
	FModuleManager& operator=(const FModuleManager&) = delete;

	// Takes ownership of a new module object, starts it and announces it.
	IModuleInterface* StartModule(const FName InModuleName, IModuleInterface* InModule, const FString& InFilename,
		bool bIsReload);

	std::unique_ptr<FImpl> Impl;
	FModulesChangedEvent ModulesChangedEvent;
	FProcessLoadedObjectsEvent ProcessLoadedObjectsEvent;
};

// A module object that does nothing of its own: for modules that are only code.
class FDefaultModuleImpl : public IModuleInterface
{
};

// The same for game modules.
class FDefaultGameModuleImpl : public FDefaultModuleImpl
{
public:
	bool IsGameModule() const override { return true; }
};

// Registers an engine module's initializer while its library is being loaded.
template<class ModuleClass>
class FStaticallyLinkedModuleRegistrant
{
public:
	explicit FStaticallyLinkedModuleRegistrant(const TCHAR* InModuleName)
	{
		FModuleManager::Get().RegisterStaticallyLinkedModule(InModuleName, &Initialize);
	}

private:
	static IModuleInterface* Initialize()
	{
		return new ModuleClass();
	}
};

// IMPLEMENT_MODULE(Class, Name) names the module object class of a module. In engine modules it
// registers the module statically; in every other module library it defines the exported
// InitializeModule through which the module manager creates the module object.
#if IS_ENGINE_MODULE
	#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName) \
		static FStaticallyLinkedModuleRegistrant<ModuleImplClass> ModuleRegistrant##ModuleName(TEXT(#ModuleName));
#else
	#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName) \
		extern "C" DLLEXPORT IModuleInterface* InitializeModule() \
		{ \
			return new ModuleImplClass(); \
		}
#endif

#define IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)

// The project's primary game module; GameName names the project it belongs to.
#define IMPLEMENT_PRIMARY_GAME_MODULE(ModuleImplClass, ModuleName, GameName) \
	IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName) \
	extern "C" DLLEXPORT const TCHAR* GetPrimaryGameName() { return TEXT(GameName); }
