/*
 * Connects the console to the module's switches. The constructor registers one command per name
 * and binds it to a private handler, which flips the matching flag in the properties object given
 * to it. The settings and the module's static functions write to that same object, so a command
 * inverts whatever value is there at that moment, not the configured one. The other path is a key
 * binding, which makes a key run a command by its name.
 */
#include "ImGuiModuleCommands.h"

#include "ImGuiModuleProperties.h"
#include "ImGuiModuleSettings.h"
#include "Utilities/DebugExecBindings.h"

// Each name is both what the constructor registers and what a caller passes to SetKeyBinding, so a
// bound key and the console reach the same command. Renaming one changes what users must type.
const TCHAR* const FImGuiConsoleCommands::ToggleInput = TEXT("ImGui.ToggleInput");
const TCHAR* const FImGuiConsoleCommands::ToggleKeyboardNavigation = TEXT("ImGui.ToggleKeyboardNavigation");
const TCHAR* const FImGuiConsoleCommands::ToggleGamepadNavigation = TEXT("ImGui.ToggleGamepadNavigation");
const TCHAR* const FImGuiConsoleCommands::ToggleKeyboardInputSharing = TEXT("ImGui.ToggleKeyboardInputSharing");
const TCHAR* const FImGuiConsoleCommands::ToggleGamepadInputSharing = TEXT("ImGui.ToggleGamepadInputSharing");
const TCHAR* const FImGuiConsoleCommands::ToggleMouseInputSharing = TEXT("ImGui.ToggleMouseInputSharing");
const TCHAR* const FImGuiConsoleCommands::ToggleDemo = TEXT("ImGui.ToggleDemo");

// The delegates keep a raw pointer to this object, which must therefore stay at its address while
// the commands exist. The properties are held by reference and must outlive it; the module manager
// declares them first for that reason.
FImGuiConsoleCommands::FImGuiConsoleCommands(FImGuiModuleProperties& InProperties)
	: Properties(InProperties)
	, ToggleInputCommand(ToggleInput,
		  TEXT("Toggle ImGui input mode."),
		  FConsoleCommandDelegate::CreateRaw(this, &FImGuiConsoleCommands::ToggleInputImpl))
	, ToggleKeyboardNavigationCommand(ToggleKeyboardNavigation,
		  TEXT("Toggle ImGui keyboard navigation."),
		  FConsoleCommandDelegate::CreateRaw(this, &FImGuiConsoleCommands::ToggleKeyboardNavigationImpl))
	, ToggleGamepadNavigationCommand(ToggleGamepadNavigation,
		  TEXT("Toggle ImGui gamepad navigation."),
		  FConsoleCommandDelegate::CreateRaw(this, &FImGuiConsoleCommands::ToggleGamepadNavigationImpl))
	, ToggleKeyboardInputSharingCommand(ToggleKeyboardInputSharing,
		  TEXT("Toggle ImGui keyboard input sharing."),
		  FConsoleCommandDelegate::CreateRaw(this, &FImGuiConsoleCommands::ToggleKeyboardInputSharingImpl))
	, ToggleGamepadInputSharingCommand(ToggleGamepadInputSharing,
		  TEXT("Toggle ImGui gamepad input sharing."),
		  FConsoleCommandDelegate::CreateRaw(this, &FImGuiConsoleCommands::ToggleGamepadInputSharingImpl))
	, ToggleMouseInputSharingCommand(ToggleMouseInputSharing,
		  TEXT("Toggle ImGui mouse input sharing."),
		  FConsoleCommandDelegate::CreateRaw(this, &FImGuiConsoleCommands::ToggleMouseInputSharingImpl))
	, ToggleDemoCommand(ToggleDemo,
		  TEXT("Toggle ImGui demo."),
		  FConsoleCommandDelegate::CreateRaw(this, &FImGuiConsoleCommands::ToggleDemoImpl))
{
}

void FImGuiConsoleCommands::SetKeyBinding(const TCHAR* CommandName, const FImGuiKeyInfo& KeyInfo)
{
	DebugExecBindings::ApplyToPlayerInputs(KeyInfo, FString(CommandName));
}

// Like the other handlers, this keeps no state of its own: running the command twice restores the
// earlier value.
void FImGuiConsoleCommands::ToggleInputImpl()
{
	Properties.ToggleInput();
}

void FImGuiConsoleCommands::ToggleKeyboardNavigationImpl()
{
	Properties.ToggleKeyboardNavigation();
}

void FImGuiConsoleCommands::ToggleGamepadNavigationImpl()
{
	Properties.ToggleGamepadNavigation();
}

void FImGuiConsoleCommands::ToggleKeyboardInputSharingImpl()
{
	Properties.ToggleKeyboardInputSharing();
}

void FImGuiConsoleCommands::ToggleGamepadInputSharingImpl()
{
	Properties.ToggleGamepadInputSharing();
}

void FImGuiConsoleCommands::ToggleMouseInputSharingImpl()
{
	Properties.ToggleMouseInputSharing();
}

void FImGuiConsoleCommands::ToggleDemoImpl()
{
	Properties.ToggleDemo();
}
