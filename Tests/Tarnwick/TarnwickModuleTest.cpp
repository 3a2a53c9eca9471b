// The game module as the engine meets it: a library found by name in the binaries folder, started
// as a game module, naming the build target and bringing its game mode class with it.
#include "TarnwickTestModule.h"

#include "GenericPlatform/GenericPlatformMisc.h"
#include "HAL/PlatformProcess.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

using namespace TarnwickTest;

// Takes the game library through its life under the module manager: found by name, mapped,
// started, reloaded, unloaded and loaded again. Along the way it checks what becomes visible,
// namely the module object, the build target name, the primary game name and the game mode class.
// Mapping the library and starting the module are separate steps, and one test looks between them.
// Several tests begin by asserting that nothing is loaded yet, so they need a process in which no
// earlier test has loaded the library.
TEST(TarnwickModuleTest, LoadsByNameFromTheBinariesFolderAsAReloadableGameModule)
{
	ASSERT_FALSE(FModuleManager::Get().IsModuleLoaded(ModuleName));
	// The module can be found by name while it is still not loaded.
	ASSERT_TRUE(FModuleManager::Get().ModuleExists(ModuleName));

	IModuleInterface* Module = LoadGameModule();
	ASSERT_NE(Module, nullptr);
	EXPECT_EQ(FModuleManager::Get().GetModule(ModuleName), Module);
	EXPECT_TRUE(Module->IsGameModule());
	EXPECT_TRUE(Module->SupportsDynamicReloading());
	EXPECT_TRUE(Module->SupportsAutomaticShutdown());

	// The file name is the module's name between "lib" and ".so", expected in the first of the
	// search paths.
	const FString Expected = FPaths::Combine(FModuleManager::Get().GetModuleSearchPaths()[0], TEXT("libTarnwick.so"));
	EXPECT_EQ(ToUtf8(FModuleManager::Get().GetModuleFilename(ModuleName)), ToUtf8(Expected));
}

TEST(TarnwickModuleTest, MappingTheLibraryRegistersTheBuildTargetNameBeforeTheModuleStarts)
{
	ASSERT_EQ(ToUtf8(FGenericPlatformMisc::GetUBTTargetName()), "") << "the test program itself names no target";

	const FString Library = FPaths::Combine(FModuleManager::Get().GetModuleSearchPaths()[0], TEXT("libTarnwick.so"));
	// Mapping runs the library's static initialisers, which is enough to register the target name.
	// The module manager is not involved and still reports the module as not loaded.
	ASSERT_NE(FPlatformProcess::GetDllHandle(*Library), nullptr) << ToUtf8(Library);
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(ModuleName));
	EXPECT_EQ(ToUtf8(FGenericPlatformMisc::GetUBTTargetName()), "TarnwickEditor");

	ASSERT_NE(LoadGameModule(), nullptr);
	EXPECT_EQ(ToUtf8(FGenericPlatformMisc::GetUBTTargetName()), "TarnwickEditor");
}

TEST(TarnwickModuleTest, NamesItsGameAsThePrimaryGameModule)
{
	const FString Library = FPaths::Combine(FModuleManager::Get().GetModuleSearchPaths()[0], TEXT("libTarnwick.so"));
	void* Handle = FPlatformProcess::GetDllHandle(*Library);
	ASSERT_NE(Handle, nullptr);
	using FGetPrimaryGameName = const TCHAR* (*)();
	// The symbol is looked up by its plain name and the cast is unchecked, so FGetPrimaryGameName
	// has to match the exported function's signature exactly.
	const auto GetPrimaryGameName = reinterpret_cast<FGetPrimaryGameName>(FPlatformProcess::GetDllExport(Handle, TEXT("GetPrimaryGameName")));
	ASSERT_NE(GetPrimaryGameName, nullptr);
	EXPECT_EQ(ToUtf8(FString(GetPrimaryGameName())), "Tarnwick");
}

TEST(TarnwickModuleTest, ItsGameModeClassIsConstructedWhenTheModuleLoads)
{
	// Null here shows that the class found later comes from the module and not from the test
	// program.
	ASSERT_EQ(FindGameModeClass(), nullptr);

	ASSERT_NE(LoadGameModule(), nullptr);

	UClass* Class = FindGameModeClass();
	ASSERT_NE(Class, nullptr);
	// Passing false only looks, so the object must already exist and is not made by this check.
	EXPECT_NE(Class->GetDefaultObject(false), nullptr) << "the default object is made with the class";
}

TEST(TarnwickModuleTest, ReloadStartsAFreshModuleObjectWhoseLibraryDeclaresTheGameModeAnew)
{
	ASSERT_NE(LoadGameModule(), nullptr);
	// Kept across the reload, so that the class found afterwards can be told from this one.
	UClass* OldClass = FindGameModeClass();
	ASSERT_NE(OldClass, nullptr);

	IModuleInterface* Reloaded = FModuleManager::Get().ReloadModule(ModuleName);
	ASSERT_NE(Reloaded, nullptr);
	EXPECT_TRUE(Reloaded->IsGameModule());
	EXPECT_EQ(ToUtf8(FGenericPlatformMisc::GetUBTTargetName()), "TarnwickEditor");

	// The new copy's class takes the name; the old one steps aside with its default object.
	UClass* NewClass = FindGameModeClass();
	ASSERT_NE(NewClass, nullptr);
	EXPECT_NE(NewClass, OldClass);
	// The old class object can still be read after the reload but has another name, which frees
	// the original name for the new class.
	EXPECT_NE(ToUtf8(OldClass->GetName()), "TarnwickGameModeBase");
	EXPECT_EQ(NewClass->GetSuperClass(), OldClass->GetSuperClass());
	EXPECT_EQ(ToUtf8(NewClass->GetMetaData(TEXT("IncludePath"))), "TarnwickGameModeBase.h");
	UObject* NewDefault = NewClass->GetDefaultObject(false);
	ASSERT_NE(NewDefault, nullptr);
	// The default object must belong to the new class and not be carried over from the old one.
	EXPECT_EQ(NewDefault->GetClass(), NewClass);
}

TEST(TarnwickModuleTest, UnloadsAndLoadsAgainByName)
{
	ASSERT_NE(LoadGameModule(), nullptr);

	std::vector<EModuleChangeReason> Changes;
	// The callback writes to the local Changes by reference, so it is removed again before the
	// test ends. Filtering by name ignores changes of other modules.
	FDelegateHandle Handle = FModuleManager::Get().OnModulesChanged().AddLambda([&Changes](FName Name, EModuleChangeReason Reason)
	{
		if (Name == FName(ModuleName))
		{
			Changes.push_back(Reason);
		}
	});
	EXPECT_TRUE(FModuleManager::Get().UnloadModule(ModuleName));
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(ModuleName));
	IModuleInterface* Again = LoadGameModule();
	FModuleManager::Get().OnModulesChanged().Remove(Handle);

	ASSERT_NE(Again, nullptr);
	EXPECT_TRUE(Again->IsGameModule());
	// Comparing whole vectors checks the order as well as the number: one unload followed by one
	// load, with nothing reported twice.
	EXPECT_EQ(Changes, (std::vector<EModuleChangeReason>{EModuleChangeReason::ModuleUnloaded, EModuleChangeReason::ModuleLoaded}));
	EXPECT_NE(FindGameModeClass(), nullptr);
}
