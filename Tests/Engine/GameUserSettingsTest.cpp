// The game user settings' desktop resolution: the platform's primary display, whatever size the
// game's windows have.
#include "GameFramework/GameUserSettings.h"

#include "GenericPlatform/DisplayMetrics.h"
#include "Misc/CommandLine.h"
#include "UObject/Class.h"

#include <gtest/gtest.h>

TEST(GameUserSettings, DesktopResolutionIsThePrimaryDisplayNotTheWindowSize)
{
	// A game window of 640 x 480 on the command line says nothing of the desktop.
	FCommandLine::Set(TEXT("-ResX=640 -ResY=480"));
	const UGameUserSettings* Settings = GetDefault<UGameUserSettings>();
	EXPECT_EQ(Settings->GetDesktopResolution(), FIntPoint(1920, 1080)) << "the display until the host says which";

	FDisplayMetrics::SetHostPrimaryDisplaySize(FIntPoint(2560, 1440));
	EXPECT_EQ(Settings->GetDesktopResolution(), FIntPoint(2560, 1440));
	FDisplayMetrics::SetHostPrimaryDisplaySize(FIntPoint(0, 1440));
	EXPECT_EQ(Settings->GetDesktopResolution(), FIntPoint(2560, 1440)) << "a display without pixels is refused";

	FDisplayMetrics::ResetHostPrimaryDisplaySize();
	EXPECT_EQ(Settings->GetDesktopResolution(), FIntPoint(1920, 1080));
	FCommandLine::Reset();
}
