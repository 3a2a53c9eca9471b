// The engine layer of the test kit for a standalone game: its viewport lives in the Slate layer's
// window, so that input given by the hands (see FTestHands) travels the way it does in the game:
// through the widgets, SViewport and FSceneViewport to the game viewport client, its console and
// the player controller. Widgets over the game go into the viewport's overlay.
#pragma once

#include "Engine/Console.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "HAL/IConsoleManager.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SViewport.h"

#include "EngineTestSession.h"
#include "SlateTestDriver.h"
#include "TemporaryProject.h"

// A console command that counts its runs and calls an optional action, for as long as it lives:
// bound to a key of the player input, it tells whether the game received the key.
class FTestConsoleCommand
{
public:
	explicit FTestConsoleCommand(const TCHAR* Name, TFunction<void()> InAction = nullptr)
		: Action(MoveTemp(InAction))
		, Command(Name, TEXT("Test command"), FConsoleCommandDelegate::CreateLambda([this]
			{
				++Runs;
				if (Action)
				{
					Action();
				}
			}))
	{
	}

	int32 Runs = 0;

private:
	TFunction<void()> Action;
	FAutoConsoleCommand Command;
};

class FGameViewportSlateTest : public ::testing::Test, public FEngineTestSession
{
protected:
	static constexpr float ViewportWidth = 800.0f;
	static constexpr float ViewportHeight = 600.0f;

	void SetUp() override
	{
		StartSlate(nullptr, FVector2D(ViewportWidth, ViewportHeight));
		StartGame();
		Tick();
	}

	void TearDown() override
	{
		EndGame();
		StopSlateAndCollect();
	}

	// The game engine, its instance and player, and the game viewport in the window, shown.
	void StartGame()
	{
		BeginEngine();
		GIsEditor = false;
		Engine = NewObject<UEngine>();
		Engine->Init();
		Instance = NewObject<UGameInstance>(Engine);
		Instance->InitializeStandalone();
		Viewport = NewObject<UGameViewportClient>(Engine);
		Viewport->Init(*Instance->GetWorldContext(), Instance);
		Engine->GameViewport = Viewport;
		FString Error;
		Player = Instance->CreateLocalPlayer(0, Error, false);
		ASSERT_NE(Player, nullptr) << TCHAR_TO_UTF8(*Error);
		Viewport->CreateGameViewport(FIntPoint(int32(ViewportWidth), int32(ViewportHeight)), Window);
		App().AddWindow(Window.ToSharedRef());
		Instance->StartGameInstance();
		ASSERT_NE(Player->PlayerController, nullptr);
		PlayerInput = Player->PlayerController->PlayerInput;
		ASSERT_NE(PlayerInput, nullptr);
		ViewportWidget = Viewport->GetGameViewportWidget();
	}

	void EndGame()
	{
		ViewportWidget.Reset();
		EndEngine();
	}

	// One engine frame or more.
	void Frame(int32 Count = 1) { EngineFrames(Engine, Count); }

	// Adds a debug exec binding of the player input: the key runs the console command.
	void Bind(FKey Key, const TCHAR* Command)
	{
		FKeyBind Binding;
		Binding.Key = Key;
		Binding.Command = Command;
		PlayerInput->DebugExecBindings.Add(Binding);
	}

	// Puts a widget over the game, in the top-left corner of the viewport at its desired size, and
	// lays it out.
	void AddOverGame(const TSharedRef<SWidget>& Widget, int32 ZOrder = 0)
	{
		Viewport->AddViewportWidgetContent(
			SNew(SBox).HAlign(HAlign_Left).VAlign(VAlign_Top).Visibility(EVisibility::SelfHitTestInvisible)[Widget], ZOrder);
		Tick();
	}

	bool IsConsoleOpen() const { return Viewport->ViewportConsole && Viewport->ViewportConsole->IsOpen(); }

	// The project's own configuration (its game mode) stays out of these tests.
	FTemporaryProject Project;
	UEngine* Engine = nullptr;
	UGameInstance* Instance = nullptr;
	UGameViewportClient* Viewport = nullptr;
	ULocalPlayer* Player = nullptr;
	UPlayerInput* PlayerInput = nullptr;
	TSharedPtr<SViewport> ViewportWidget;
};
