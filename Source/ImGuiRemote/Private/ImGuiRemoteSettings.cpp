/*
 * Describes the settings class to the reflection system: its config name, its flags and three
 * properties, each bound to the member that holds its default.
 */
#include "ImGuiRemoteSettings.h"

#include "UObject/Reflection.h"
#include "UObject/UnrealType.h"

DEFINE_CLASS(UImGuiRemoteSettings, "ImGuiRemote")
{
	Class.Flags(CLASS_Config | CLASS_DefaultConfig | CLASS_Native).Config("ImGuiRemote")
		.Meta("ToolTip", "Remote view of every ImGui context in a web browser.");

	// CPF_Edit makes a property editable and CPF_Config ties it to the config file; a setting
	// needs both.
	constexpr EPropertyFlags SettingFlags = CPF_Edit | CPF_Config;
	Class.Property("bEnabled", &ThisClass::bEnabled, SettingFlags)
		.Meta("Category", "Remote View")
		.Meta("ToolTip", "Start the remote view with the engine. 'ImGui.Remote.Start [PORT]' and 'ImGui.Remote.Stop' switch it at run time.");
	// 65535 is the highest TCP port number.
	Class.Property("Port", &ThisClass::Port, SettingFlags)
		.Meta("Category", "Remote View")
		.Meta("ClampMin", "0")
		.Meta("ClampMax", "65535")
		.Meta("ToolTip", "Port of the remote view's page and WebSocket (0: any free port).");
	Class.Property("BindAddress", &ThisClass::BindAddress, SettingFlags)
		.Meta("Category", "Remote View")
		.Meta("ToolTip", "Address the remote view listens on. 127.0.0.1 keeps it on this machine; another address lets other machines connect (they still need the token).");
}
