/*
 * Exercises the editor engine's play sessions from start to teardown: which worlds, viewports and
 * windows exist, what GWorld, GEditor and GEngine point to, and when the delegates fire. Each test
 * gets a freshly started engine from its fixture, starts a session directly or through a queued
 * request, and reads the result back from the engine's world contexts and Slate's window list.
 * Tests about teardown record the session's parts as weak pointers beforehand and check afterwards
 * that they have expired. Listeners write into vectors local to the test, so they have to be
 * unbound before those vectors go away.
 */
#include "Editor.h"
#include "Editor/EditorEngine.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Engine/WorldDelegates.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "Slate/SceneViewport.h"
#include "UObject/WeakObjectPtr.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Widgets/SViewport.h"
#include "Widgets/SWindow.h"

#include "EditorTestHelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
	class EditorEngineTest : public FEditorTest
	{
	};

	// Whether the widget is somewhere in the window's content.
	bool WindowHolds(const TSharedRef<SWindow>& Window, const SWidget* Widget)
	{
		// Depth-first walk with an explicit stack. The window itself is the first entry, so it
		// counts as held by itself, and a null Widget matches nothing because no null is ever
		// pushed.
		std::vector<SWidget*> Pending{&*Window};
		while (!Pending.empty())
		{
			SWidget* Current = Pending.back();
			Pending.pop_back();
			if (Current == Widget)
			{
				return true;
			}
			FChildren* Children = Current->GetChildren();
			// A widget may return no child list at all, which is treated like an empty one.
			for (int32 Index = 0; Children && Index < Children->Num(); ++Index)
			{
				Pending.push_back(&*Children->GetChildAt(Index));
			}
		}
		return false;
	}

	// Everything one PIE instance is made of, weakly, to see it go.
	struct FInstanceParts
	{
		// Engine objects are garbage collected and need TWeakObjectPtr, while Slate widgets are
		// reference counted and need TWeakPtr. Strong widget pointers here would keep the window
		// alive and defeat the check.
		TWeakObjectPtr<UGameInstance> GameInstance;
		TWeakObjectPtr<UWorld> World;
		TWeakObjectPtr<ULocalPlayer> Player;
		TWeakObjectPtr<APlayerController> Controller;
		TWeakObjectPtr<UGameViewportClient> Viewport;
		TWeakPtr<SWindow> Window;
		TWeakPtr<SViewport> ViewportWidget;
	};

	// Needs the context of an instance that is already playing: the game instance, its first local
	// player and the game viewport are dereferenced unchecked. Call it before the session ends, as
	// the context is gone afterwards.
	FInstanceParts PartsOf(const FWorldContext& Context)
	{
		FInstanceParts Parts;
		Parts.GameInstance = Context.OwningGameInstance;
		Parts.World = Context.World();
		Parts.Player = Context.OwningGameInstance->GetFirstGamePlayer();
		Parts.Controller = Parts.Player->PlayerController;
		Parts.Viewport = Context.GameViewport;
		Parts.Window = Context.GameViewport->GetWindow();
		Parts.ViewportWidget = Context.GameViewport->GetGameViewportWidget();
		return Parts;
	}
}

TEST_F(EditorEngineTest, EditorHasOneEditorWorldWithoutGameViewport)
{
	EXPECT_EQ(GEditor, Editor);
	EXPECT_EQ(GEngine, Editor);
	EXPECT_TRUE(GIsEditor);
	EXPECT_TRUE(Editor->IsEditor());
	// ASSERT rather than EXPECT wherever later lines depend on the result, so a failure stops the
	// test instead of running on into a null pointer or a bad index.
	ASSERT_EQ(Editor->GetWorldContexts().Num(), 1);
	const FWorldContext& Context = Editor->GetEditorWorldContext();
	ASSERT_NE(Context.World(), nullptr);
	EXPECT_EQ(Context.WorldType, EWorldType::Editor);
	EXPECT_EQ(Context.World()->WorldType, EWorldType::Editor);
	EXPECT_EQ(Context.GameViewport, nullptr);
	EXPECT_EQ(Context.OwningGameInstance, nullptr);
	EXPECT_EQ(Editor->GameViewport, nullptr);
	EXPECT_EQ(GWorld.GetReference(), Context.World());
	EXPECT_FALSE(Editor->IsPlaySessionInProgress());
	EXPECT_TRUE(FSlateApplication::Get().GetTopLevelWindows().IsEmpty());
}

TEST_F(EditorEngineTest, SessionPlaysEachInstanceInItsOwnWorldViewportAndWindow)
{
	Editor->StartPlayInEditorSession(Instances(2));

	ASSERT_TRUE(Editor->IsPlaySessionInProgress());
	EXPECT_EQ(Editor->GetNumPlayInEditorInstances(), 2);
	// The editor's context keeps index 0 and the instances follow in order, so instance 0 is
	// Contexts[1] and instance 1 is Contexts[2].
	const TIndirectArray<FWorldContext>& Contexts = Editor->GetWorldContexts();
	ASSERT_EQ(Contexts.Num(), 3);
	EXPECT_EQ(Contexts[0].WorldType, EWorldType::Editor);
	EXPECT_EQ(GWorld.GetReference(), Contexts[0].World()) << "GWorld is the editor world between ticks";
	const TArray<TSharedRef<SWindow>>& Windows = FSlateApplication::Get().GetTopLevelWindows();
	ASSERT_EQ(Windows.Num(), 2);
	for (int32 Instance = 0; Instance < 2; ++Instance)
	{
		SCOPED_TRACE(Instance);
		const FWorldContext* Context = Editor->GetPIEWorldContext(Instance);
		ASSERT_NE(Context, nullptr);
		// Compares addresses: the lookup by instance number has to return the very entry in the
		// engine's list, not an equal copy.
		EXPECT_EQ(Context, &Contexts[1 + Instance]);
		EXPECT_EQ(Context->WorldType, EWorldType::PIE);
		UWorld* World = Context->World();
		ASSERT_NE(World, nullptr);
		EXPECT_EQ(World->WorldType, EWorldType::PIE);
		EXPECT_TRUE(World->HasBegunPlay());
		UGameInstance* GameInstance = Context->OwningGameInstance;
		ASSERT_NE(GameInstance, nullptr);
		EXPECT_EQ(GameInstance->GetWorldContext(), Context);
		EXPECT_EQ(World->GetGameInstance(), GameInstance);
		ASSERT_EQ(GameInstance->GetNumLocalPlayers(), 1);
		ULocalPlayer* Player = GameInstance->GetFirstGamePlayer();
		ASSERT_NE(Player->PlayerController, nullptr);
		EXPECT_EQ(Player->PlayerController->GetWorld(), World);
		EXPECT_EQ(World->GetFirstLocalPlayerFromController(), Player);

		UGameViewportClient* Viewport = Context->GameViewport;
		ASSERT_NE(Viewport, nullptr);
		EXPECT_EQ(Viewport->GetWorld(), World);
		EXPECT_EQ(Viewport->GetGameInstance(), GameInstance);
		FVector2D Size;
		Viewport->GetViewportSize(Size);
		// The size that the Instances helper asks for, showing that the requested window size
		// reaches the viewport.
		EXPECT_EQ(Size, FVector2D(320.0f, 240.0f));
		TSharedPtr<SWindow> Window = Viewport->GetWindow();
		ASSERT_TRUE(Window.IsValid());
		// Slate lists the windows in the order the instances were made, so the same index serves
		// both.
		EXPECT_EQ(&*Windows[Instance], Window.Get());
		EXPECT_TRUE(WindowHolds(Windows[Instance], Viewport->GetGameViewportWidget().Get()));
	}
	EXPECT_EQ(Editor->PlayWorld, Editor->GetPIEWorldContext(0)->World());
	EXPECT_EQ(Editor->GameViewport, Editor->GetPIEWorldContext(1)->GameViewport) << "the last viewport made";
	EXPECT_NE(Windows[0]->GetPositionInScreen(), Windows[1]->GetPositionInScreen()) << "windows side by side, not stacked";
}

TEST_F(EditorEngineTest, TwoSessionsInARowNumberTheirInstancesFromZeroAndAnnounceEachViewportOnce)
{
	// The second round shows that ending a session resets the numbering: it has to give 0 and 1
	// again, not 2 and 3.
	for (int32 Session = 0; Session < 2; ++Session)
	{
		SCOPED_TRACE(Session);
		std::vector<UGameViewportClient*> Announced;
		// The delegate passes no argument, so the listener has to read the new viewport from
		// GEngine->GameViewport. That works only if the engine sets it before broadcasting.
		const FDelegateHandle Handle = UGameViewportClient::OnViewportCreated().AddLambda([&Announced] { Announced.push_back(GEngine->GameViewport); });
		Editor->StartPlayInEditorSession(Instances(2));
		UGameViewportClient::OnViewportCreated().Remove(Handle);

		std::vector<int32> Numbers;
		std::vector<UGameViewportClient*> Viewports;
		for (const FWorldContext& Context : Editor->GetWorldContexts())
		{
			if (Context.WorldType == EWorldType::PIE)
			{
				Numbers.push_back(Context.PIEInstance);
				Viewports.push_back(Context.GameViewport);
			}
		}
		EXPECT_EQ(Numbers, (std::vector<int32>{0, 1}));
		// Comparing whole vectors checks order and repeats together: one viewport announced twice
		// would give three entries against two.
		EXPECT_EQ(Announced, Viewports) << "each new viewport once, being GEngine->GameViewport while announced";
		// Two empty vectors would also compare equal, so the count is checked separately.
		EXPECT_EQ(Announced.size(), 2u);

		Editor->EndPlayMap();
		EXPECT_FALSE(Editor->IsPlaySessionInProgress());
		EXPECT_EQ(Editor->GetNumPlayInEditorInstances(), 0);
	}
}

TEST_F(EditorEngineTest, EachPIEWorldIsAnnouncedOnceInitialisedInItsInstancesContextBeforeItPlays)
{
	// What a listener of the initialisation sees of each world it is given.
	struct FSeen
	{
		// Values are copied at the moment of the broadcast. Reading them from the world after the
		// start would be too late, since it has begun play by then.
		UWorld* World;
		EWorldType::Type Type;
		int32 PIEInstance;
		bool bBegunPlay;
	};
	std::vector<FSeen> Seen;
	const FDelegateHandle Handle = FWorldDelegates::OnPostWorldInitialization.AddLambda(
		[&Seen](UWorld* World, const UWorld::InitializationValues)
		{
			const UGameInstance* GameInstance = World->GetGameInstance();
			// A world without a game instance or context is recorded as -100, which cannot be
			// mistaken for the expected 0 or 1.
			const FWorldContext* Context = GameInstance ? GameInstance->GetWorldContext() : nullptr;
			Seen.push_back({ World, World->WorldType, Context ? Context->PIEInstance : -100, World->HasBegunPlay() });
		});

	for (int32 Session = 0; Session < 2; ++Session)
	{
		SCOPED_TRACE(Session);
		// Also drops the raw pointers to the previous session's worlds, which EndPlayMap has taken
		// away.
		Seen.clear();
		Editor->StartPlayInEditorSession(Instances(2));
		ASSERT_EQ(Seen.size(), 2u);
		for (int32 Instance = 0; Instance < 2; ++Instance)
		{
			SCOPED_TRACE(Instance);
			EXPECT_EQ(Seen[Instance].World, Editor->GetPIEWorldContext(Instance)->World());
			EXPECT_EQ(Seen[Instance].Type, EWorldType::PIE);
			EXPECT_EQ(Seen[Instance].PIEInstance, Instance) << "the world was not in its instance's context yet";
			EXPECT_FALSE(Seen[Instance].bBegunPlay);
			EXPECT_TRUE(Seen[Instance].World->IsInitialized());
		}

		// A world is initialised once.
		Seen[0].World->InitWorld();
		// The listener is still bound, so a repeated initialisation would show up as a third
		// entry.
		EXPECT_EQ(Seen.size(), 2u);
		Editor->EndPlayMap();
	}
	FWorldDelegates::OnPostWorldInitialization.Remove(Handle);

	// The editor's own world was initialised when the editor started.
	EXPECT_TRUE(Editor->GetEditorWorldContext().World()->IsInitialized());
}

TEST_F(EditorEngineTest, EndingTheSessionTakesEveryPartAwayAndCollectsIt)
{
	std::vector<bool> EndEvents;
	// Both listeners append whether PlayWorld is still set, so the expected result is true from
	// the first broadcast and false from the second.
	FEditorDelegates::PrePIEEnded.AddLambda([this, &EndEvents](bool) { EndEvents.push_back(Editor->PlayWorld != nullptr); });
	FEditorDelegates::EndPIE.AddLambda([this, &EndEvents](bool) { EndEvents.push_back(Editor->PlayWorld != nullptr); });
	Editor->StartPlayInEditorSession(Instances(2));
	// Taken while the session runs, because GetPIEWorldContext returns null once it has ended.
	std::vector<FInstanceParts> Parts{PartsOf(*Editor->GetPIEWorldContext(0)), PartsOf(*Editor->GetPIEWorldContext(1))};
	UWorld* EditorWorld = Editor->GetEditorWorldContext().World();

	Editor->EndPlayMap();

	EXPECT_EQ(EndEvents, (std::vector<bool>{true, false})) << "PrePIEEnded while the worlds exist, EndPIE after";
	ASSERT_EQ(Editor->GetWorldContexts().Num(), 1);
	EXPECT_EQ(Editor->GetWorldContexts()[0].World(), EditorWorld);
	EXPECT_EQ(Editor->GetPIEWorldContext(0), nullptr);
	EXPECT_EQ(Editor->PlayWorld, nullptr);
	EXPECT_EQ(Editor->GameViewport, nullptr);
	EXPECT_EQ(GWorld.GetReference(), EditorWorld);
	EXPECT_TRUE(FSlateApplication::Get().GetTopLevelWindows().IsEmpty());
	for (const FInstanceParts& Instance : Parts)
	{
		// Nothing here calls CollectGarbage, so these pass only if EndPlayMap itself collects what
		// it released.
		EXPECT_FALSE(Instance.GameInstance.IsValid());
		EXPECT_FALSE(Instance.World.IsValid());
		EXPECT_FALSE(Instance.Player.IsValid());
		EXPECT_FALSE(Instance.Controller.IsValid());
		EXPECT_FALSE(Instance.Viewport.IsValid());
		EXPECT_FALSE(Instance.Window.IsValid());
		EXPECT_FALSE(Instance.ViewportWidget.IsValid());
	}
	ASSERT_NE(Editor->GetEditorWorldContext().World(), nullptr) << "the editor world stays";
	// The lambdas refer to the local EndEvents, so they have to go before the test returns. Clear
	// drops every listener, which is why no handles were kept.
	FEditorDelegates::PrePIEEnded.Clear();
	FEditorDelegates::EndPIE.Clear();
}

TEST_F(EditorEngineTest, EngineTickTicksTheEditorWorldFirstThenEachPIEWorld)
{
	Editor->StartPlayInEditorSession(Instances(2));
	std::vector<UWorld*> Ticked;
	std::vector<UWorld*> Current;
	// Records the world being ticked and GWorld at the same instant, since GWorld is switched for
	// each world and is back on the editor world when Tick returns.
	const FDelegateHandle Handle = FWorldDelegates::OnWorldTickStart.AddLambda([&](UWorld* World, ELevelTick, float) {
		Ticked.push_back(World);
		Current.push_back(GWorld.GetReference());
	});
	Editor->Tick(0.016f, false);
	FWorldDelegates::OnWorldTickStart.Remove(Handle);

	UWorld* EditorWorld = Editor->GetEditorWorldContext().World();
	const std::vector<UWorld*> Expected{EditorWorld, Editor->GetPIEWorldContext(0)->World(), Editor->GetPIEWorldContext(1)->World()};
	EXPECT_EQ(Ticked, Expected);
	EXPECT_EQ(Current, Expected) << "GWorld is the ticking world";
	EXPECT_EQ(GWorld.GetReference(), EditorWorld);
}

TEST_F(EditorEngineTest, QueuedRequestsStartAndEndTheSessionAtTheNextTick)
{
	// A request only sets things up for later. Until the tick, IsPlaySessionInProgress is already
	// true while PlayWorld is still null, so code that needs a live world has to test PlayWorld.
	Editor->RequestPlaySession(Instances(1));
	EXPECT_TRUE(Editor->IsPlaySessionRequestQueued());
	EXPECT_TRUE(Editor->IsPlaySessionInProgress()) << "a queued session counts as in progress";
	EXPECT_EQ(Editor->PlayWorld, nullptr);

	Editor->Tick(0.016f, false);
	EXPECT_FALSE(Editor->IsPlaySessionRequestQueued());
	ASSERT_NE(Editor->PlayWorld, nullptr);
	EXPECT_EQ(Editor->GetNumPlayInEditorInstances(), 1);

	Editor->RequestEndPlayMap();
	EXPECT_TRUE(Editor->ShouldEndPlayMap());
	EXPECT_NE(Editor->PlayWorld, nullptr) << "the session ends at the next tick, not under the caller";
	Editor->Tick(0.016f, false);
	EXPECT_FALSE(Editor->ShouldEndPlayMap());
	EXPECT_FALSE(Editor->IsPlaySessionInProgress());
	EXPECT_EQ(Editor->GetNumPlayInEditorInstances(), 0);
}

TEST_F(EditorEngineTest, StartingWhileASessionPlaysKeepsTheRunningOne)
{
	// This overload takes just a count and so gets the default window size, unlike sessions built
	// with Instances.
	ASSERT_TRUE(Editor->StartPlayInEditorSession(1));
	UWorld* First = Editor->PlayWorld;
	// Asks for three instances so that a wrongly accepted request would show in the instance and
	// window counts, both of which have to stay at 1.
	EXPECT_FALSE(Editor->StartPlayInEditorSession(Instances(3)));
	EXPECT_EQ(Editor->PlayWorld, First);
	EXPECT_EQ(Editor->GetNumPlayInEditorInstances(), 1);
	EXPECT_EQ(FSlateApplication::Get().GetTopLevelWindows().Num(), 1);
	EXPECT_EQ(FSlateApplication::Get().GetTopLevelWindows()[0]->GetClientSizeInScreen(), FVector2D(1280.0f, 720.0f)) << "default window size";
}

TEST_F(EditorEngineTest, ShutdownEndsARunningSession)
{
	Editor->StartPlayInEditorSession(Instances(2));
	FInstanceParts Parts = PartsOf(*Editor->GetPIEWorldContext(1));
	// Called with the session still running and no EndPlayMap first. It leaves GEngine null, which
	// makes the fixture's TearDown skip its own PreExit.
	Editor->PreExit();

	EXPECT_EQ(GEditor, nullptr);
	EXPECT_EQ(GEngine, nullptr);
	EXPECT_TRUE(FSlateApplication::Get().GetTopLevelWindows().IsEmpty());
	// Collected explicitly, so the checks below do not depend on PreExit having done it.
	CollectGarbage();
	EXPECT_FALSE(Parts.World.IsValid());
	EXPECT_FALSE(Parts.Viewport.IsValid());
}

TEST_F(EditorEngineTest, WithoutSlateASessionStillPlaysItsViewportsWithoutWindows)
{
	// Undoes the Create from the fixture's SetUp before the session starts, so the engine finds no
	// Slate application to open windows in.
	FSlateApplication::Shutdown();
	std::vector<UGameViewportClient*> Announced;
	const FDelegateHandle Handle = UGameViewportClient::OnViewportCreated().AddLambda([&Announced] { Announced.push_back(GEngine->GameViewport); });
	Editor->StartPlayInEditorSession(Instances(1));
	UGameViewportClient::OnViewportCreated().Remove(Handle);

	UGameViewportClient* Viewport = Editor->GetPIEWorldContext(0)->GameViewport;
	ASSERT_NE(Viewport, nullptr);
	EXPECT_EQ(Announced, (std::vector<UGameViewportClient*>{Viewport}));
	// The viewport widget is made even so; only the window around it is absent.
	EXPECT_TRUE(Viewport->GetGameViewportWidget().IsValid());
	EXPECT_FALSE(Viewport->GetWindow().IsValid());
	// The raw pointer must not be used after EndPlayMap, so a weak one is taken to ask whether the
	// viewport is gone.
	TWeakObjectPtr<UGameViewportClient> WeakViewport(Viewport);
	Editor->EndPlayMap();
	EXPECT_FALSE(WeakViewport.IsValid());
	// Restores the application that the fixture's TearDown shuts down.
	FSlateApplication::Create();
}
