// A standalone game in a window of a running Slate application (with the SDL renderer, so frames
// can be probed), its player, and the plugin's module manager with its layout widget in the game
// viewport. Input is given the way a person gives it, through the application's platform entry
// points; what Dear ImGui received is read from the game context's ImGuiIO after the next frame.
// A test may run the game under a UI scale of the project (UIScale, set before SetUp), which the
// engine applies to every widget over the game; the plugin's layout cancels it.
#pragma once

#include "ImGuiContextProxy.h"
#include "ImGuiInputMapping.h"
#include "ImGuiModuleManager.h"
#include "ImGuiModuleSettings.h"
#include "Utilities/WorldContext.h"

#include "CoreGlobals.h"
#include "Engine/Console.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/UserInterfaceSettings.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "HAL/IConsoleManager.h"
#include "InputKeyManager.h"
#include "SlateSDLRenderTarget.h"
#include "SlateSDLRenderer.h"
#include "UObject/CoreUObjectDelegates.h"
#include "UObject/UnrealType.h"
#include "UObject/UObjectGlobals.h"
#include "Widgets/SViewport.h"
#include "Widgets/SWindow.h"

#include "ImGuiSettingsTestHelpers.h"

#include <gtest/gtest.h>

#include <imgui.h>

#include <memory>
#include <string>

// A console command that counts its runs while it lives: bound to a key of the player input, it
// tells whether the game received the key.
class FImGuiTestGameCommand
{
public:
	explicit FImGuiTestGameCommand(const TCHAR* Name)
		: Command(Name, TEXT("Test command"), FConsoleCommandDelegate::CreateLambda([this] { ++Runs; }))
	{
	}

	int32 Runs = 0;

private:
	FAutoConsoleCommand Command;
};

class FImGuiViewportTest : public ::testing::Test
{
protected:
	static constexpr float ViewportWidth = 800.0f;
	static constexpr float ViewportHeight = 600.0f;

	void SetUp() override
	{
		EKeys::Initialize();
		ResetSettings();
		// A curve of one key: the same scale at every viewport size.
		GetMutableDefault<UUserInterfaceSettings>()->UIScaleCurve.GetRichCurve()->Reset();
		if (UIScale != 1.0f)
		{
			GetMutableDefault<UUserInterfaceSettings>()->UIScaleCurve.GetRichCurve()->AddKey(0.0f, UIScale);
		}
		Renderer = MakeShared<FSlateSDLRenderer>();
		FSlateApplication::Create(Renderer);
		App().SetFixedDeltaTime(1.0f / 60.0f);
		Window = SNew(SWindow).ClientSize(FVector2D(ViewportWidth, ViewportHeight));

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
		Viewport->CreateGameViewport(FIntPoint(int32(ViewportWidth), int32(ViewportHeight)), Window);
		App().AddWindow(Window.ToSharedRef());
		Instance->StartGameInstance();
		ASSERT_NE(Player->PlayerController, nullptr);
		ViewportWidget = Viewport->GetGameViewportWidget();
	}

	void TearDown() override
	{
		Manager.reset();
		ViewportWidget.Reset();
		if (GEngine)
		{
			GEngine->PreExit();
		}
		GWorld = nullptr;
		GIsEditor = bPreviousIsEditor;
		Window.Reset();
		FSlateApplication::Shutdown();
		CollectGarbage();
		ResetSettings();
		GetMutableDefault<UUserInterfaceSettings>()->UIScaleCurve.GetRichCurve()->Reset();
	}

	// The plugin starts: the walk over the existing viewports puts the layout widget into the game's.
	FImGuiModuleManager& StartPlugin()
	{
		Manager = std::make_unique<FImGuiModuleManager>();
		Frame();
		return *Manager;
	}

	// Settings from Config/DefaultImGui.ini, as the engine loads them at start-up; before StartPlugin.
	void LoadSettings(const std::string& IniText)
	{
		Project.WriteConfig("DefaultImGui.ini", "[/Script/ImGui.ImGuiSettings]\n" + IniText);
		UImGuiSettings* Settings = GetMutableDefault<UImGuiSettings>();
		ResetSettings();
		Settings->LoadConfig();
		Settings->PostInitProperties();
	}

	// An edit of a top-level setting on the settings page.
	template <typename T> void EditSetting(const TCHAR* Member, const T& Value)
	{
		UImGuiSettings* Settings = GetMutableDefault<UImGuiSettings>();
		FProperty* Property = UImGuiSettings::StaticClass()->FindPropertyByName(FName(Member));
		ASSERT_NE(Property, nullptr);
		ASSERT_EQ(Property->GetSize(), static_cast<int32>(sizeof(T)));
		*Property->ContainerPtrToValuePtr<T>(Settings) = Value;
		FPropertyChangedEvent Event(Property, Property, EPropertyChangeType::ValueSet);
#if WITH_EDITOR
		Settings->PostEditChangeProperty(Event);
#else
		FCoreUObjectDelegates::OnObjectPropertyChanged.Broadcast(Settings, Event);
#endif
	}

	// One engine frame: the world ticks (the player applies its pending Slate operations), then
	// Slate ticks (the module manager's contexts first), lays out, paints and draws.
	void Frame(int32 Count = 1)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			++GFrameNumber;
			Engine->Tick(1.0f / 60.0f, false);
			App().Tick();
		}
	}

	// Input mode on, and the frames in which the widget takes the focus.
	void EnterInputMode()
	{
		Manager->GetProperties().SetInputEnabled(true);
		Frame(2);
	}

	FImGuiContextProxy& Context() const
	{
		FImGuiContextProxy* Proxy = Manager->GetContextManager().GetContextProxy(Utilities::GAME_CONTEXT_INDEX);
		EXPECT_NE(Proxy, nullptr);
		return *Proxy;
	}

	// What Dear ImGui of the game context holds for the frame it has open.
	ImGuiIO& IO() const
	{
		Context().SetAsCurrent();
		return ImGui::GetIO();
	}

	// Whether ImGui has the key down, by the key's platform code as the input state records it.
	bool ImGuiKeyDown(const FKey& Key) const { return IO().KeysDown[ImGuiInputMapping::KeyIndexFromCode(KeyCode(Key))]; }

	FSlateApplication& App() const { return FSlateApplication::Get(); }

	// --- A person's hands ------------------------------------------------------------------------

	bool MoveMouse(float X, float Y)
	{
		App().SetCursorPos(FVector2D(X, Y));
		return App().OnMouseMove();
	}
	bool Press(EMouseButtons::Type Button = EMouseButtons::Left) { return App().OnMouseDown(Window, Button); }
	bool Release(EMouseButtons::Type Button = EMouseButtons::Left) { return App().OnMouseUp(Button); }
	void Click(float X, float Y, EMouseButtons::Type Button = EMouseButtons::Left)
	{
		MoveMouse(X, Y);
		Press(Button);
		Release(Button);
	}
	bool KeyDown(const FKey& Key) { return App().OnKeyDown(int32(KeyCode(Key)), CharCode(Key), false); }
	bool KeyUp(const FKey& Key) { return App().OnKeyUp(int32(KeyCode(Key)), CharCode(Key), false); }
	bool Type(TCHAR Character) { return App().OnKeyChar(Character, false); }

	// The pixel of the window's last drawn frame.
	FColor Pixel(int32 X, int32 Y) const
	{
		const FSlateSDLRenderTarget* Target = Renderer->FindRenderTarget(*Window);
		FColor Color(0, 0, 0, 0);
		EXPECT_TRUE(Target && Target->GetPixel(X, Y, Color)) << "no frame";
		return Color;
	}

	// Binds a key of the player input to a console command, so the game's receipt can be counted.
	void BindGameKey(const FKey& Key, const TCHAR* Command)
	{
		FKeyBind Binding;
		Binding.Key = Key;
		Binding.Command = Command;
		Player->PlayerController->PlayerInput->DebugExecBindings.Add(Binding);
	}

	bool IsConsoleOpen() const { return Viewport->ViewportConsole && Viewport->ViewportConsole->IsOpen(); }

	static uint32 KeyCode(const FKey& Key)
	{
		const uint32* KeyCodePtr = nullptr;
		const uint32* CharCodePtr = nullptr;
		FInputKeyManager::Get().GetCodesFromKey(Key, KeyCodePtr, CharCodePtr);
		return KeyCodePtr ? *KeyCodePtr : 0;
	}
	static uint32 CharCode(const FKey& Key)
	{
		const uint32* KeyCodePtr = nullptr;
		const uint32* CharCodePtr = nullptr;
		FInputKeyManager::Get().GetCodesFromKey(Key, KeyCodePtr, CharCodePtr);
		return CharCodePtr ? *CharCodePtr : 0;
	}

	static void ResetSettings() { ImGuiSettingsTest::ResetConfigProperties<UImGuiSettings>(); }

	FTemporaryProject Project;
	TSharedPtr<FSlateSDLRenderer> Renderer;
	TSharedPtr<SWindow> Window;
	UEngine* Engine = nullptr;
	UGameInstance* Instance = nullptr;
	UGameViewportClient* Viewport = nullptr;
	ULocalPlayer* Player = nullptr;
	TSharedPtr<SViewport> ViewportWidget;
	std::unique_ptr<FImGuiModuleManager> Manager;
	bool bPreviousIsEditor = false;
	// The project's UI scale over the game viewport.
	float UIScale = 1.0f;
};

// The UI scales the widget tests also run under: the engine's default 1, and scales below and
// above it that do not divide pixels evenly.
inline const float ImGuiTestUIScales[] = {1.0f, 0.5f, 0.667f, 2.0f};

inline std::string ImGuiTestUIScaleName(const ::testing::TestParamInfo<float>& Info)
{
	const int32 Permille = static_cast<int32>(Info.param * 1000.0f + 0.5f);
	return "UIScale" + std::to_string(Permille);
}
