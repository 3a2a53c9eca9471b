// The plugin's console commands. Each flips one switch of the module properties; they exist exactly
// as long as this object. The same object binds a key to one of its commands, which the settings
// use for the toggle-input key.
#pragma once

#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"

class FImGuiModuleProperties;
struct FImGuiKeyInfo;

class FImGuiConsoleCommands
{
public:
	static const TCHAR* const ToggleInput;
	static const TCHAR* const ToggleKeyboardNavigation;
	static const TCHAR* const ToggleGamepadNavigation;
	static const TCHAR* const ToggleKeyboardInputSharing;
	static const TCHAR* const ToggleGamepadInputSharing;
	static const TCHAR* const ToggleMouseInputSharing;
	static const TCHAR* const ToggleDemo;

	// Registers the seven commands with the console.
	explicit FImGuiConsoleCommands(FImGuiModuleProperties& InProperties);

	FImGuiConsoleCommands(const FImGuiConsoleCommands&) = delete;
	FImGuiConsoleCommands& operator=(const FImGuiConsoleCommands&) = delete;

	// Binds the key to the command (not empty) in every player input, the default object included.
	void SetKeyBinding(const TCHAR* CommandName, const FImGuiKeyInfo& KeyInfo);

private:
	void ToggleInputImpl();
	void ToggleKeyboardNavigationImpl();
	void ToggleGamepadNavigationImpl();
	void ToggleKeyboardInputSharingImpl();
	void ToggleGamepadInputSharingImpl();
	void ToggleMouseInputSharingImpl();
	void ToggleDemoImpl();

	FImGuiModuleProperties& Properties;

	// Registered in this order by their constructors, unregistered in reverse by their destructors.
	FAutoConsoleCommand ToggleInputCommand;
	FAutoConsoleCommand ToggleKeyboardNavigationCommand;
	FAutoConsoleCommand ToggleGamepadNavigationCommand;
	FAutoConsoleCommand ToggleKeyboardInputSharingCommand;
	FAutoConsoleCommand ToggleGamepadInputSharingCommand;
	FAutoConsoleCommand ToggleMouseInputSharingCommand;
	FAutoConsoleCommand ToggleDemoCommand;
};
