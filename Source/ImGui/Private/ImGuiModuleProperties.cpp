// The accessors are defined here rather than inline so that they are exported from the plugin
// library and other modules call the plugin's own copy.
#include "ImGuiModuleProperties.h"

#include <type_traits>

// The old library's value is assigned into the new library's object, so the type has to stay plain
// data. A member with its own copy or destructor code, such as an FString, stops the build here.
static_assert(std::is_trivially_copyable_v<FImGuiModuleProperties>, "The properties are handed over to a reloaded module by copy");

FImGuiModuleProperties::FImGuiModuleProperties() = default;


bool FImGuiModuleProperties::IsInputEnabled() const { return bInputEnabled; }
void FImGuiModuleProperties::SetInputEnabled(bool bEnabled) { bInputEnabled = bEnabled; }
// Toggles go through the getter and the setter, so a rule added to the setter also holds for them.
// The read and the write are separate steps.
void FImGuiModuleProperties::ToggleInput() { SetInputEnabled(!IsInputEnabled()); }

bool FImGuiModuleProperties::IsKeyboardNavigationEnabled() const { return bKeyboardNavigationEnabled; }
void FImGuiModuleProperties::SetKeyboardNavigationEnabled(bool bEnabled) { bKeyboardNavigationEnabled = bEnabled; }
void FImGuiModuleProperties::ToggleKeyboardNavigation() { SetKeyboardNavigationEnabled(!IsKeyboardNavigationEnabled()); }

bool FImGuiModuleProperties::IsGamepadNavigationEnabled() const { return bGamepadNavigationEnabled; }
void FImGuiModuleProperties::SetGamepadNavigationEnabled(bool bEnabled) { bGamepadNavigationEnabled = bEnabled; }
void FImGuiModuleProperties::ToggleGamepadNavigation() { SetGamepadNavigationEnabled(!IsGamepadNavigationEnabled()); }

// The three sharing flags start from the configured settings, which write them again only when the
// configured value itself changes. Until then a toggle or a direct call to the setter decides.
bool FImGuiModuleProperties::IsKeyboardInputShared() const { return bKeyboardInputShared; }
void FImGuiModuleProperties::SetKeyboardInputShared(bool bShared) { bKeyboardInputShared = bShared; }
void FImGuiModuleProperties::ToggleKeyboardInputSharing() { SetKeyboardInputShared(!IsKeyboardInputShared()); }

bool FImGuiModuleProperties::IsGamepadInputShared() const { return bGamepadInputShared; }
void FImGuiModuleProperties::SetGamepadInputShared(bool bShared) { bGamepadInputShared = bShared; }
void FImGuiModuleProperties::ToggleGamepadInputSharing() { SetGamepadInputShared(!IsGamepadInputShared()); }

bool FImGuiModuleProperties::IsMouseInputShared() const { return bMouseInputShared; }
void FImGuiModuleProperties::SetMouseInputShared(bool bShared) { bMouseInputShared = bShared; }
void FImGuiModuleProperties::ToggleMouseInputSharing() { SetMouseInputShared(!IsMouseInputShared()); }

// Despite its name this only reports the flag and shows nothing; SetShowDemo is the one that
// changes it.
bool FImGuiModuleProperties::ShowDemo() const { return bShowDemo; }
void FImGuiModuleProperties::SetShowDemo(bool bShow) { bShowDemo = bShow; }
void FImGuiModuleProperties::ToggleDemo() { SetShowDemo(!ShowDemo()); }
