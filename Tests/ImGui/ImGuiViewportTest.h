// The plugin layer of the test kit for a standalone game: the engine layer's game (see
// FGameViewportSlateTest) drawn by the SDL renderer, so frames can be probed, and the plugin's
// module manager with its layout widget in the game viewport. Input is given by the hands (see
// FTestHands); what Dear ImGui received is read from the game context's ImGuiIO after the next frame.
// A test may run the game under a UI scale of the project (UIScale, set before SetUp), which the
// engine applies to every widget over the game; the plugin's layout cancels it.
#pragma once

#include "Engine/UserInterfaceSettings.h"
#include "GameViewportSlateTest.h"
#include "ImGuiTestPlugin.h"
#include "SlateSDLRenderTarget.h"
#include "SlateSDLRenderer.h"
#include "Utilities/WorldContext.h"

#include <string>

// Bound to a key of the player input, it tells whether the game received the key.
using FImGuiTestGameCommand = FTestConsoleCommand;

class FImGuiViewportTest : public FGameViewportSlateTest, public FImGuiTestPlugin
{
protected:
	void SetUp() override
	{
		BeginPlugin();
		// A curve of one key: the same scale at every viewport size.
		GetMutableDefault<UUserInterfaceSettings>()->UIScaleCurve.GetRichCurve()->Reset();
		if (UIScale != 1.0f)
		{
			GetMutableDefault<UUserInterfaceSettings>()->UIScaleCurve.GetRichCurve()->AddKey(0.0f, UIScale);
		}
		Renderer = MakeShared<FSlateSDLRenderer>();
		StartSlate(Renderer, FVector2D(ViewportWidth, ViewportHeight));
		StartGame();
	}

	void TearDown() override
	{
		Manager.reset();
		EndGame();
		StopSlateAndCollect();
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
		ImGuiSettingsTest::EditSetting(GetMutableDefault<UImGuiSettings>(), Member, nullptr, Value);
	}

	// Input mode on, and the frames in which the widget takes the focus.
	void EnterInputMode()
	{
		Manager->GetProperties().SetInputEnabled(true);
		Frame(2);
	}

	FImGuiContextProxy& Context() const
	{
		FImGuiContextProxy* Proxy = FindContext(Utilities::GAME_CONTEXT_INDEX);
		EXPECT_NE(Proxy, nullptr);
		return *Proxy;
	}

	// What Dear ImGui of the game context holds for the frame it has open.
	ImGuiIO& IO() const { return IOOf(Utilities::GAME_CONTEXT_INDEX); }

	bool ImGuiKeyDown(const FKey& Key) const { return ImGuiKeyDownIn(Utilities::GAME_CONTEXT_INDEX, Key); }

	// The pixel of the window's last drawn frame.
	FColor Pixel(int32 X, int32 Y) const
	{
		const FSlateSDLRenderTarget* Target = Renderer->FindRenderTarget(*Window);
		FColor Color(0, 0, 0, 0);
		EXPECT_TRUE(Target && Target->GetPixel(X, Y, Color)) << "no frame";
		return Color;
	}

	// Binds a key of the player input to a console command, so the game's receipt can be counted.
	void BindGameKey(const FKey& Key, const TCHAR* Command) { Bind(Key, Command); }

	TSharedPtr<FSlateSDLRenderer> Renderer;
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
