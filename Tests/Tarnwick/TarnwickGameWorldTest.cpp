// A game world of the project: the project's configuration names ATarnwickGameModeBase as the
// default game mode, so a game world spawns one, and it plays exactly as the engine's base game
// mode does in an otherwise identical world.
#include "TarnwickTestModule.h"

#include "LogCapture.h"
#include "TemporaryProject.h"

#include "CoreGlobals.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace TarnwickTest;

namespace
{
	// What a game world shows of its game mode from start-up through a few frames.
	struct FGameWorldRecord
	{
		bool bGameModeHasBegunPlay = false;
		bool bGameModeCanEverTick = false;
		bool bGameModeTickEnabled = false;
		bool bGameModeTicksWhenPaused = false;
		std::string PlayerControllerClass;
		std::string FirstPlayerControllerClass;
		// The classes of the world's actors in spawn order, the game mode written as "GameMode".
		std::vector<std::string> Actors;
		// Per world tick event: its name, the world time, and whether the game mode still plays.
		std::vector<std::string> Ticks;

		bool operator==(const FGameWorldRecord&) const = default;
	};

	void PrintTo(const FGameWorldRecord& Record, std::ostream* Out)
	{
		*Out << "{begun play " << Record.bGameModeHasBegunPlay << ", can tick " << Record.bGameModeCanEverTick
			 << ", tick enabled " << Record.bGameModeTickEnabled << ", ticks paused " << Record.bGameModeTicksWhenPaused
			 << ", controller class " << Record.PlayerControllerClass << ", first controller " << Record.FirstPlayerControllerClass
			 << ", actors " << testing::PrintToString(Record.Actors) << ", ticks " << testing::PrintToString(Record.Ticks) << "}";
	}

	class TarnwickGameWorldTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			bPreviousIsEditor = GIsEditor;
			PreviousProjectFile = FPaths::GetProjectFilePath();
			ASSERT_NE(LoadGameModule(), nullptr);
			TarnwickClass = FindGameModeClass();
			ASSERT_NE(TarnwickClass, nullptr);
		}

		void TearDown() override
		{
			StopGame();
			GIsEditor = bPreviousIsEditor;
			FPaths::SetProjectFilePath(PreviousProjectFile);
		}

		// Starts the standalone game of the project file as the host does with -game.
		UWorld* StartGame(const FString& ProjectFile)
		{
			StopGame();
			FPaths::SetProjectFilePath(ProjectFile);
			GIsEditor = false;
			UGameEngine* Engine = NewObject<UGameEngine>();
			Engine->Init();
			return Engine->GetWorldContexts()[0].World();
		}

		void StopGame()
		{
			if (GEngine)
			{
				GEngine->PreExit();
			}
			GWorld = nullptr;
			// Each game reads the configuration of its own project.
			for (const FString& Cached : GConfig->GetFilenames())
			{
				GConfig->UnloadFile(Cached);
			}
			CollectGarbage();
		}

		// Plays the game of the project for a few frames, running and paused, with a garbage
		// collection between them, and records what its game mode does.
		FGameWorldRecord PlayGame(const FString& ProjectFile, UClass* ExpectedGameModeClass)
		{
			FGameWorldRecord Record;
			UWorld* World = StartGame(ProjectFile);
			AGameModeBase* GameMode = World ? World->GetAuthGameMode() : nullptr;
			if (!GameMode)
			{
				ADD_FAILURE() << "the game world has no game mode";
				return Record;
			}
			EXPECT_EQ(GameMode->GetClass(), ExpectedGameModeClass);

			Record.bGameModeHasBegunPlay = GameMode->HasActorBegunPlay();
			Record.bGameModeCanEverTick = GameMode->PrimaryActorTick.bCanEverTick;
			Record.bGameModeTickEnabled = GameMode->IsActorTickEnabled();
			Record.bGameModeTicksWhenPaused = GameMode->PrimaryActorTick.bTickEvenWhenPaused;
			Record.PlayerControllerClass = ToUtf8(GameMode->PlayerControllerClass.Get() ? GameMode->PlayerControllerClass.Get()->GetPathName() : FString());
			APlayerController* Controller = World->GetFirstPlayerController();
			Record.FirstPlayerControllerClass = ToUtf8(Controller ? Controller->GetClass()->GetPathName() : FString());
			for (AActor* Actor : World->GetActors())
			{
				Record.Actors.push_back(Actor == GameMode ? std::string("GameMode") : ToUtf8(Actor->GetClass()->GetPathName()));
			}

			auto Note = [&Record, World](const char* What, UWorld* TickedWorld)
			{
				if (TickedWorld == World)
				{
					AGameModeBase* Current = World->GetAuthGameMode();
					const bool bPlaying = Current && Current->HasActorBegunPlay() && !Current->IsActorBeingDestroyed()
						&& World->GetActors().Contains(Current);
					Record.Ticks.push_back(std::string(What) + " t=" + std::to_string(World->GetTimeSeconds()) + (bPlaying ? " playing" : " gone"));
				}
			};
			FDelegateHandle Start = FWorldDelegates::OnWorldTickStart.AddLambda([&Note](UWorld* Ticked, ELevelTick, float) { Note("start", Ticked); });
			FDelegateHandle Post = FWorldDelegates::OnWorldPostActorTick.AddLambda([&Note](UWorld* Ticked, ELevelTick, float) { Note("post", Ticked); });
			World->Tick(LEVELTICK_All, 0.25f);
			CollectGarbage();
			World->Tick(LEVELTICK_PauseTick, 0.25f);
			World->Tick(LEVELTICK_All, 0.5f);
			FWorldDelegates::OnWorldTickStart.Remove(Start);
			FWorldDelegates::OnWorldPostActorTick.Remove(Post);
			EXPECT_EQ(World->GetAuthGameMode(), GameMode) << "the game mode stays for the world's life";
			return Record;
		}

		UClass* TarnwickClass = nullptr;
		bool bPreviousIsEditor = false;
		FString PreviousProjectFile;
	};
}

TEST_F(TarnwickGameWorldTest, ProjectConfigurationNamesTheTarnwickGameModeAsTheDefault)
{
	FPaths::SetProjectFilePath(TEXT(TARNWICK_PROJECT_FILE));
	FString Configured;
	ASSERT_TRUE(GConfig->GetString(TEXT("/Script/EngineSettings.GameMapsSettings"), TEXT("GlobalDefaultGameMode"), Configured, GEngineIni));
	EXPECT_EQ(ToUtf8(Configured), ToUtf8(TarnwickClass->GetPathName()));
}

TEST_F(TarnwickGameWorldTest, GameWorldOfTheProjectSpawnsATarnwickGameMode)
{
	FLogCapture Capture;
	UWorld* World = StartGame(TEXT(TARNWICK_PROJECT_FILE));
	ASSERT_NE(World, nullptr);
	ASSERT_TRUE(World->IsGameWorld());

	AGameModeBase* GameMode = World->GetAuthGameMode();
	ASSERT_NE(GameMode, nullptr);
	EXPECT_EQ(GameMode->GetClass(), TarnwickClass);
	EXPECT_EQ(GameMode->GetWorld(), World);
	EXPECT_TRUE(GameMode->HasActorBegunPlay());
	EXPECT_FALSE(Capture.Contains("GameModeBase")) << "the configured class resolves without a fallback";
}

TEST_F(TarnwickGameWorldTest, PlaysExactlyLikeAWorldWithTheEnginesBaseGameMode)
{
	const FGameWorldRecord Tarnwick = PlayGame(TEXT(TARNWICK_PROJECT_FILE), TarnwickClass);

	// A project of its own whose engine configuration names the engine's base game mode.
	FTemporaryProject BaseProject;
	BaseProject.WriteConfig("DefaultEngine.ini", "[/Script/EngineSettings.GameMapsSettings]\nGlobalDefaultGameMode=/Script/Engine.GameModeBase\n");
	const FGameWorldRecord Base = PlayGame(FPaths::GetProjectFilePath(), AGameModeBase::StaticClass());

	EXPECT_EQ(Tarnwick, Base);
	// Guard against two worlds that agree because nothing happened in either.
	EXPECT_TRUE(Base.bGameModeHasBegunPlay);
	EXPECT_THAT(Base.Actors, testing::Contains("GameMode"));
	EXPECT_EQ(Base.Ticks.size(), 6u);
}
