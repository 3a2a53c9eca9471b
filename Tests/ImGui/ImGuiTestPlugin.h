// FImGuiTestPlugin: the plugin layer of the test kit, mixed into the fixtures of the engine layer
// (a game, an editor playing in editor): the plugin's settings reset around each test, its module
// manager, and what Dear ImGui of a context received, read from that context's ImGuiIO.
#pragma once

#include "ImGuiContextProxy.h"
#include "ImGuiInputMapping.h"
#include "ImGuiModuleManager.h"
#include "ImGuiModuleSettings.h"
#include "ImGuiSettingsTestHelpers.h"
#include "InputCoreTypes.h"
#include "KeyPlatformCodes.h"

#include <gtest/gtest.h>

#include <imgui.h>

#include <memory>

class FImGuiTestPlugin
{
public:
	// Before the application starts: the keys known, the settings as the project's defaults.
	void BeginPlugin()
	{
		EKeys::Initialize();
		ResetSettings();
	}

	FImGuiContextProxy* FindContext(int32 ContextIndex) const
	{
		return Manager ? Manager->GetContextManager().GetContextProxy(ContextIndex) : nullptr;
	}

	// What Dear ImGui of the context holds for the frame it has open.
	ImGuiIO& IOOf(int32 ContextIndex) const
	{
		FImGuiContextProxy* Proxy = FindContext(ContextIndex);
		EXPECT_NE(Proxy, nullptr);
		Proxy->SetAsCurrent();
		return ImGui::GetIO();
	}

	// Whether the context's ImGui has the key down, by the key's platform code as the input state
	// records it.
	bool ImGuiKeyDownIn(int32 ContextIndex, const FKey& Key) const
	{
		return IOOf(ContextIndex).KeysDown[ImGuiInputMapping::KeyIndexFromCode(static_cast<uint32>(FKeyPlatformCodes::Of(Key).KeyCode))];
	}

	static void ResetSettings() { ImGuiSettingsTest::ResetConfigProperties<UImGuiSettings>(); }

	std::unique_ptr<FImGuiModuleManager> Manager;
};
