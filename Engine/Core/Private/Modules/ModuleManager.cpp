/*
 * Turns a module name into a started module object and keeps the record of each running one. A
 * load tries the existing records first, then the initializers registered by linked code, and last
 * a library file in the search folders; new modules pass through StartModule, which records,
 * starts and announces them. Unloading shuts the module down, drops its record and destroys the
 * object, while the library stays mapped. A reload therefore copies the library file under a new
 * name, unloads the module and starts it again from the copy. These steps share the lists in one
 * FImpl, reached through the singleton.
 */
#include "Modules/ModuleManager.h"

#include "Containers/StringConv.h"
#include "GenericPlatform/GenericPlatformFile.h"
#include "HAL/PlatformProcess.h"
#include "Logging/LogMacros.h"
#include "Misc/Paths.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include <dlfcn.h>

DEFINE_LOG_CATEGORY_STATIC(LogModuleManager, Log, All);

namespace
{
	// The symbol through which the manager creates the module object of a module library.
	constexpr const TCHAR* InitializeModuleSymbol = TEXT("InitializeModule");

	// The folder Core's own library was loaded from: where the build puts every module library.
	FString CoreLibraryFolder()
	{
		// dladdr finds the library that contains a given address, so passing this function's own
		// address yields the library this code was linked into. It returns 0 on failure, and the
		// file name is checked separately because it may be null.
		Dl_info Info;
		if (::dladdr(reinterpret_cast<void*>(&CoreLibraryFolder), &Info) == 0 || !Info.dli_fname)
		{
			return FString();
		}
		return FPaths::GetPath(FPaths::ConvertRelativePathToFull(FString(UTF8_TO_TCHAR(Info.dli_fname))));
	}
}

// Holds the manager's state outside the public class. The record and registration types are needed
// only in this file.
struct FModuleManager::FImpl
{
	struct FModuleInfo
	{
		FName Name;
		// Owns the object that the initializer returned as a raw pointer. It becomes null when the
		// module is unloaded, even if someone still holds the record.
		std::unique_ptr<IModuleInterface> Module;
		// The library file the module came from (lib<Name>.so, also after reloads); empty when the
		// module was registered statically.
		FString Filename;
		// False until StartupModule has returned: a half-started module is not handed out.
		bool bIsReady = false;
		// Taken from NextLoadOrder when the module is started. A reload makes a new record with a
		// new number, so the module then counts as the newest.
		int32 LoadOrder = 0;
	};

	struct FStaticModule
	{
		// A literal in the registering library, which is never unmapped; names are compared as FNames
		// only when looked up, since registration runs during static initialisation.
		const TCHAR* Name;
		FInitializeModuleFunctionPtr Initializer;
	};

	// Records are shared so that a caller can keep using one after it has been removed from this
	// list.
	std::vector<std::shared_ptr<FModuleInfo>> Modules;
	std::vector<FStaticModule> StaticModules;
	std::vector<FString> SearchPaths;
	// Set on the first lookup, not at construction, so folders can be added before Core's own
	// folder has been determined.
	bool bSearchPathsInitialized = false;
	int32 NextLoadOrder = 0;

	// Returns half-started modules too; callers that need a running module check bIsReady
	// themselves. The returned pointer keeps the record alive across a later Remove.
	std::shared_ptr<FModuleInfo> Find(const FName Name) const
	{
		for (const std::shared_ptr<FModuleInfo>& Info : Modules)
		{
			if (Info->Name == Name)
			{
				return Info;
			}
		}
		return nullptr;
	}

	void Remove(const std::shared_ptr<FModuleInfo>& Info)
	{
		Modules.erase(std::remove(Modules.begin(), Modules.end(), Info), Modules.end());
	}

	// The first registration wins when a name was registered more than once, because the scan runs
	// from the oldest entry.
	FInitializeModuleFunctionPtr FindStaticInitializer(const FName Name) const
	{
		for (const FStaticModule& Static : StaticModules)
		{
			if (FName(Static.Name) == Name)
			{
				return Static.Initializer;
			}
		}
		return nullptr;
	}

	const std::vector<FString>& GetSearchPaths()
	{
		if (!bSearchPathsInitialized)
		{
			bSearchPathsInitialized = true;
			const FString CoreFolder = CoreLibraryFolder();
			// An unknown Core folder is not added, and one that was already added by hand keeps
			// its place.
			if (!CoreFolder.IsEmpty() && std::find(SearchPaths.begin(), SearchPaths.end(), CoreFolder) == SearchPaths.end())
			{
				// Core's folder goes in front of those added earlier: with A and B already listed,
				// the search order becomes Core, A, B.
				SearchPaths.insert(SearchPaths.begin(), CoreFolder);
			}
		}
		return SearchPaths;
	}

	// Returns the first match in search order, so a library in an earlier folder hides one of the
	// same name in a later folder. An empty string means that no folder has it.
	FString FindModuleFile(const FName Name)
	{
		const FString LibraryName = FString(FPlatformProcess::GetModulePrefix()) + Name.ToString() + TEXT(".")
			+ FPlatformProcess::GetModuleExtension();
		for (const FString& Folder : GetSearchPaths())
		{
			const FString Candidate = FPaths::Combine(Folder, LibraryName);
			if (FPaths::FileExists(Candidate))
			{
				return Candidate;
			}
		}
		return FString();
	}
};

// The manager is created on the first call, which may come from a library's static initialisation
// when it registers a module.
FModuleManager& FModuleManager::Get()
{
	// Never destroyed: module libraries register with it and call it during their own static
	// destruction at exit, whatever the order of libraries.
	static FModuleManager* Manager = new FModuleManager();
	return *Manager;
}

FModuleManager::FModuleManager()
	: Impl(std::make_unique<FImpl>())
{
}

// Defined here because destroying the unique_ptr needs the complete FImpl, which exists only in
// this file.
FModuleManager::~FModuleManager() = default;

IModuleInterface* FModuleManager::LoadModule(const FName InModuleName)
{
	EModuleLoadResult FailureReason;
	return LoadModuleWithFailureReason(InModuleName, FailureReason);
}

IModuleInterface& FModuleManager::LoadModuleChecked(const FName InModuleName)
{
	IModuleInterface* Module = LoadModule(InModuleName);
	checkf(Module, TEXT("Module '%s' could not be loaded."), *InModuleName.ToString());
	return *Module;
}

// Finds an initializer for the name and hands its object to StartModule. OutFailureReason is set
// on each path, and a null result comes with a reason other than Success.
IModuleInterface* FModuleManager::LoadModuleWithFailureReason(const FName InModuleName, EModuleLoadResult& OutFailureReason)
{
	OutFailureReason = EModuleLoadResult::Success;
	if (const std::shared_ptr<FImpl::FModuleInfo> Existing = Impl->Find(InModuleName))
	{
		// Also answers a module that asks for itself from its own StartupModule.
		return Existing->Module.get();
	}

	if (const FInitializeModuleFunctionPtr StaticInitializer = Impl->FindStaticInitializer(InModuleName))
	{
		// The empty filename marks the module as having no library of its own to copy, which makes
		// ReloadModule refuse it.
		IModuleInterface* Module = StartModule(InModuleName, StaticInitializer(), FString(), false);
		OutFailureReason = Module ? EModuleLoadResult::Success : EModuleLoadResult::FailedToInitialize;
		return Module;
	}

	const FString Filename = Impl->FindModuleFile(InModuleName);
	if (Filename.IsEmpty())
	{
		OutFailureReason = EModuleLoadResult::FileNotFound;
		UE_LOG(LogModuleManager, Warning, TEXT("Unable to load module '%s': no library %s%s.%s in the module folders."),
			*InModuleName.ToString(), FPlatformProcess::GetModulePrefix(), *InModuleName.ToString(),
			FPlatformProcess::GetModuleExtension());
		return nullptr;
	}

	// The handle is not stored in the record, since nothing here unmaps a library again.
	void* Handle = FPlatformProcess::GetDllHandle(*Filename);
	if (!Handle)
	{
		OutFailureReason = EModuleLoadResult::CouldNotBeLoadedByOS;
		UE_LOG(LogModuleManager, Warning, TEXT("Unable to load module '%s': the library '%s' could not be loaded: %s"),
			*InModuleName.ToString(), *Filename, *FPlatformProcess::GetDllError());
		return nullptr;
	}

	// An engine module's library registers its module while it is being loaded.
	FInitializeModuleFunctionPtr Initializer = Impl->FindStaticInitializer(InModuleName);
	// Registration while loading takes precedence; the exported symbol is looked up only for a
	// library that registered nothing under this name.
	if (!Initializer)
	{
		Initializer = reinterpret_cast<FInitializeModuleFunctionPtr>(FPlatformProcess::GetDllExport(Handle, InitializeModuleSymbol));
	}
	if (!Initializer)
	{
		OutFailureReason = EModuleLoadResult::FileIncompatible;
		UE_LOG(LogModuleManager, Warning, TEXT("Unable to load module '%s': the library '%s' exports no %s."),
			*InModuleName.ToString(), *Filename, InitializeModuleSymbol);
		return nullptr;
	}

	IModuleInterface* Module = StartModule(InModuleName, Initializer(), Filename, false);
	OutFailureReason = Module ? EModuleLoadResult::Success : EModuleLoadResult::FailedToInitialize;
	return Module;
}

// Takes ownership of InModule and brings it to the ready state. The order matters: record,
// announce its objects, start, mark ready, then tell listeners.
IModuleInterface* FModuleManager::StartModule(const FName InModuleName, IModuleInterface* InModule, const FString& InFilename,
	bool bIsReload)
{
	if (!InModule)
	{
		UE_LOG(LogModuleManager, Warning, TEXT("Unable to load module '%s': its initializer returned no module object."),
			*InModuleName.ToString());
		return nullptr;
	}

	auto Info = std::make_shared<FImpl::FModuleInfo>();
	Info->Name = InModuleName;
	Info->Module.reset(InModule);
	Info->Filename = InFilename;
	Info->LoadOrder = Impl->NextLoadOrder++;
	// Listed before StartupModule runs, so a nested LoadModule for the same name finds this record
	// and does not create a second object.
	Impl->Modules.push_back(Info);

	// Listeners run before StartupModule, while GetModule still returns null for this module.
	ProcessLoadedObjectsEvent.Broadcast(InModuleName, true);
	InModule->StartupModule();
	if (bIsReload)
	{
		// Told that it came back through a reload before anyone else hears of it.
		InModule->PostLoadCallback();
	}
	// Set before the broadcast below, so that listeners can already get the module by name.
	Info->bIsReady = true;
	UE_LOG(LogModuleManager, Verbose, TEXT("Module '%s' %s."), *InModuleName.ToString(), bIsReload ? TEXT("reloaded") : TEXT("loaded"));
	ModulesChangedEvent.Broadcast(InModuleName, EModuleChangeReason::ModuleLoaded);
	return InModule;
}

IModuleInterface* FModuleManager::GetModule(const FName InModuleName) const
{
	const std::shared_ptr<FImpl::FModuleInfo> Info = Impl->Find(InModuleName);
	return Info && Info->bIsReady ? Info->Module.get() : nullptr;
}

bool FModuleManager::IsModuleLoaded(const FName InModuleName) const
{
	return GetModule(InModuleName) != nullptr;
}

// Answers without loading anything: a record, a registered initializer or a matching file is
// enough. A file found here may still fail to load.
bool FModuleManager::ModuleExists(const TCHAR* InModuleName) const
{
	const FName Name(InModuleName);
	return Impl->Find(Name) || Impl->FindStaticInitializer(Name) || !Impl->FindModuleFile(Name).IsEmpty();
}

// Returns false for a module that is unknown or still inside its StartupModule. With bIsShutdown
// set, PreUnloadCallback is skipped but ShutdownModule still runs.
bool FModuleManager::UnloadModule(const FName InModuleName, bool bIsShutdown)
{
	const std::shared_ptr<FImpl::FModuleInfo> Info = Impl->Find(InModuleName);
	if (!Info || !Info->bIsReady)
	{
		return false;
	}

	if (!bIsShutdown)
	{
		Info->Module->PreUnloadCallback();
	}
	Info->Module->ShutdownModule();
	// Removed from the list before the object is destroyed, so a lookup made from the module's
	// destructor does not find it. The local Info keeps the record alive until the end.
	Impl->Remove(Info);
	// The library stays mapped: the module's code may still be referenced (see the header).
	Info->Module.reset();
	UE_LOG(LogModuleManager, Verbose, TEXT("Module '%s' unloaded."), *InModuleName.ToString());
	ModulesChangedEvent.Broadcast(InModuleName, EModuleChangeReason::ModuleUnloaded);
	return true;
}

// Refusals and a failed copy leave the old module running. After the UnloadModule call there is no
// way back: a failure from then on leaves the module unloaded.
IModuleInterface* FModuleManager::ReloadModule(const FName InModuleName)
{
	const std::shared_ptr<FImpl::FModuleInfo> Info = Impl->Find(InModuleName);
	if (!Info || !Info->bIsReady)
	{
		UE_LOG(LogModuleManager, Warning, TEXT("Unable to reload module '%s': it is not loaded."), *InModuleName.ToString());
		return nullptr;
	}
	if (Info->Filename.IsEmpty())
	{
		UE_LOG(LogModuleManager, Warning, TEXT("Unable to reload module '%s': it is linked statically."), *InModuleName.ToString());
		return nullptr;
	}
	if (!Info->Module->SupportsDynamicReloading())
	{
		UE_LOG(LogModuleManager, Warning, TEXT("Unable to reload module '%s': it does not support dynamic reloading."),
			*InModuleName.ToString());
		return nullptr;
	}

	// A library already mapped from the same file would only be shared again, so the new code comes
	// from a copy under a name of its own. The copy is made first: if that fails, the module keeps
	// running untouched.
	const FString SourceFilename = Info->Filename;
	IPlatformFile& PlatformFile = IPlatformFile::GetPlatformPhysical();
	static std::atomic<uint32> CopyCounter{0};
	FString CopyFilename;
	do
	{
		// For libFoo.so in process 1234 the first copy is libFoo-1234-1.so, next to the original.
		// fetch_add returns the old count, hence the + 1; a name that already exists is skipped by
		// taking the next number.
		CopyFilename = FPaths::Combine(FPaths::GetPath(SourceFilename),
			FString::Printf(TEXT("%s-%u-%u.%s"), *FPaths::GetBaseFilename(SourceFilename),
				FPlatformProcess::GetCurrentProcessId(), CopyCounter.fetch_add(1) + 1, *FPaths::GetExtension(SourceFilename)));
	} while (PlatformFile.FileExists(*CopyFilename));

	if (!PlatformFile.CopyFile(*CopyFilename, *SourceFilename))
	{
		UE_LOG(LogModuleManager, Warning, TEXT("Unable to reload module '%s': cannot copy '%s' to '%s'."),
			*InModuleName.ToString(), *SourceFilename, *CopyFilename);
		return nullptr;
	}

	UnloadModule(InModuleName);

	void* Handle = FPlatformProcess::GetDllHandle(*CopyFilename);
	// Fetched right after the load attempt, before the later calls can replace the error text.
	const FString LoadError = Handle ? FString() : FPlatformProcess::GetDllError();
	// Once mapped, the copy's file is not needed any more; removing it keeps the folder clean.
	PlatformFile.DeleteFile(*CopyFilename);
	// Taken from the copy itself and not from the registered initializers, where an entry of the
	// old library would be found first and start the old code again.
	const FInitializeModuleFunctionPtr Initializer = Handle
		? reinterpret_cast<FInitializeModuleFunctionPtr>(FPlatformProcess::GetDllExport(Handle, InitializeModuleSymbol))
		: nullptr;
	if (!Initializer)
	{
		UE_LOG(LogModuleManager, Error, TEXT("Unable to reload module '%s': the copy of '%s' could not be loaded (%s); the module is now unloaded."),
			*InModuleName.ToString(), *SourceFilename, Handle ? TEXT("no InitializeModule") : *LoadError);
		return nullptr;
	}

	// Records the original file, not the deleted copy, so that the next reload copies the original
	// again.
	return StartModule(InModuleName, Initializer(), SourceFilename, true);
}

void FModuleManager::UnloadModulesAtShutdown()
{
	// Works on a copy because UnloadModule erases from the list during the walk.
	std::vector<std::shared_ptr<FImpl::FModuleInfo>> InReverseLoadOrder = Impl->Modules;
	// Orders 0, 1, 2 are unloaded as 2, 1, 0.
	std::sort(InReverseLoadOrder.begin(), InReverseLoadOrder.end(),
		[](const auto& A, const auto& B) { return A->LoadOrder > B->LoadOrder; });
	for (const std::shared_ptr<FImpl::FModuleInfo>& Info : InReverseLoadOrder)
	{
		// Module is null here if an earlier module's shutdown already unloaded this one.
		if (Info->Module && Info->Module->SupportsAutomaticShutdown())
		{
			UnloadModule(Info->Name, true);
		}
	}
}

void FModuleManager::AddModuleSearchPath(const FString& InDirectory)
{
	// Made absolute and normalised first, so that different spellings of one folder compare equal
	// and are listed once.
	FString Folder = FPaths::ConvertRelativePathToFull(InDirectory);
	FPaths::NormalizeDirectoryName(Folder);
	std::vector<FString>& SearchPaths = Impl->SearchPaths;
	if (std::find(SearchPaths.begin(), SearchPaths.end(), Folder) == SearchPaths.end())
	{
		SearchPaths.push_back(Folder);
	}
}

// May add Core's folder to the list as a side effect, when no lookup has done so yet.
TArray<FString> FModuleManager::GetModuleSearchPaths() const
{
	TArray<FString> Result;
	for (const FString& Folder : Impl->GetSearchPaths())
	{
		Result.Add(Folder);
	}
	return Result;
}

// The result is empty both for a module without a record and for one started from a registered
// initializer.
FString FModuleManager::GetModuleFilename(const FName InModuleName) const
{
	const std::shared_ptr<FImpl::FModuleInfo> Info = Impl->Find(InModuleName);
	return Info ? Info->Filename : FString();
}

// Stores only the pointer to the name, so the text must outlive the manager's use of it. Nothing
// is started until the module is loaded.
void FModuleManager::RegisterStaticallyLinkedModule(const TCHAR* InModuleName, FInitializeModuleFunctionPtr InInitializer)
{
	Impl->StaticModules.push_back({InModuleName, InInitializer});
}
