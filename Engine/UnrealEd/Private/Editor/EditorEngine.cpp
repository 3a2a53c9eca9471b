/*
 * Runs the editor world and the Play-In-Editor sessions beside it. Requests only set a queued
 * value or flag, and Tick acts on them at the start of a frame, handling an end before a start.
 * Starting a session builds its instances one by one and then sets PlayWorld, which marks the
 * session as running; ending it takes their world contexts out of WorldList and clears that mark.
 * GWorld points at an instance's world only while that instance begins play, and at the editor
 * world otherwise. Init must run first, since both starting and ending a session look up the
 * editor context.
 */
#include "Editor/EditorEngine.h"

#include "CoreGlobals.h"
#include "Editor.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "Kismet2/SGlobalPlayWorldActions.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"
#include "Widgets/SWindow.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayLevel, Log, All);

UEditorEngine* GEditor = nullptr;

DEFINE_CLASS(UEditorEngine, "UnrealEd")
{
	Class.Flags(CLASS_Transient | CLASS_Config).Config("Engine");
	Class.Property("PlayWorld", &ThisClass::PlayWorld, CPF_Transient);
}

UEditorEngine::UEditorEngine() = default;

void UEditorEngine::Init()
{
	checkf(GEditor == nullptr || GEditor == this, TEXT("UEditorEngine::Init: editor %s starts while %s runs"), *GetName(), *GEditor->GetName());
	GIsEditor = true;
	Super::Init();
	GEditor = this;

	FWorldContext& EditorContext = CreateNewWorldContext(EWorldType::Editor);
	EditorContext.SetCurrentWorld(UWorld::CreateWorld(EWorldType::Editor, false, NAME_None, true));
	GWorld = EditorContext.World();
	GWorld->InitWorld();
}

void UEditorEngine::PreExit()
{
	// Drops a start that is still queued. The session then ends before Super::PreExit, because
	// EndPlayMap still needs the world list and the editor context.
	PlaySessionRequest.Reset();
	EndPlayMap();
	Super::PreExit();
	if (GEditor == this)
	{
		GEditor = nullptr;
	}
}

void UEditorEngine::Tick(float DeltaSeconds, bool bIdleMode)
{
	// The end comes first so that a stop and a new start queued in the same frame give a restart.
	// In the other order the start would be refused because PlayWorld is still set, and its
	// request would be lost.
	if (bRequestEndPlayMapQueued)
	{
		EndPlayMap();
	}
	if (PlaySessionRequest.IsSet())
	{
		StartQueuedPlaySessionRequest();
	}
	// The editor context was made first, so the contexts' order is editor world, then the PIE worlds
	// in the order their instances were made.
	Super::Tick(DeltaSeconds, bIdleMode);
}

FWorldContext& UEditorEngine::GetEditorWorldContext()
{
	for (FWorldContext& Context : WorldList)
	{
		if (Context.WorldType == EWorldType::Editor)
		{
			return Context;
		}
	}
	checkf(false, TEXT("UEditorEngine %s has no editor world context (Init not called?)"), *GetName());
	return WorldList[0];
}

FWorldContext* UEditorEngine::GetPIEWorldContext(int32 WorldPIEInstance)
{
	return GetWorldContextFromPIEInstance(WorldPIEInstance);
}

void UEditorEngine::RequestPlaySession(const FRequestPlaySessionParams& InParams)
{
	// A later request replaces an earlier one that has not started yet.
	PlaySessionRequest = InParams;
}

void UEditorEngine::CancelRequestPlaySession()
{
	PlaySessionRequest.Reset();
}

void UEditorEngine::StartQueuedPlaySessionRequest()
{
	if (!PlaySessionRequest.IsSet())
	{
		return;
	}
	// Copied and cleared before the start, so a refused request is not retried each frame, and a
	// request made by a listener during the start stays queued for the next Tick.
	const FRequestPlaySessionParams Params = PlaySessionRequest.GetValue();
	PlaySessionRequest.Reset();
	StartPlayInEditorSession(Params);
}

int32 UEditorEngine::GetNumPlayInEditorInstances() const
{
	int32 Count = 0;
	for (const FWorldContext& Context : WorldList)
	{
		Count += Context.WorldType == EWorldType::PIE ? 1 : 0;
	}
	return Count;
}

bool UEditorEngine::StartPlayInEditorSession(int32 NumInstances)
{
	FRequestPlaySessionParams Params;
	Params.NumInstances = NumInstances;
	return StartPlayInEditorSession(Params);
}

bool UEditorEngine::StartPlayInEditorSession(const FRequestPlaySessionParams& InParams)
{
	// Refused before BeginPIE is broadcast, so listeners never hear of a session that does not
	// start.
	if (PlayWorld)
	{
		UE_LOG(LogPlayLevel, Warning, TEXT("A Play-In-Editor session already plays %d instances; the new one is not started"), GetNumPlayInEditorInstances());
		return false;
	}
	int32 NumInstances = InParams.NumInstances;
	// Zero and negative counts become 1, so a request for -3 plays one instance. The lookup of
	// instance 0 after the loop relies on this.
	if (NumInstances < 1)
	{
		UE_LOG(LogPlayLevel, Warning, TEXT("Play-In-Editor asked for %d instances; playing 1"), NumInstances);
		NumInstances = 1;
	}

	FEditorDelegates::BeginPIE.Broadcast(false);
	for (int32 PIEInstance = 0; PIEInstance < NumInstances; ++PIEInstance)
	{
		StartPlayInEditorInstance(PIEInstance, InParams);
	}
	PlayWorld = GetWorldContextFromPIEInstance(0)->World();
	GWorld = GetEditorWorldContext().World();
	UE_LOG(LogPlayLevel, Log, TEXT("Play-In-Editor session started with %d instances (%dx%d)"), NumInstances, InParams.WindowSize.X, InParams.WindowSize.Y);
	FEditorDelegates::PostPIEStarted.Broadcast(false);
	return true;
}

void UEditorEngine::StartPlayInEditorInstance(int32 PIEInstance, const FRequestPlaySessionParams& InParams)
{
	UGameInstance* GameInstance = NewObject<UGameInstance>(this);
	GameInstance->InitializeForPlayInEditor(PIEInstance);
	FWorldContext& Context = *GameInstance->GetWorldContext();

	UGameViewportClient* ViewportClient = NewObject<UGameViewportClient>(this);
	ViewportClient->Init(Context, GameInstance);
	FString Error;
	ULocalPlayer* Player = GameInstance->CreateLocalPlayer(0, Error, false);
	checkf(Player != nullptr, TEXT("Play-In-Editor instance %d has no local player: %s"), PIEInstance, *Error);

	// With the default 1280x720, instance 0 opens at x = 0, instance 1 at x = 1280 and instance 2
	// at x = 2560.
	const FIntPoint Size = InParams.WindowSize;
	TSharedPtr<SWindow> Window;
	if (FSlateApplication::IsInitialized())
	{
		// Side by side, so that no window covers another one's viewport.
		Window = SNew(SWindow)
			.Title(FText::FromString(FString::Printf(TEXT("Play In Editor (instance %d)"), PIEInstance)))
			.ScreenPosition(FVector2D(static_cast<float>(PIEInstance * Size.X), 0.0f))
			.ClientSize(FVector2D(static_cast<float>(Size.X), static_cast<float>(Size.Y)));
		FSlateApplication::Get().AddWindow(Window.ToSharedRef());
	}
	// Set before the viewport is created, so that code told of the new viewport finds it here.
	GameViewport = ViewportClient;
	ViewportClient->CreateGameViewport(Size, Window);
	if (Window.IsValid())
	{
		// Must follow CreateGameViewport, since it wraps the content the window holds by then.
		Window->SetContent(SNew(SGlobalPlayWorldActions)[Window->GetContent()]);
	}

	// Play begins with GWorld the instance's world, as game code expects of its BeginPlay.
	GWorld = Context.World();
	GameInstance->StartGameInstance();
	GWorld = GetEditorWorldContext().World();
	UE_LOG(LogPlayLevel, Log, TEXT("PIE instance %d plays world %s"), PIEInstance, *Context.World()->GetName());
}

void UEditorEngine::RequestEndPlayMap()
{
	// Ignored without a session, so that the flag cannot linger and end a later one.
	if (PlayWorld)
	{
		bRequestEndPlayMapQueued = true;
	}
}

void UEditorEngine::EndPlayMap()
{
	bRequestEndPlayMapQueued = false;
	if (!PlayWorld)
	{
		return;
	}
	FEditorDelegates::PrePIEEnded.Broadcast(false);
	// Counted now for the closing log line, as the contexts are gone by then.
	const int32 NumInstances = GetNumPlayInEditorInstances();

	// From the back, so that each removal leaves the contexts still to visit in place.
	for (int32 Index = WorldList.Num() - 1; Index >= 0; --Index)
	{
		// With the editor, instance 0 and instance 1 in the list, this visits 2, then 1, and skips
		// the editor at 0.
		FWorldContext& Context = WorldList[Index];
		if (Context.WorldType != EWorldType::PIE)
		{
			continue;
		}
		if (UGameViewportClient* ViewportClient = Context.GameViewport)
		{
			// Taken before the viewport closes, because the window is destroyed only afterwards.
			TSharedPtr<SWindow> Window = ViewportClient->GetWindow();
			ViewportClient->CloseGameViewport();
			if (Window.IsValid() && FSlateApplication::IsInitialized())
			{
				FSlateApplication::Get().DestroyWindowImmediately(Window.ToSharedRef());
			}
		}
		if (UGameInstance* GameInstance = Context.OwningGameInstance)
		{
			GameInstance->Shutdown();
		}
		else
		{
			// Without a game instance to shut down, the world and its context are removed by hand,
			// the world first because it is reached through the context.
			if (UWorld* World = Context.World())
			{
				World->DestroyWorld(false);
			}
			RemoveWorldContext(Context);
		}
	}
	checkf(GetNumPlayInEditorInstances() == 0, TEXT("%d PIE world contexts outlived the end of their session"), GetNumPlayInEditorInstances());

	// Cleared before EndPIE, so listeners see no running session, and before the collection, so
	// neither pointer refers to an object it destroys.
	PlayWorld = nullptr;
	GameViewport = nullptr;
	GWorld = GetEditorWorldContext().World();
	UE_LOG(LogPlayLevel, Log, TEXT("Play-In-Editor session of %d instances ended"), NumInstances);
	FEditorDelegates::EndPIE.Broadcast(false);
	// What the session made (worlds, instances, players, viewport clients) goes now, not at some
	// later collection.
	CollectGarbage(RF_Standalone);
}
