/*
 * Records what happens during a world tick as one flat log and compares it with the expected
 * sequence. The fixture's handlers for the two world events and the recording actors append to the
 * same log, the actors through a global pointer, so the order of entries is the order of calls.
 * Some tests tick a single world directly, others tick an engine that picks the worlds itself.
 * Each entry also keeps the value of GWorld at that moment, which shows that it follows the
 * ticking world. Outside a fixture test the pointer is null and the actors record nothing.
 */
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "UObject/Package.h"
#include "UObject/Reflection.h"

#include "EngineTestHelpers.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace
{
	struct FTickRecord
	{
		// Either "start", "post" or "actor " followed by the actor's name;
		// EachTickTypeTicksItsOwnActors picks out the actors by that prefix.
		std::string What;
		// The world that ticks, beside GWorld as it stood when the entry was made. The tests
		// expect the two to be equal.
		UWorld* World;
		UWorld* CurrentWorld;
		// An actor's Tick is not told the tick type and records -1, which no comparison of types
		// may use.
		int32 TickType;
		float DeltaSeconds;
	};

	// Points at the running fixture's Log and owns nothing; SetUp sets it and TearDown clears it
	// before the fixture goes away.
	std::vector<FTickRecord>* GTickLog = nullptr;
}

class ATickRecordingActor : public AActor
{
	DECLARE_CLASS_BODY(ATickRecordingActor, AActor)

public:
	ATickRecordingActor() { PrimaryActorTick.bCanEverTick = true; }

	virtual void Tick(float DeltaSeconds) override
	{
		if (GTickLog)
		{
			// The converted name is a temporary that ends with this statement, so it is copied
			// into a std::string at once.
			GTickLog->push_back({"actor " + std::string(TCHAR_TO_UTF8(*GetName())), GetWorld(), GWorld, -1, DeltaSeconds});
		}
	}
};

DEFINE_CLASS(ATickRecordingActor, "EngineTests")
{
}

// An editor helper: it animates in the editor's viewports as well as in play.
class AViewportTickRecordingActor : public ATickRecordingActor
{
	DECLARE_CLASS_BODY(AViewportTickRecordingActor, ATickRecordingActor)

public:
	AViewportTickRecordingActor() = default;
	// This is the only difference from the base class, and it is what lets the actor tick under
	// LEVELTICK_ViewportsOnly.
	virtual bool ShouldTickIfViewportsOnly() const override { return true; }
};

DEFINE_CLASS(AViewportTickRecordingActor, "EngineTests")
{
}

namespace
{
	class WorldTickTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			GTickLog = &Log;
			// The delegates are global while the handlers capture this fixture, so both handles
			// are kept for TearDown to remove them. A handler left behind would write into a
			// destroyed Log.
			StartHandle = FWorldDelegates::OnWorldTickStart.AddLambda([this](UWorld* World, ELevelTick TickType, float Delta)
			{
				Log.push_back({"start", World, GWorld, int32(TickType), Delta});
			});
			PostHandle = FWorldDelegates::OnWorldPostActorTick.AddLambda([this](UWorld* World, ELevelTick TickType, float Delta)
			{
				Log.push_back({"post", World, GWorld, int32(TickType), Delta});
			});
			// Kept because one test turns GIsEditor on; TearDown hands the old value to
			// TearDownEngine.
			bPreviousIsEditor = GIsEditor;
		}

		void TearDown() override
		{
			// The handlers and the log pointer go first, so nothing the engine does while it is
			// torn down is recorded.
			FWorldDelegates::OnWorldTickStart.Remove(StartHandle);
			FWorldDelegates::OnWorldPostActorTick.Remove(PostHandle);
			GTickLog = nullptr;
			TearDownEngine(bPreviousIsEditor);
		}

		std::vector<FTickRecord> Log;
		FDelegateHandle StartHandle;
		FDelegateHandle PostHandle;
		bool bPreviousIsEditor = false;
	};
}

TEST_F(WorldTickTest, WorldEventsSurroundTheActorTicksWithWorldTickTypeAndDelta)
{
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("TickOrderWorld"));
	World->SpawnActor<ATickRecordingActor>(ATickRecordingActor::StaticClass(), TEXT("First"));
	World->SpawnActor<ATickRecordingActor>(ATickRecordingActor::StaticClass(), TEXT("Second"));
	// Starting from null makes the last check on GWorld meaningful: a tick that left it at World
	// could not be taken for one that restored it.
	GWorld = nullptr;

	World->Tick(LEVELTICK_All, 0.25f);

	ASSERT_EQ(Log.size(), 4u);
	EXPECT_EQ(Log[0].What, "start");
	EXPECT_EQ(Log[1].What, "actor First");
	EXPECT_EQ(Log[2].What, "actor Second");
	EXPECT_EQ(Log[3].What, "post");
	for (const FTickRecord& Record : Log)
	{
		EXPECT_EQ(Record.World, World) << Record.What;
		EXPECT_EQ(Record.CurrentWorld, World) << "GWorld during " << Record.What;
		EXPECT_FLOAT_EQ(Record.DeltaSeconds, 0.25f) << Record.What;
	}
	// Only the first and last entries come from the events and carry a tick type; the two between
	// are actors.
	EXPECT_EQ(Log[0].TickType, int32(LEVELTICK_All));
	EXPECT_EQ(Log[3].TickType, int32(LEVELTICK_All));
	EXPECT_EQ(GWorld.GetReference(), nullptr) << "GWorld is restored after the tick";
	EXPECT_FLOAT_EQ(World->GetTimeSeconds(), 0.25f);
	World->DestroyWorld(false);
}

TEST_F(WorldTickTest, TimeOnlyTickRaisesBothEventsWithoutActorTicks)
{
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false);
	World->SpawnActor<ATickRecordingActor>();

	World->Tick(LEVELTICK_TimeOnly, 0.5f);

	// The world holds an actor that can tick, so exactly two entries mean that it was passed over.
	ASSERT_EQ(Log.size(), 2u);
	EXPECT_EQ(Log[0].What, "start");
	EXPECT_EQ(Log[1].What, "post");
	EXPECT_EQ(Log[1].TickType, int32(LEVELTICK_TimeOnly));
	World->DestroyWorld(false);
}

TEST_F(WorldTickTest, ActorDestroyedAtTickStartDoesNotTick)
{
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false);
	ATickRecordingActor* Doomed = World->SpawnActor<ATickRecordingActor>(ATickRecordingActor::StaticClass(), TEXT("Doomed"));
	FDelegateHandle Destroyer = FWorldDelegates::OnWorldTickStart.AddLambda([World, Doomed](UWorld* Ticking, ELevelTick, float)
	{
		// The event is raised for every world that ticks, hence the check of the world; the second
		// condition keeps the actor from being destroyed twice.
		if (Ticking == World && !Doomed->IsActorBeingDestroyed())
		{
			Doomed->Destroy();
		}
	});
	World->Tick(LEVELTICK_All, 0.1f);
	// Removed before the world is destroyed, since the handler holds plain pointers to the world
	// and the actor.
	FWorldDelegates::OnWorldTickStart.Remove(Destroyer);

	for (const FTickRecord& Record : Log)
	{
		EXPECT_NE(Record.What, "actor Doomed");
	}
	EXPECT_TRUE(World->GetActors().IsEmpty());
	World->DestroyWorld(false);
}

TEST_F(WorldTickTest, EachTickTypeTicksItsOwnActors)
{
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false);
	World->SpawnActor<ATickRecordingActor>(ATickRecordingActor::StaticClass(), TEXT("Plain"));
	World->SpawnActor<AViewportTickRecordingActor>(AViewportTickRecordingActor::StaticClass(), TEXT("InViewports"));
	ATickRecordingActor* WhenPaused = World->SpawnActor<ATickRecordingActor>(ATickRecordingActor::StaticClass(), TEXT("WhenPaused"));
	// The flag adds ticks during a pause and takes none away: this actor is expected under both
	// LEVELTICK_All and LEVELTICK_PauseTick.
	WhenPaused->PrimaryActorTick.bTickEvenWhenPaused = true;
	ATickRecordingActor* Disabled = World->SpawnActor<AViewportTickRecordingActor>(AViewportTickRecordingActor::StaticClass(), TEXT("Disabled"));
	// Of the class that also ticks in viewports, so without this call the actor would show up in
	// two of the cases. It is expected in none.
	Disabled->SetActorTickEnabled(false);

	const struct
	{
		const char* Name;
		ELevelTick TickType;
		std::vector<std::string> Ticked;
	} Cases[] = {
		{"all", LEVELTICK_All, {"actor Plain", "actor InViewports", "actor WhenPaused"}},
		{"viewports only", LEVELTICK_ViewportsOnly, {"actor InViewports"}},
		{"pause", LEVELTICK_PauseTick, {"actor WhenPaused"}},
		{"time only", LEVELTICK_TimeOnly, {}},
	};
	for (const auto& Case : Cases)
	{
		// One world serves all the cases, so entries of the case before have to go.
		Log.clear();
		World->Tick(Case.TickType, 0.1f);
		std::vector<std::string> Ticked;
		for (const FTickRecord& Record : Log)
		{
			// rfind with position 0 can match only at the start of the string, which makes this a
			// prefix test.
			if (Record.What.rfind("actor ", 0) == 0)
			{
				Ticked.push_back(Record.What);
			}
		}
		EXPECT_EQ(Ticked, Case.Ticked) << Case.Name;
		// Must stop the test on failure, as front and back may not be called on an empty log.
		ASSERT_GE(Log.size(), 2u) << Case.Name;
		EXPECT_EQ(Log.front().What, "start") << Case.Name << ": the tick events fire whatever ticks";
		EXPECT_EQ(Log.back().What, "post") << Case.Name;
		EXPECT_EQ(Log.back().TickType, int32(Case.TickType)) << Case.Name;
	}
	World->DestroyWorld(false);
}

TEST_F(WorldTickTest, EngineTicksEditorWorldFirstForItsViewportsWithGWorldEachTickingWorldAndTheEditorWorldBetween)
{
	GIsEditor = true;
	UEngine* Engine = NewObject<UEngine>();
	Engine->Init();
	FWorldContext& EditorContext = Engine->CreateNewWorldContext(EWorldType::Editor);
	UWorld* EditorWorld = UWorld::CreateWorld(EWorldType::Editor, false, TEXT("EditorWorld"));
	EditorContext.SetCurrentWorld(EditorWorld);
	// A plain actor in the editor's world: it has no line in the expected sequence and would break
	// the count if it ticked.
	EditorWorld->SpawnActor<ATickRecordingActor>(ATickRecordingActor::StaticClass(), TEXT("PlacedInTheLevel"));
	EditorWorld->SpawnActor<AViewportTickRecordingActor>(AViewportTickRecordingActor::StaticClass(), TEXT("EditorHelper"));
	UGameInstance* Instance = NewObject<UGameInstance>(Engine);
	Instance->InitializeForPlayInEditor(0);
	UWorld* PIEWorld = Instance->GetWorld();
	PIEWorld->SpawnActor<ATickRecordingActor>(ATickRecordingActor::StaticClass(), TEXT("Playing"));
	// No world is current before the first frame: what GWorld is after it is the engine's doing.
	GWorld = nullptr;

	Engine->Tick(0.1f, false);

	// The editor's world is not playing: its events fire, but only its viewport helper ticks.
	const struct
	{
		const char* What;
		UWorld* World;
		ELevelTick TickType;
	} Expected[] = {
		{"start", EditorWorld, LEVELTICK_ViewportsOnly},
		{"actor EditorHelper", EditorWorld, LEVELTICK_ViewportsOnly},
		{"post", EditorWorld, LEVELTICK_ViewportsOnly},
		{"start", PIEWorld, LEVELTICK_All},
		{"actor Playing", PIEWorld, LEVELTICK_All},
		{"post", PIEWorld, LEVELTICK_All},
	};
	// The loop indexes Expected by the length of Log, so the sizes have to agree first.
	ASSERT_EQ(Log.size(), std::size(Expected));
	for (size_t Index = 0; Index < Log.size(); ++Index)
	{
		SCOPED_TRACE(Index);
		EXPECT_EQ(Log[Index].What, Expected[Index].What);
		EXPECT_EQ(Log[Index].World, Expected[Index].World);
		EXPECT_EQ(Log[Index].CurrentWorld, Expected[Index].World) << "GWorld is the ticking world";
		// Skips the actor entries with their -1; the tick types given for them in the table are
		// not compared.
		if (Log[Index].TickType >= 0)
		{
			EXPECT_EQ(Log[Index].TickType, int32(Expected[Index].TickType));
		}
		EXPECT_FLOAT_EQ(Log[Index].DeltaSeconds, 0.1f);
	}
	// The play world ticked last, so the engine must have put GWorld back to the editor world
	// after it.
	EXPECT_EQ(GWorld.GetReference(), EditorWorld) << "between frames GWorld is the editor world";
	EXPECT_EQ(PIEWorld->WorldType, EWorldType::PIE);
}

TEST_F(WorldTickTest, EngineLeavesGWorldAtTheGameWorldBetweenTicksOfAGame)
{
	UEngine* Engine = NewObject<UEngine>();
	Engine->Init();
	UGameInstance* Instance = NewObject<UGameInstance>(Engine);
	Instance->InitializeStandalone();
	UWorld* GameWorld = Instance->GetWorld();
	// From null, only the engine's tick can bring GWorld to the game world.
	GWorld = nullptr;

	Engine->Tick(0.1f, false);

	// No recording actor was spawned, so the log holds just the two events.
	ASSERT_EQ(Log.size(), 2u);
	EXPECT_EQ(Log[1].What, "post");
	EXPECT_EQ(Log[1].CurrentWorld, GameWorld);
	EXPECT_EQ(GWorld.GetReference(), GameWorld);
}
