// Classes of a library are registered when it loads and constructed, with their default objects,
// when the module manager loads its module.
#include "CoreUObjectTestModule.h"
#include "TestPrinters.h"

#include "CoreUObject.h"
#include "HAL/PlatformProcess.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"

#include <gtest/gtest.h>

namespace
{
	const TCHAR* const FixtureClassPath = TEXT("/Script/CoreUObjectTestModule.FixtureObject");
}

TEST(DeferredRegistrationTest, ModuleLibraryClassesAreConstructedWhenTheModuleLoads)
{
	// Constructs whatever is already waiting, so that a pending class seen further down can only
	// come from the library.
	ProcessNewlyLoadedUObjects();
	ASSERT_FALSE(HasPendingCompiledInObjects());
	// The fixture class must not exist yet, so this test needs a process in which nothing has
	// loaded the module. The reload test below loads it and therefore has to run later.
	ASSERT_EQ(FindObject<UClass>(nullptr, FixtureClassPath), nullptr);

	// Mapping the library runs its registration, which only records the class.
	const FString Library = FPaths::Combine(FModuleManager::Get().GetModuleSearchPaths()[0], TEXT("libCoreUObjectTestModule.so"));
	ASSERT_NE(FPlatformProcess::GetDllHandle(*Library), nullptr) << TCHAR_TO_UTF8(*Library);
	EXPECT_TRUE(HasPendingCompiledInObjects());
	EXPECT_EQ(FindObject<UClass>(nullptr, FixtureClassPath), nullptr);

	ICoreUObjectTestModule* Module = static_cast<ICoreUObjectTestModule*>(FModuleManager::Get().LoadModule(TEXT("CoreUObjectTestModule")));
	ASSERT_NE(Module, nullptr);
	// The module sets this flag inside StartupModule, so true means the class and its default
	// object were made before that call, not merely before LoadModule returned.
	EXPECT_TRUE(Module->SawItsClassAtStartup());
	EXPECT_FALSE(HasPendingCompiledInObjects());

	UClass* Class = FindObject<UClass>(nullptr, FixtureClassPath);
	ASSERT_NE(Class, nullptr);
	EXPECT_EQ(Class->GetMetaData("ToolTip"), FString(TEXT("Declared by a module library.")));
	// Passing false asks for the default object without creating it, so a non-null result shows
	// that loading made it.
	UObject* Default = Class->GetDefaultObject(false);
	ASSERT_NE(Default, nullptr);
	// The member initializer gives 0 and the constructor body 17, so 17 shows that the constructor
	// ran.
	EXPECT_EQ(*Class->FindPropertyByName(TEXT("Value"))->ContainerPtrToValuePtr<int32>(Default), 17);
	EXPECT_EQ(StaticLoadClass(UObject::StaticClass(), nullptr, FixtureClassPath), Class);
}

TEST(DeferredRegistrationTest, ReloadedLibraryDeclaresItsClassAndDefaultObjectAnew)
{
	// Loading here lets the test run alone as well as after the one above.
	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("CoreUObjectTestModule")), nullptr);
	UClass* OldClass = FindObject<UClass>(nullptr, FixtureClassPath);
	ASSERT_NE(OldClass, nullptr);
	UObject* OldDefault = OldClass->GetDefaultObject(false);
	ASSERT_NE(OldDefault, nullptr);

	ASSERT_NE(FModuleManager::Get().ReloadModule(TEXT("CoreUObjectTestModule")), nullptr);

	UClass* NewClass = FindObject<UClass>(nullptr, FixtureClassPath);
	ASSERT_NE(NewClass, nullptr);
	EXPECT_NE(NewClass, OldClass);
	UObject* NewDefault = NewClass->GetDefaultObject(false);
	ASSERT_NE(NewDefault, nullptr);
	EXPECT_NE(NewDefault, OldDefault);
	// The old class and its default object stepped aside under names of their own.
	EXPECT_TRUE(OldClass->GetName().StartsWith(TEXT("HOTRELOADED_")));
	// Both old pointers are read after the reload, so the replaced objects must still be in memory
	// here.
	EXPECT_TRUE(OldDefault->GetName().StartsWith(TEXT("HOTRELOADED_")));
}
