/*
 * Checks which world contexts an engine holds and that the world, game instance, viewport and
 * player of each refer to one another. The standalone test starts a UGameEngine; the other fixture
 * tests build an editor through StartEditorWithPIE and look contexts up by instance number. The
 * editor context is created first there, so instance N sits at index N + 1 of the engine's list.
 * The fixture saves GIsEditor before a test changes it and hands the old value to TearDownEngine.
 */
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "UObject/Reflection.h"

#include "EngineTestHelpers.h"

#include <gtest/gtest.h>

#include <vector>

// Adds nothing to AGameModeBase but a class of its own, which is enough for GetClass() to tell a
// configured game mode from the default one.
class ATestProjectGameMode : public AGameModeBase
{
	DECLARE_CLASS_BODY(ATestProjectGameMode, AGameModeBase)

public:
	ATestProjectGameMode() = default;
};

// The module name here and the class name without its A make the path
// /Script/EngineTests.TestProjectGameMode that a test below writes into its config, so a rename
// has to change both.
DEFINE_CLASS(ATestProjectGameMode, "EngineTests")
{
}

namespace
{
	class WorldContextTest : public ::testing::Test
	{
	protected:
		void SetUp() override { bPreviousIsEditor = GIsEditor; }
		void TearDown() override { TearDownEngine(bPreviousIsEditor); }

		// An editor with its editor world and NumInstances Play-In-Editor instances, each with a game
		// instance, a PIE world, a local player with its controller and a viewport; the engine's
		// GameViewport names each new viewport while it is announced.
		UEngine* StartEditorWithPIE(int32 NumInstances)
		{
			GIsEditor = true;
			UEngine* Engine = NewObject<UEngine>();
			Engine->Init();
			// Created before any instance, so it is index 0 of the engine's contexts; the tests
			// read it from there.
			FWorldContext& EditorContext = Engine->CreateNewWorldContext(EWorldType::Editor);
			EditorContext.SetCurrentWorld(UWorld::CreateWorld(EWorldType::Editor, false, TEXT("EditorWorld")));
			GWorld = EditorContext.World();
			for (int32 Index = 0; Index < NumInstances; ++Index)
			{
				UGameInstance* Instance = NewObject<UGameInstance>(Engine);
				// Gives the instance its context and PIE world, so it has to come before the
				// viewport's Init, which dereferences that context.
				Instance->InitializeForPlayInEditor(Index);
				UGameViewportClient* Viewport = NewObject<UGameViewportClient>(Engine);
				Viewport->Init(*Instance->GetWorldContext(), Instance);
				FString Error;
				Instance->CreateLocalPlayer(0, Error, false);
				// Has to come before CreateGameViewport, which raises OnViewportCreated: listeners
				// read GEngine->GameViewport, and in the other order the second instance would
				// announce the first one's viewport. After the loop the engine is left with the
				// last instance's viewport.
				Engine->GameViewport = Viewport;
				Viewport->CreateGameViewport(FIntPoint(640, 480));
				Instance->StartGameInstance();
			}
			return Engine;
		}

		bool bPreviousIsEditor = false;
	};
}

TEST_F(WorldContextTest, StandaloneGameHasOneGameContextWithWorldInstanceViewportAndPlayer)
{
	// No config is written into this project, so the game mode expected below is plain
	// AGameModeBase.
	FTemporaryProject Project;
	GIsEditor = false;
	UGameEngine* Engine = NewObject<UGameEngine>();
	Engine->Init();

	ASSERT_EQ(GEngine, Engine);
	EXPECT_FALSE(GEngine->IsEditor());
	ASSERT_EQ(Engine->GetWorldContexts().Num(), 1);
	const FWorldContext& Context = Engine->GetWorldContexts()[0];
	UWorld* World = Context.World();
	ASSERT_NE(World, nullptr);
	EXPECT_EQ(Context.WorldType, EWorldType::Game);
	EXPECT_EQ(World->WorldType, EWorldType::Game);
	EXPECT_EQ(Context.PIEInstance, INDEX_NONE);
	EXPECT_EQ(Context.OwningGameInstance, Engine->GameInstance);
	EXPECT_EQ(World->GetGameInstance(), Engine->GameInstance);
	// Compares addresses: the instance must point at the very context in the engine's list, not at
	// an equal copy.
	EXPECT_EQ(Engine->GameInstance->GetWorldContext(), &Context);
	EXPECT_EQ(Context.GameViewport, Engine->GameViewport);
	EXPECT_EQ(Engine->GameViewport->GetWorld(), World);
	EXPECT_EQ(GWorld.GetReference(), World);
	EXPECT_EQ(World->GetNetMode(), NM_Standalone);
	// The only context has INDEX_NONE as its instance, so neither a lookup of instance 0 nor a
	// walk over PIE viewports finds anything.
	EXPECT_EQ(Engine->GetWorldContextFromPIEInstance(0), nullptr);
	EXPECT_EQ(Engine->GetNextPIEViewport(Engine->GameViewport), nullptr);

	// A game world gets a game mode and the first local player's controller with its input.
	ASSERT_NE(World->GetAuthGameMode(), nullptr);
	EXPECT_EQ(World->GetAuthGameMode()->GetClass(), AGameModeBase::StaticClass());
	ULocalPlayer* Player = World->GetFirstLocalPlayerFromController();
	ASSERT_NE(Player, nullptr);
	EXPECT_EQ(Player, Engine->GameInstance->GetFirstGamePlayer());
	ASSERT_NE(Player->PlayerController, nullptr);
	EXPECT_NE(Player->PlayerController->PlayerInput, nullptr);
}

TEST_F(WorldContextTest, EditorWithTwoPIEInstancesNumbersThemFromZeroAndFindsThemByInstance)
{
	std::vector<UGameViewportClient*> Announced;
	FDelegateHandle Handle = UGameViewportClient::OnViewportCreated().AddLambda([&Announced] { Announced.push_back(GEngine->GameViewport); });
	UEngine* Engine = StartEditorWithPIE(2);
	// The delegate outlives this test and the lambda refers to a local vector, so it is removed
	// before the first ASSERT that could return early.
	UGameViewportClient::OnViewportCreated().Remove(Handle);

	EXPECT_TRUE(Engine->IsEditor());
	const TIndirectArray<FWorldContext>& Contexts = Engine->GetWorldContexts();
	// One editor context and two instances; the indexing below relies on it.
	ASSERT_EQ(Contexts.Num(), 3);
	EXPECT_EQ(Contexts[0].WorldType, EWorldType::Editor);
	EXPECT_EQ(Contexts[0].OwningGameInstance, nullptr);
	EXPECT_EQ(Contexts[0].World()->GetGameInstance(), nullptr);
	for (int32 Instance = 0; Instance < 2; ++Instance)
	{
		const FWorldContext& Context = Contexts[1 + Instance];
		EXPECT_EQ(Context.WorldType, EWorldType::PIE);
		EXPECT_EQ(Context.PIEInstance, Instance);
		EXPECT_EQ(Context.World()->WorldType, EWorldType::PIE);
		EXPECT_EQ(Context.World()->GetGameInstance(), Context.OwningGameInstance);
		EXPECT_EQ(Context.OwningGameInstance->GetWorldContext(), &Context);
		EXPECT_EQ(Engine->GetWorldContextFromPIEInstance(Instance), &Context);
		EXPECT_NE(Context.World()->GetFirstLocalPlayerFromController(), nullptr);
		EXPECT_EQ(Context.GameViewport->GetWorld(), Context.World());
	}
	// With instances 0 and 1 running, 2 is the first unused number. INDEX_NONE must give null too,
	// not the editor context.
	EXPECT_EQ(Engine->GetWorldContextFromPIEInstance(2), nullptr);
	EXPECT_EQ(Engine->GetWorldContextFromPIEInstance(INDEX_NONE), nullptr);
	EXPECT_EQ(GWorld.GetReference(), Contexts[0].World());
	EXPECT_EQ(Engine->GetDefaultWorld(), Contexts[0].World());

	// Each viewport was announced once, while it was the engine's GameViewport.
	EXPECT_EQ(Announced, (std::vector<UGameViewportClient*>{Contexts[1].GameViewport, Contexts[2].GameViewport}));
}

TEST_F(WorldContextTest, PIEViewportWalkVisitsEveryInstanceAndComesBackToTheStart)
{
	UEngine* Engine = StartEditorWithPIE(2);
	UGameViewportClient* First = Engine->GetWorldContextFromPIEInstance(0)->GameViewport;
	UGameViewportClient* Second = Engine->GetWorldContextFromPIEInstance(1)->GameViewport;
	// StartEditorWithPIE leaves the second viewport here; starting from the first makes the
	// expected order First, Second.
	Engine->GameViewport = First;

	std::vector<UGameViewportClient*> Visited;
	UGameViewportClient* Viewport = Engine->GameViewport;
	// The guard ends a walk that never returns to its start after 10 steps, so it fails the
	// comparison below and does not hang.
	for (int32 Guard = 0; Viewport && Guard < 10; ++Guard)
	{
		Visited.push_back(Viewport);
		Viewport = Engine->GetNextPIEViewport(Viewport);
		if (Viewport == Engine->GameViewport)
		{
			break;
		}
	}
	EXPECT_EQ(Visited, (std::vector<UGameViewportClient*>{First, Second}));
	// A null after Second would also have ended the loop with both visited, so the step back to
	// First is checked by itself.
	EXPECT_EQ(Engine->GetNextPIEViewport(Second), First);
}

TEST_F(WorldContextTest, ShuttingDownAnInstanceRemovesItsContext)
{
	UEngine* Engine = StartEditorWithPIE(2);
	UGameInstance* First = Engine->GetWorldContextFromPIEInstance(0)->OwningGameInstance;
	First->Shutdown();

	EXPECT_EQ(Engine->GetWorldContextFromPIEInstance(0), nullptr);
	ASSERT_NE(Engine->GetWorldContextFromPIEInstance(1), nullptr);
	// The editor and instance 1 are left. Instance 1 keeps its number although its neighbour is
	// gone.
	EXPECT_EQ(Engine->GetWorldContexts().Num(), 2);
}

TEST_F(WorldContextTest, GameWorldSpawnsTheProjectsConfiguredDefaultGameMode)
{
	FTemporaryProject Project;
	Project.WriteConfig("DefaultEngine.ini",
		"[/Script/EngineSettings.GameMapsSettings]\nGlobalDefaultGameMode=/Script/EngineTests.TestProjectGameMode\n");
	// Makes sure the class object exists before the engine looks for it by the path from the
	// config.
	ATestProjectGameMode::StaticClass();
	UEngine* Engine = StartEditorWithPIE(1);

	AGameModeBase* GameMode = Engine->GetWorldContextFromPIEInstance(0)->World()->GetAuthGameMode();
	ASSERT_NE(GameMode, nullptr);
	EXPECT_EQ(GameMode->GetClass(), ATestProjectGameMode::StaticClass());
	EXPECT_EQ(Engine->GetWorldContexts()[0].World()->GetAuthGameMode(), nullptr) << "editor worlds have no game mode";
}

TEST(GameModeBaseTest, CarriesTheEnginesCategoryMetadata)
{
	UClass* Class = AGameModeBase::StaticClass();
	// The whole string is compared, so the order of the categories counts as well.
	EXPECT_EQ(Class->GetMetaData(TEXT("HideCategories")),
		FString(TEXT("Info Rendering MovementReplication Replication Actor Input Movement Collision Rendering Utilities|Transformation")));
	EXPECT_EQ(Class->GetMetaData(TEXT("ShowCategories")), FString(TEXT("Input|MouseInput Input|TouchInput")));
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Config));
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_NotPlaceable));
	EXPECT_EQ(Class->ClassConfigName, FName(TEXT("Game")));
}
