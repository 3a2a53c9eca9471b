// The editor playing in editor: a Slate application with the SDL renderer, the UnrealEd module (its
// play-world commands registered and bound, as the editor does at start-up), the editor engine, and
// Play-In-Editor sessions whose instances each get a window side by side with a game viewport and a
// player. The plugin's module manager starts before or during a session. Input is given through the
// application's platform entry points at positions inside one instance's viewport; what Dear ImGui
// received is read from that instance's context.
#pragma once

#include "ImGuiContextProxy.h"
#include "ImGuiInputMapping.h"
#include "ImGuiModuleManager.h"
#include "ImGuiModuleSettings.h"
#include "ImGuiSettingsTestHelpers.h"

#include "CoreGlobals.h"
#include "Editor/EditorEngine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "InputKeyManager.h"
#include "Modules/ModuleManager.h"
#include "SlateSDLRenderer.h"
#include "UObject/UObjectGlobals.h"
#include "Widgets/SWindow.h"

#include <gtest/gtest.h>

#include <imgui.h>

#include <memory>

class FImGuiPlayInEditorTest : public ::testing::Test
{
protected:
	static constexpr int32 ViewportWidth = 400;
	static constexpr int32 ViewportHeight = 300;

	void SetUp() override
	{
		EKeys::Initialize();
		ImGuiSettingsTest::ResetConfigProperties<UImGuiSettings>();
		bPreviousIsEditor = GIsEditor;
		FSlateApplication::Create(MakeShared<FSlateSDLRenderer>());
		App().SetFixedDeltaTime(1.0f / 60.0f);
		ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("UnrealEd")), nullptr);
		Editor = NewObject<UEditorEngine>();
		Editor->Init();
	}

	void TearDown() override
	{
		Manager.reset();
		if (GEngine)
		{
			GEngine->PreExit();
		}
		FModuleManager::Get().UnloadModule(TEXT("UnrealEd"));
		FSlateApplication::Shutdown();
		GWorld = nullptr;
		GIsEditor = bPreviousIsEditor;
		CollectGarbage();
		ImGuiSettingsTest::ResetConfigProperties<UImGuiSettings>();
	}

	void StartSession(int32 NumInstances)
	{
		FRequestPlaySessionParams Params;
		Params.NumInstances = NumInstances;
		Params.WindowSize = FIntPoint(ViewportWidth, ViewportHeight);
		ASSERT_TRUE(Editor->StartPlayInEditorSession(Params));
	}

	FImGuiModuleManager& StartPlugin()
	{
		Manager = std::make_unique<FImGuiModuleManager>();
		return *Manager;
	}

	// One editor frame: a requested end of the session, the worlds (each player applies its
	// pending Slate operations), then Slate with the module manager's contexts.
	void Frame(int32 Count = 1)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			++GFrameNumber;
			Editor->Tick(1.0f / 60.0f, false);
			App().Tick();
		}
	}

	UGameViewportClient* Viewport(int32 PIEInstance) const
	{
		FWorldContext* Context = Editor->GetPIEWorldContext(PIEInstance);
		return Context ? Context->GameViewport : nullptr;
	}

	FImGuiContextProxy* Context(int32 PIEInstance) const
	{
		return Manager ? Manager->GetContextManager().GetContextProxy(PIEInstance) : nullptr;
	}

	// What Dear ImGui of the instance's context holds for the frame it has open.
	ImGuiIO& IO(int32 PIEInstance) const
	{
		FImGuiContextProxy* Proxy = Context(PIEInstance);
		EXPECT_NE(Proxy, nullptr);
		Proxy->SetAsCurrent();
		return ImGui::GetIO();
	}

	bool ImGuiKeyDown(int32 PIEInstance, const FKey& Key) const
	{
		return IO(PIEInstance).KeysDown[ImGuiInputMapping::KeyIndexFromCode(KeyCode(Key))];
	}

	FSlateApplication& App() const { return FSlateApplication::Get(); }

	// --- A person's hands ------------------------------------------------------------------------

	// X and Y are pixels inside the instance's viewport.
	bool MoveMouse(int32 PIEInstance, float X, float Y)
	{
		App().SetCursorPos(Viewport(PIEInstance)->GetWindow()->GetPositionInScreen() + FVector2D(X, Y));
		return App().OnMouseMove();
	}
	bool Press(int32 PIEInstance, EMouseButtons::Type Button = EMouseButtons::Left)
	{
		return App().OnMouseDown(Viewport(PIEInstance)->GetWindow(), Button);
	}
	bool Release(EMouseButtons::Type Button = EMouseButtons::Left) { return App().OnMouseUp(Button); }
	bool KeyDown(const FKey& Key) { return App().OnKeyDown(int32(KeyCode(Key)), CharCode(Key), false); }
	bool KeyUp(const FKey& Key) { return App().OnKeyUp(int32(KeyCode(Key)), CharCode(Key), false); }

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

	FTemporaryProject Project;
	UEditorEngine* Editor = nullptr;
	std::unique_ptr<FImGuiModuleManager> Manager;
	bool bPreviousIsEditor = false;
};
