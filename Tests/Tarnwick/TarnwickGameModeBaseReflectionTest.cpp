// The reflection data of ATarnwickGameModeBase as the engine's tools read them: its name, package,
// super class, flags, configuration and metadata, and that it adds nothing to AGameModeBase.
#include "TarnwickTestModule.h"

#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "Templates/Casts.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace TarnwickTest;

namespace
{
	// Loads the game module, finds its game mode class and compares what reflection tells of it
	// with AGameModeBase. SetUp loads the module before it looks for the class and leaves the
	// result in Class, from which the tests start. They go through name and package, class flags,
	// metadata, properties and the default object, and finally check that class and default object
	// outlast a garbage collection.
	class TarnwickGameModeBaseReflectionTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_NE(LoadGameModule(), nullptr);
			Class = FindGameModeClass();
			// A fatal failure in SetUp skips the test body, so the tests can use Class without
			// checking it for null.
			ASSERT_NE(Class, nullptr);
		}

		UClass* Class = nullptr;
	};

	// The iterator also visits inherited properties by default. Names are kept in the order
	// visited, so comparing two results compares the order too.
	std::vector<std::string> PropertyNames(const UClass* InClass)
	{
		std::vector<std::string> Names;
		for (TFieldIterator<FProperty> It(InClass); It; ++It)
		{
			Names.push_back(ToUtf8(It->GetName()));
		}
		return Names;
	}
}

TEST_F(TarnwickGameModeBaseReflectionTest, IsNamedInTheGamesScriptPackageUnderAGameModeBase)
{
	EXPECT_EQ(ToUtf8(Class->GetName()), "TarnwickGameModeBase");
	EXPECT_EQ(ToUtf8(Class->GetPathName()), "/Script/Tarnwick.TarnwickGameModeBase");
	EXPECT_EQ(ToUtf8(Class->GetOutermost()->GetName()), "/Script/Tarnwick");
	EXPECT_EQ(Class->GetSuperClass(), AGameModeBase::StaticClass());
	EXPECT_TRUE(Class->IsChildOf(AActor::StaticClass()));
	EXPECT_TRUE(Class->ClassCastFlags & CASTCLASS_AActor) << "cast flags come from the base classes";
	// The engine resolves a configured game mode this way.
	EXPECT_EQ(StaticLoadClass(AGameModeBase::StaticClass(), nullptr, GameModeClassPath), Class);
}

TEST_F(TarnwickGameModeBaseReflectionTest, InheritsConfigAndTransientAndIsNativeAndNotPlaceable)
{
	const std::pair<EClassFlags, bool> Cases[] = {
		{CLASS_Config, true},
		{CLASS_Transient, true},
		{CLASS_NotPlaceable, true},
		{CLASS_Native, true},
		{CLASS_Abstract, false},
		{CLASS_DefaultConfig, false},
		{CLASS_PerObjectConfig, false},
		{CLASS_Deprecated, false},
	};
	for (const auto& [Flag, bExpected] : Cases)
	{
		// Printed in hexadecimal because a class flag is a bit mask.
		EXPECT_EQ(Class->HasAnyClassFlags(Flag), bExpected) << "class flag 0x" << std::hex << uint32(Flag);
	}
	EXPECT_EQ(Class->ClassConfigName, FName(TEXT("Game")));
	EXPECT_EQ(Class->ClassConfigName, AGameModeBase::StaticClass()->ClassConfigName);
}

TEST_F(TarnwickGameModeBaseReflectionTest, CarriesExactlyTheMetadataOfItsDeclaration)
{
	// Keep this sorted by key: the declared entries are sorted below and the two vectors are then
	// compared as wholes.
	const std::vector<std::pair<std::string, std::string>> Expected = {
		{"Comment", "/**\n * \n */"},
		{"HideCategories", "Info Rendering MovementReplication Replication Actor Input Movement Collision Rendering Utilities|Transformation"},
		{"IncludePath", "TarnwickGameModeBase.h"},
		{"ModuleRelativePath", "TarnwickGameModeBase.h"},
		{"ShowCategories", "Input|MouseInput Input|TouchInput"},
	};
	// Looks the keys up one at a time, so that a failure names the key concerned. The whole
	// comparison further down finds entries too many.
	for (const auto& [Key, Value] : Expected)
	{
		EXPECT_TRUE(Class->HasMetaData(FName(UTF8_TO_TCHAR(Key.c_str())))) << Key;
		EXPECT_EQ(ToUtf8(Class->GetMetaData(FName(UTF8_TO_TCHAR(Key.c_str())))), Value) << Key;
	}

	// Nothing more: the base class's own tooltip and blueprint markers are not the game mode's.
	std::vector<std::pair<std::string, std::string>> Declared;
	for (const auto& [Key, Value] : Class->GetMetaDataMap().GetEntries())
	{
		Declared.emplace_back(ToUtf8(Key.ToString()), ToUtf8(Value));
	}
	// Sorting makes the comparison independent of the order in which the map lists its entries.
	std::sort(Declared.begin(), Declared.end());
	EXPECT_EQ(Declared, Expected);
}

TEST_F(TarnwickGameModeBaseReflectionTest, DeclaresNothingOfItsOwnSoItsDefaultsAreTheBaseGameModes)
{
	EXPECT_EQ(PropertyNames(Class), PropertyNames(AGameModeBase::StaticClass()));
	// With super classes excluded, the iterator converts to false at once if the class declares no
	// property itself.
	EXPECT_FALSE(TFieldIterator<FProperty>(Class, EFieldIteratorFlags::ExcludeSuper)) << "no properties of its own";

	// Passing true makes the default object if there is none yet.
	AGameModeBase* Default = Cast<AGameModeBase>(Class->GetDefaultObject(true));
	ASSERT_NE(Default, nullptr);
	EXPECT_TRUE(Default->HasAnyFlags(RF_ClassDefaultObject));
	EXPECT_EQ(Default->GetClass(), Class);
	const AGameModeBase* BaseDefault = GetDefault<AGameModeBase>();
	// Both sides are values of default objects, so a constructor of the game mode that changed one
	// of them would show here.
	EXPECT_EQ(Default->PlayerControllerClass.Get(), BaseDefault->PlayerControllerClass.Get());
	EXPECT_EQ(Default->PrimaryActorTick.bCanEverTick, BaseDefault->PrimaryActorTick.bCanEverTick);
	EXPECT_EQ(Default->PrimaryActorTick.bTickEvenWhenPaused, BaseDefault->PrimaryActorTick.bTickEvenWhenPaused);
}

TEST_F(TarnwickGameModeBaseReflectionTest, ClassAndDefaultObjectSurviveGarbageCollection)
{
	UObject* Default = Class->GetDefaultObject(true);
	// Class and Default are plain pointers the collector does not see, so the objects must be kept
	// alive by references of the engine's own.
	CollectGarbage();
	EXPECT_EQ(FindGameModeClass(), Class);
	// Passing false does not create anything: a collected default object would show as a
	// difference instead of being quietly replaced.
	EXPECT_EQ(Class->GetDefaultObject(false), Default);
}
