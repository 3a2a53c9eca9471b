// A standalone game whose viewport lives in a running Slate application's window, so that input
// given through FSlateApplication's platform entry points travels the way it does in the game:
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

#include "EngineTestHelpers.h"
#include "../Slate/SlateTestDriver.h"

// A console command that counts its runs and calls an optional action, for as long as it lives.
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

class FGameViewportSlateTest : public FSlateTestDriver
{
protected:
	void SetUp() override
	{
		FSlateTestDriver::SetUp();
		bPreviousIsEditor = GIsEditor;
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
		Viewport->CreateGameViewport(FIntPoint(800, 600), Window);
		App().AddWindow(Window.ToSharedRef());
		Instance->StartGameInstance();
		ASSERT_NE(Player->PlayerController, nullptr);
		PlayerInput = Player->PlayerController->PlayerInput;
		ASSERT_NE(PlayerInput, nullptr);
		ViewportWidget = Viewport->GetGameViewportWidget();
		Tick();
	}

	void TearDown() override
	{
		ViewportWidget.Reset();
		TearDownEngine(bPreviousIsEditor);
		FSlateTestDriver::TearDown();
	}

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

	bool IsConsoleOpen() const { return !Viewport->ViewportConsole->ConsoleState.IsNone(); }

	// The project's own configuration (its game mode) stays out of these tests.
	FTemporaryProject Project;
	UEngine* Engine = nullptr;
	UGameInstance* Instance = nullptr;
	UGameViewportClient* Viewport = nullptr;
	ULocalPlayer* Player = nullptr;
	UPlayerInput* PlayerInput = nullptr;
	TSharedPtr<SViewport> ViewportWidget;
	bool bPreviousIsEditor = false;
};
