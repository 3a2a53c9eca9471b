/*
 * Tests the registry of debug delegates and the two ways to reach it: the static accessors, which
 * return a delegate for binding, and the module's calls, which bind a delegate and return a handle
 * for removing it. Per-world delegates are found by context index, which a world is first
 * translated into; multi-context ones have no such index. Get() returns a shared registry and
 * GWorld is global, so whatever a test leaves in either is seen by later tests.
 */
#include "ImGuiDelegateRegistry.h"
#include "ImGuiDelegates.h"
#include "ImGuiModule.h"
#include "Utilities/WorldContext.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
	// An editor engine state with an editor world and the world of PIE instance 2.
	class FDebugDelegatesTest : public ::testing::Test
	{
	protected:
		// The fixture's raw pointers do not keep their objects alive, so each object is rooted
		// right after it is made. The instance number 2 becomes the context index the tests look
		// for.
		void SetUp() override
		{
			Engine = NewObject<UEngine>();
			Engine->AddToRoot();
			Engine->Init();
			EditorWorld = UWorld::CreateWorld(EWorldType::Editor, false);
			EditorWorld->AddToRoot();
			GameInstance = NewObject<UGameInstance>();
			GameInstance->AddToRoot();
			GameInstance->InitializeForPlayInEditor(2);
		}

		// PreExit runs while all three objects are still rooted. They must be unrooted before the
		// collection, which would otherwise keep them.
		void TearDown() override
		{
			Engine->PreExit();
			EditorWorld->RemoveFromRoot();
			GameInstance->RemoveFromRoot();
			Engine->RemoveFromRoot();
			CollectGarbage();
		}

		UEngine* Engine = nullptr;
		UWorld* EditorWorld = nullptr;
		UGameInstance* GameInstance = nullptr;
	};
}

TEST_F(FDebugDelegatesTest, WorldFormsReturnTheDelegateOfTheWorldsContext)
{
	FImGuiDelegateRegistry& Registry = FImGuiDelegateRegistry::Get();
	UWorld* PIEWorld = GameInstance->GetWorld();

	EXPECT_EQ(&FImGuiDelegates::OnWorldDebug(EditorWorld), &Registry.WorldDebug(Utilities::EDITOR_CONTEXT_INDEX));
	EXPECT_EQ(&FImGuiDelegates::OnWorldDebug(PIEWorld), &Registry.WorldDebug(2));
	EXPECT_EQ(&FImGuiDelegates::OnWorldEarlyDebug(PIEWorld), &Registry.WorldEarlyDebug(2));
	EXPECT_NE(&FImGuiDelegates::OnWorldEarlyDebug(PIEWorld), &FImGuiDelegates::OnWorldDebug(PIEWorld));
	EXPECT_EQ(&FImGuiDelegates::OnWorldDebug(PIEWorld), &FImGuiDelegates::OnWorldDebug(PIEWorld));

	// The form without an argument takes its world from GWorld, which is reset afterwards so that
	// no later test sees a world from this fixture.
	GWorld = PIEWorld;
	EXPECT_EQ(&FImGuiDelegates::OnWorldDebug(), &Registry.WorldDebug(2));
	GWorld = nullptr;
}

TEST_F(FDebugDelegatesTest, EveryExportedFormReturnsTheDelegateItsNameSays)
{
	FImGuiDelegateRegistry& Registry = FImGuiDelegateRegistry::Get();
	GWorld = GameInstance->GetWorld();
	const struct
	{
		const char* Name;
		FSimpleMulticastDelegate& Returned;
		FSimpleMulticastDelegate& Expected;
	} Forms[] = {
		{ "OnMultiContextEarlyDebug", FImGuiDelegates::OnMultiContextEarlyDebug(), Registry.MultiContextEarlyDebug() },
		{ "OnMultiContextDebug", FImGuiDelegates::OnMultiContextDebug(), Registry.MultiContextDebug() },
		{ "OnWorldEarlyDebug()", FImGuiDelegates::OnWorldEarlyDebug(), Registry.WorldEarlyDebug(2) },
		{ "OnWorldDebug()", FImGuiDelegates::OnWorldDebug(), Registry.WorldDebug(2) },
	};
	// The references in Forms were taken while GWorld was set, so the comparisons below no longer
	// need it.
	GWorld = nullptr;

	for (const auto& Form : Forms)
	{
		EXPECT_EQ(&Form.Returned, &Form.Expected) << Form.Name;
	}
	// Four different delegates: no form hands out another's.
	for (const auto& Form : Forms)
	{
		for (const auto& Other : Forms)
		{
			// An entry is allowed to match itself; the other 12 of the 16 pairs must refer to
			// different delegates.
			EXPECT_TRUE(&Form == &Other || &Form.Returned != &Other.Returned) << Form.Name << " and " << Other.Name;
		}
	}
}

TEST(DelegateRegistry, DelegatesKeepTheirAddressWhileTheMapGrows)
{
	FImGuiDelegateRegistry& Registry = FImGuiDelegateRegistry::Get();
	// Callers keep references to delegates, and a broadcast may add others. If growing the map
	// moved its delegates, this one would be relocated during its own Broadcast and First would
	// dangle.
	FSimpleMulticastDelegate* First = &Registry.WorldDebug(100);
	int32 Calls = 0;
	First->AddLambda([&]
	{
		// A listener asking for many other indices while its own delegate is broadcast.
		for (int32 Index = 101; Index < 200; ++Index)
		{
			Registry.WorldDebug(Index);
		}
		++Calls;
	});
	First->Broadcast();
	EXPECT_EQ(Calls, 1);
	EXPECT_EQ(&Registry.WorldDebug(100), First);
}

TEST(DelegateRegistry, ModuleRegistrationsLandInTheirDelegatesAndRemoveOnlyThere)
{
	FImGuiModule Module;
	FImGuiDelegateRegistry& Registry = FImGuiDelegateRegistry::Get();
	int32 EditorCalls = 0, MultiCalls = 0;

	const FImGuiDelegateHandle EditorHandle = Module.AddEditorDelegate(FImGuiDelegate::CreateLambda([&] { ++EditorCalls; }));
	const FImGuiDelegate Shared = FImGuiDelegate::CreateLambda([&] { ++MultiCalls; });
	const FImGuiDelegateHandle MultiHandle = Module.AddMultiContextDelegate(Shared);

	EXPECT_EQ(EditorHandle.Category, EImGuiDelegateCategory::PerContext);
	EXPECT_EQ(EditorHandle.Index, Utilities::EDITOR_CONTEXT_INDEX);
	EXPECT_EQ(MultiHandle.Category, EImGuiDelegateCategory::MultiContext);
	// The multi-context delegate is not kept per index, so its handle carries 0.
	EXPECT_EQ(MultiHandle.Index, 0);

	// The same delegate bound per world too: a copy keeps its handle, so only the category tells
	// the two bindings apart.
	Registry.WorldDebug(5).Add(Shared);

	// A PerContext handle of the multi-context binding removes nothing from the multi-context delegate.
	Module.RemoveDelegate(FImGuiDelegateHandle(MultiHandle.Handle, EImGuiDelegateCategory::PerContext, 6));
	Registry.MultiContextDebug().Broadcast();
	EXPECT_EQ(MultiCalls, 1);

	// And the multi-context removal leaves the per-world binding alone.
	Module.RemoveDelegate(MultiHandle);
	// After the removal this broadcast adds nothing, and the one for index 5 adds one, taking
	// MultiCalls from 1 to 2.
	Registry.MultiContextDebug().Broadcast();
	Registry.WorldDebug(5).Broadcast();
	EXPECT_EQ(MultiCalls, 2);

	Registry.WorldDebug(Utilities::EDITOR_CONTEXT_INDEX).Broadcast();
	Module.RemoveDelegate(EditorHandle);
	Registry.WorldDebug(Utilities::EDITOR_CONTEXT_INDEX).Broadcast();
	EXPECT_EQ(EditorCalls, 1);
	// This binding's lambda refers to the local MultiCalls, so it must not stay in the shared
	// registry after the test.
	Registry.WorldDebug(5).Clear();
}

// An unbound delegate gives an invalid handle instead of an empty entry. The IsBound check reads
// the shared registry, so it also relies on earlier tests having removed their multi-context
// bindings.
TEST(DelegateRegistry, UnboundDelegateRegistersNothing)
{
	FImGuiModule Module;
	const FImGuiDelegateHandle Handle = Module.AddMultiContextDelegate(FImGuiDelegate());
	EXPECT_FALSE(Handle.Handle.IsValid());
	EXPECT_FALSE(FImGuiDelegateRegistry::Get().MultiContextDebug().IsBound());
}

// Uses two registries of its own. After the move the source's broadcasts reach nobody and the
// target's run each moved lambda once, making 2; a copy would make 4. Replaced stays 0 because the
// target's old binding is dropped, not merged.
TEST(DelegateRegistry, MovingBindingsEmptiesTheSourceAndReplacesTheTarget)
{
	FImGuiDelegateRegistry Source, Target;
	int32 Moved = 0, Replaced = 0;
	Source.WorldEarlyDebug(0).AddLambda([&] { ++Moved; });
	Source.MultiContextDebug().AddLambda([&] { ++Moved; });
	Target.MultiContextDebug().AddLambda([&] { ++Replaced; });

	Source.MoveBindingsTo(Target);
	Source.WorldEarlyDebug(0).Broadcast();
	Source.MultiContextDebug().Broadcast();
	Target.WorldEarlyDebug(0).Broadcast();
	Target.MultiContextDebug().Broadcast();

	EXPECT_EQ(Moved, 2);
	EXPECT_EQ(Replaced, 0);
}

// Unlike OnWorldDebug, which maps the editor world to the editor index, this registration needs a
// game instance and otherwise uses INVALID_CONTEXT_INDEX. The delegate is still stored under that
// index, as the broadcast shows.
TEST_F(FDebugDelegatesTest, ModuleWorldRegistrationGoesByGWorldsGameInstance)
{
	FImGuiModule Module;
	const struct
	{
		const char* Name;
		UWorld* World;
		int32 ExpectedIndex;
	} Cases[] = {
		{ "PIE world of instance 2", GameInstance->GetWorld(), 2 },
		{ "editor world, which has no game instance", EditorWorld, Utilities::INVALID_CONTEXT_INDEX },
		{ "no world", nullptr, Utilities::INVALID_CONTEXT_INDEX },
	};
	for (const auto& Case : Cases)
	{
		GWorld = Case.World;
		int32 Calls = 0;
		const FImGuiDelegateHandle Handle = Module.AddWorldDelegate(FImGuiDelegate::CreateLambda([&] { ++Calls; }));
		EXPECT_EQ(Handle.Category, EImGuiDelegateCategory::PerContext) << Case.Name;
		EXPECT_EQ(Handle.Index, Case.ExpectedIndex) << Case.Name;
		FImGuiDelegateRegistry::Get().WorldDebug(Case.ExpectedIndex).Broadcast();
		EXPECT_EQ(Calls, 1) << Case.Name;
		// Removed within the iteration, because the lambda refers to this iteration's Calls.
		Module.RemoveDelegate(Handle);
	}
	GWorld = nullptr;
}

// A missing world is fatal both when it comes from GWorld and when it is passed explicitly.
TEST(DebugDelegatesDeathTest, WorldFormsNeedAWorld)
{
	GWorld = nullptr;
	EXPECT_DEATH(FImGuiDelegates::OnWorldDebug(), "A valid world is required to find its context index");
	EXPECT_DEATH(FImGuiDelegates::OnWorldEarlyDebug(nullptr), "A valid world is required to find its context index");
}
