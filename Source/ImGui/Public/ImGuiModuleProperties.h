// The plugin's run-time switches: input mode, navigation, input sharing and the demo window.
//
// One instance lives in the module manager and is reached through the module's GetProperties.
// Console commands, the toggle key, the settings (for the initial sharing values) and game code
// flip the switches; widgets and input handlers read them whenever they need them. Changing a
// switch raises no event.
#pragma once

#include "CoreTypes.h"

class IMGUI_API FImGuiModuleProperties
{
public:
	// Every switch starts off.
	FImGuiModuleProperties();

	// Copies all seven switches (the module hands them over to a reloaded copy of itself); defaulted
	// here so that the class stays trivially copyable.
	FImGuiModuleProperties(const FImGuiModuleProperties&) = default;
	FImGuiModuleProperties(FImGuiModuleProperties&&) = default;
	FImGuiModuleProperties& operator=(const FImGuiModuleProperties&) = default;
	FImGuiModuleProperties& operator=(FImGuiModuleProperties&&) = default;

	// Input mode: ImGui receives input.
	bool IsInputEnabled() const;
	void SetInputEnabled(bool bEnabled);
	void ToggleInput();

	// Keyboard navigation inside ImGui.
	bool IsKeyboardNavigationEnabled() const;
	void SetKeyboardNavigationEnabled(bool bEnabled);
	void ToggleKeyboardNavigation();

	// Gamepad navigation inside ImGui.
	bool IsGamepadNavigationEnabled() const;
	void SetGamepadNavigationEnabled(bool bEnabled);
	void ToggleGamepadNavigation();

	// In input mode, keyboard events also reach the game.
	bool IsKeyboardInputShared() const;
	void SetKeyboardInputShared(bool bShared);
	void ToggleKeyboardInputSharing();

	// In input mode, gamepad events also reach the game.
	bool IsGamepadInputShared() const;
	void SetGamepadInputShared(bool bShared);
	void ToggleGamepadInputSharing();

	// In input mode, mouse input also reaches the game.
	bool IsMouseInputShared() const;
	void SetMouseInputShared(bool bShared);
	void ToggleMouseInputSharing();

	// The demo window is shown.
	bool ShowDemo() const;
	void SetShowDemo(bool bShow);
	void ToggleDemo();

private:
	bool bInputEnabled = false;
	bool bKeyboardNavigationEnabled = false;
	bool bGamepadNavigationEnabled = false;
	bool bKeyboardInputShared = false;
	bool bGamepadInputShared = false;
	bool bMouseInputShared = false;
	bool bShowDemo = false;
};
