// The plugin layer of the test kit for the editor playing in editor: the engine layer's editor
// (see FEditorTest) with the SDL renderer, and Play-In-Editor sessions whose instances each get a
// window side by side with a game viewport and a player. The plugin's module manager starts before
// or during a session. The hands give input at positions inside one instance's viewport; what Dear
// ImGui received is read from that instance's context.
#pragma once

#include "EditorTestHelpers.h"
#include "Engine/GameViewportClient.h"
#include "ImGuiTestPlugin.h"
#include "SlateSDLRenderer.h"
#include "TemporaryProject.h"

class FImGuiPlayInEditorTest : public FEditorTest, public FImGuiTestPlugin
{
protected:
	static constexpr int32 ViewportWidth = 400;
	static constexpr int32 ViewportHeight = 300;

	void SetUp() override
	{
		BeginPlugin();
		StartSlate(MakeShared<FSlateSDLRenderer>());
		StartEditor();
	}

	void TearDown() override
	{
		Manager.reset();
		EndEditor();
		StopSlateAndCollect();
		ResetSettings();
	}

	void StartSession(int32 NumInstances)
	{
		ASSERT_TRUE(Editor->StartPlayInEditorSession(Instances(NumInstances, FIntPoint(ViewportWidth, ViewportHeight))));
	}

	FImGuiModuleManager& StartPlugin()
	{
		Manager = std::make_unique<FImGuiModuleManager>();
		return *Manager;
	}

	UGameViewportClient* Viewport(int32 PIEInstance) const
	{
		FWorldContext* Context = Editor->GetPIEWorldContext(PIEInstance);
		return Context ? Context->GameViewport : nullptr;
	}

	FImGuiContextProxy* Context(int32 PIEInstance) const { return FindContext(PIEInstance); }
	ImGuiIO& IO(int32 PIEInstance) const { return IOOf(PIEInstance); }
	bool ImGuiKeyDown(int32 PIEInstance, const FKey& Key) const { return ImGuiKeyDownIn(PIEInstance, Key); }

	// The hands over one instance's viewport: X and Y are pixels inside it.
	bool MoveMouse(int32 PIEInstance, float X, float Y)
	{
		return Move(Viewport(PIEInstance)->GetWindow()->GetPositionInScreen() + FVector2D(X, Y));
	}
	bool Press(int32 PIEInstance, EMouseButtons::Type Button = EMouseButtons::Left)
	{
		return Down(Viewport(PIEInstance)->GetWindow(), Button);
	}

	FTemporaryProject Project;
};
