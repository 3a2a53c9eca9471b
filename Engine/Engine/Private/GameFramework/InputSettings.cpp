#include "GameFramework/InputSettings.h"

#include "GameFramework/PlayerInput.h"
#include "UObject/Class.h"
#include "UObject/Reflection.h"

DEFINE_CLASS(UInputSettings, "Engine")
{
	Class.Flags(CLASS_Config | CLASS_DefaultConfig).Config("Input")
		.Meta("ToolTip", "Project wide settings for input handling");
	// ConsoleKeys is registered once FKey is a reflected structure; until then it keeps its
	// constructor default and is not read from the input ini.
}

UInputSettings::UInputSettings()
{
	ConsoleKeys.Add(EKeys::Tilde);
}

UInputSettings* UInputSettings::GetInputSettings()
{
	return static_cast<UInputSettings*>(UInputSettings::StaticClass()->GetDefaultObject());
}

UClass* UInputSettings::GetDefaultInputClass()
{
	return UPlayerInput::StaticClass();
}
