/*
 * Checks that worlds, world contexts and game instances map to the right context index, and that a
 * context can be found by world or by net mode. The fixture sets up an engine and roots each game
 * instance it makes, keeping them in creation order so that a test can name the expected context
 * by index. The table test for bare contexts works without an engine, and the death test asserts
 * that there is none.
 */
#include "Utilities/WorldContext.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
	// An engine with a world context of the given type whose game instance owns a world.
	class FWorldContextIndexTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// The collector does not see the fixture's plain pointer, so the root set has to keep
			// the engine alive from before Init until TearDown.
			Engine = NewObject<UEngine>();
			Engine->AddToRoot();
			Engine->Init();
		}

		void TearDown() override
		{
			// The engine shuts down while its game instances are still rooted. They are released
			// afterwards, and the collection comes last so that it can take them all before the
			// next test.
			Engine->PreExit();
			Engine->RemoveFromRoot();
			for (UGameInstance* GameInstance : GameInstances)
			{
				GameInstance->RemoveFromRoot();
			}
			CollectGarbage();
		}

		// A PIE instance (PIEInstance 0 and up) or, with INDEX_NONE, a standalone game.
		UWorld* MakeGameInstanceWorld(int32 PIEInstance)
		{
			UGameInstance* GameInstance = NewObject<UGameInstance>();
			GameInstance->AddToRoot();
			// INDEX_NONE selects the standalone path because 0 is a real PIE instance.
			if (PIEInstance == INDEX_NONE)
			{
				GameInstance->InitializeStandalone();
			}
			else
			{
				GameInstance->InitializeForPlayInEditor(PIEInstance);
			}
			GameInstances.Add(GameInstance);
			return GameInstance->GetWorld();
		}

		UEngine* Engine = nullptr;
		// In creation order, which the tests rely on when they compare with GameInstances[0] or
		// [1].
		TArray<UGameInstance*> GameInstances;
	};
}

TEST(WorldContextIndex, ContextIndexFromWorldContextFollowsTheWorldType)
{
	const struct
	{
		const char* Name;
		EWorldType::Type WorldType;
		// Becomes the index itself for a PIE context, so 3 gives 3 and 0 gives 0. The other types
		// leave it at INDEX_NONE.
		int32 PIEInstance;
		int32 Expected;
	} Cases[] = {
		{ "PIE instance 3", EWorldType::PIE, 3, 3 },
		{ "PIE instance 0", EWorldType::PIE, 0, 0 },
		{ "Game", EWorldType::Game, INDEX_NONE, Utilities::GAME_CONTEXT_INDEX },
		{ "Editor", EWorldType::Editor, INDEX_NONE, Utilities::EDITOR_CONTEXT_INDEX },
		{ "EditorPreview", EWorldType::EditorPreview, INDEX_NONE, Utilities::INVALID_CONTEXT_INDEX },
		{ "GamePreview", EWorldType::GamePreview, INDEX_NONE, Utilities::INVALID_CONTEXT_INDEX },
		{ "GameRPC", EWorldType::GameRPC, INDEX_NONE, Utilities::INVALID_CONTEXT_INDEX },
		{ "Inactive", EWorldType::Inactive, INDEX_NONE, Utilities::INVALID_CONTEXT_INDEX },
		{ "None", EWorldType::None, INDEX_NONE, Utilities::INVALID_CONTEXT_INDEX },
	};
	for (const auto& Case : Cases)
	{
		FWorldContext Context;
		Context.WorldType = Case.WorldType;
		Context.PIEInstance = Case.PIEInstance;
		EXPECT_EQ(Utilities::ContextIndexFromWorldContext(Context), Case.Expected) << Case.Name;
	}
}

TEST_F(FWorldContextIndexTest, WorldFormsResolveThroughTheGameInstance)
{
	UWorld* PIEWorld = MakeGameInstanceWorld(3);
	UWorld* GameWorld = MakeGameInstanceWorld(INDEX_NONE);
	// Neither of these two worlds gets a game instance. The editor world still resolves by its
	// type, while the game world has nothing to resolve through.
	UWorld* EditorWorld = UWorld::CreateWorld(EWorldType::Editor, false);
	UWorld* OrphanGameWorld = UWorld::CreateWorld(EWorldType::Game, false);

	const struct
	{
		const char* Name;
		UWorld* World;
		int32 FromWorld;
		int32 FromGameInstance;
	} Cases[] = {
		{ "PIE instance 3", PIEWorld, 3, 3 },
		{ "game world", GameWorld, Utilities::GAME_CONTEXT_INDEX, Utilities::GAME_CONTEXT_INDEX },
		{ "editor world without game instance", EditorWorld, Utilities::EDITOR_CONTEXT_INDEX, Utilities::INVALID_CONTEXT_INDEX },
		{ "game world whose game instance is not set", OrphanGameWorld, Utilities::INVALID_CONTEXT_INDEX, Utilities::INVALID_CONTEXT_INDEX },
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(Utilities::ContextIndexFromWorld(Case.World), Case.FromWorld) << Case.Name;
		EXPECT_EQ(Utilities::ContextIndexFromWorldGameInstance(Case.World), Case.FromGameInstance) << Case.Name;
	}

	EXPECT_EQ(Utilities::FindWorldContext(PIEWorld), GameInstances[0]->GetWorldContext());
	// The casts pick the overload, since a bare nullptr would fit both pointer types.
	EXPECT_EQ(Utilities::FindWorldContext(static_cast<const UWorld*>(nullptr)), nullptr);
	EXPECT_EQ(Utilities::FindWorldContext(static_cast<const UGameInstance*>(nullptr)), nullptr);
	EXPECT_EQ(Utilities::ContextIndexFromWorldGameInstance(nullptr), Utilities::INVALID_CONTEXT_INDEX);
}

TEST_F(FWorldContextIndexTest, FindWorldContextByNetModeTakesTheFirstMatch)
{
	EXPECT_EQ(Utilities::FindWorldContextByNetMode(NM_Standalone), nullptr);
	// This context has no world, so the search must step over it instead of reading a net mode
	// from it.
	Engine->CreateNewWorldContext(EWorldType::Game);
	UWorld* ClientWorld = MakeGameInstanceWorld(0);
	ClientWorld->SetNetMode(NM_Client);
	// Two standalone worlds follow the client, so the result shows that the earlier one,
	// GameInstances[1], wins.
	MakeGameInstanceWorld(1);
	MakeGameInstanceWorld(2);

	EXPECT_EQ(Utilities::FindWorldContextByNetMode(NM_Standalone), GameInstances[1]->GetWorldContext())
		<< "the context without a world and the client world come first and do not match";
	EXPECT_EQ(Utilities::FindWorldContextByNetMode(NM_Client), GameInstances[0]->GetWorldContext());
	EXPECT_EQ(Utilities::FindWorldContextByNetMode(NM_ListenServer), nullptr);
}

TEST(WorldContextIndexDeathTest, FindWorldContextByNetModeNeedsAnEngine)
{
	// With an engine present the call would have a list to search and no reason to die.
	ASSERT_EQ(GEngine, nullptr);
	EXPECT_DEATH(Utilities::FindWorldContextByNetMode(NM_Standalone),
		"File:Source/ImGui/Private/Utilities/WorldContext.*GEngine required to get list of worlds");
}
