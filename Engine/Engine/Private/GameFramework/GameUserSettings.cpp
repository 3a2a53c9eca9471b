/*
 * Registers the user settings class under the GameUserSettings config name and reports the primary
 * display's size, measured afresh on each call.
 */
#include "GameFramework/GameUserSettings.h"

#include "GenericPlatform/DisplayMetrics.h"
#include "UObject/Reflection.h"

DEFINE_CLASS(UGameUserSettings, "Engine")
{
	Class.Flags(CLASS_Config).Config("GameUserSettings");
}

UGameUserSettings::UGameUserSettings() = default;

FIntPoint UGameUserSettings::GetDesktopResolution() const
{
	FDisplayMetrics DisplayMetrics;
	FDisplayMetrics::RebuildDisplayMetrics(DisplayMetrics);
	return FIntPoint(DisplayMetrics.PrimaryDisplayWidth, DisplayMetrics.PrimaryDisplayHeight);
}
