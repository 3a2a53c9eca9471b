// The game user settings' desktop resolution: what the host reports, and the event that tells a
// change of it.
#include "GameFramework/GameUserSettings.h"

#include "UObject/Class.h"

#include <gtest/gtest.h>

TEST(GameUserSettings, DesktopResolutionChangeIsAnnouncedOnlyWhenTheResolutionChanges)
{
	// The setters below are static, yet their effect is read through this default object.
	const UGameUserSettings* Settings = GetDefault<UGameUserSettings>();
	int32 Announced = 0;
	FIntPoint SeenByListener;
	// The lambda holds references to locals of this test, so it has to be removed before they go
	// out of scope.
	const FDelegateHandle Listener = UGameUserSettings::OnDesktopResolutionChanged().AddLambda([&] {
		++Announced;
		SeenByListener = Settings->GetDesktopResolution();
	});

	const FIntPoint Fallback = Settings->GetDesktopResolution();
	// Built from the fallback, so it differs from it on whatever host the test runs.
	const FIntPoint Reported(Fallback.X + 100, Fallback.Y + 100);
	UGameUserSettings::SetHostDesktopResolution(Reported);
	EXPECT_EQ(Announced, 1);
	EXPECT_EQ(SeenByListener, Reported) << "the listener sees the new resolution";

	UGameUserSettings::SetHostDesktopResolution(Reported);
	EXPECT_EQ(Announced, 1) << "the same resolution again is no change";

	// Falling back to the old resolution is a change as well and is announced. The second call has
	// nothing left to clear and stays silent.
	UGameUserSettings::ClearHostDesktopResolution();
	EXPECT_EQ(Announced, 2);
	EXPECT_EQ(SeenByListener, Fallback);
	UGameUserSettings::ClearHostDesktopResolution();
	EXPECT_EQ(Announced, 2);

	UGameUserSettings::OnDesktopResolutionChanged().Remove(Listener);
}
