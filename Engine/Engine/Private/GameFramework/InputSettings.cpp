/*
 * Holds the project's input settings, with tilde as the initial console key, and names the class
 * used to create player input objects.
 */
#include "GameFramework/InputSettings.h"

#include "GameFramework/PlayerInput.h"
#include "UObject/Class.h"
#include "UObject/Reflection.h"

DEFINE_CLASS(UInputSettings, "Engine")
{
	Class.Flags(CLASS_Config | CLASS_DefaultConfig).Config("Input")
		.Meta("ToolTip", "Project wide settings for input handling");
	Class.Property("ConsoleKeys", &ThisClass::ConsoleKeys, CPF_Edit | CPF_Config)
		.Meta("Category", "Console")
		.Meta("ToolTip", "The keys which open the console.");
}

UInputSettings::UInputSettings()
{
	ConsoleKeys.Add(EKeys::Tilde);
}

UInputSettings* UInputSettings::GetInputSettings()
{
	// The settings live on the class default object, so callers share one instance and see each
	// other's changes.
	return static_cast<UInputSettings*>(UInputSettings::StaticClass()->GetDefaultObject());
}

UClass* UInputSettings::GetDefaultInputClass()
{
	return UPlayerInput::StaticClass();
}
