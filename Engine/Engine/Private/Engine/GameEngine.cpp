/*
 * Starts and ends a standalone game: one game instance with its world, a viewport client, a window
 * when Slate is running, and a first local player. Init builds these in a fixed order, since each
 * step uses what the one before left in the world context. PreExit closes the viewport and leaves
 * the rest to the base class.
 */
#include "Engine/GameEngine.h"

#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"
#include "Widgets/SWindow.h"

DEFINE_LOG_CATEGORY_STATIC(LogGameEngine, Log, All);

namespace
{
	// The game's window: 1280 x 720 unless the command line's -ResX= and -ResY= say otherwise. The
	// desktop does not size it: a game runs in a window of its own on the user's desktop.
	FIntPoint GetGameWindowSize()
	{
		FIntPoint Size(1280, 720);
		int32 Value = 0;
		// Each side is read by itself and must be above zero: -ResX=1920 alone gives 1920 x 720,
		// and -ResX=0 keeps 1280.
		if (FParse::Value(FCommandLine::Get(), TEXT("ResX="), Value) && Value > 0)
		{
			Size.X = Value;
		}
		if (FParse::Value(FCommandLine::Get(), TEXT("ResY="), Value) && Value > 0)
		{
			Size.Y = Value;
		}
		return Size;
	}
}

DEFINE_CLASS(UGameEngine, "Engine")
{
	Class.Flags(CLASS_Transient | CLASS_Config).Config("Engine");
	Class.Property("GameInstance", &ThisClass::GameInstance, CPF_Transient);
}

UGameEngine::UGameEngine() = default;

void UGameEngine::Init()
{
	// Has to come first: it sets GEngine, which InitializeStandalone checks for.
	Super::Init();

	GameInstance = NewObject<UGameInstance>(this);
	GameInstance->InitializeStandalone();
	FWorldContext& Context = *GameInstance->GetWorldContext();
	GWorld = Context.World();

	UGameViewportClient* ViewportClient = NewObject<UGameViewportClient>(this);
	// Puts the client into the context, from where CreateLocalPlayer below copies it to the
	// player.
	ViewportClient->Init(Context, GameInstance);
	GameViewport = ViewportClient;

	const FIntPoint Size = GetGameWindowSize();
	TSharedPtr<SWindow> Window;
	if (FSlateApplication::IsInitialized())
	{
		Window = SNew(SWindow)
			.Title(FText::FromString(TEXT("Game")))
			.ClientSize(FVector2D(static_cast<float>(Size.X), static_cast<float>(Size.Y)));
		FSlateApplication::Get().AddWindow(Window.ToSharedRef());
	}
	// Without Slate the window is null, and the viewport is made without one.
	ViewportClient->CreateGameViewport(Size, Window);

	FString Error;
	// No controller is spawned yet; StartGameInstance does that once the game mode is set.
	ULocalPlayer* Player = GameInstance->CreateLocalPlayer(0, Error, false);
	checkf(Player != nullptr, TEXT("UGameEngine::Init: no first local player: %s"), *Error);
	GameInstance->StartGameInstance();
	UE_LOG(LogGameEngine, Log, TEXT("Game started in world %s (%dx%d)"), *Context.World()->GetName(), Size.X, Size.Y);
}

void UGameEngine::PreExit()
{
	// Closed before the base class runs, because that clears GameViewport.
	if (GameViewport)
	{
		GameViewport->CloseGameViewport();
	}
	// The base class still reaches the instance through its context's OwningGameInstance and shuts
	// it down there.
	GameInstance = nullptr;
	Super::PreExit();
}
