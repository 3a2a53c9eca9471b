// UGameUserSettings: the game's display settings, as the user's machine gives them.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

class ENGINE_API UGameUserSettings : public UObject
{
	DECLARE_CLASS_BODY(UGameUserSettings, UObject)

public:
	UGameUserSettings();

	// The resolution of the user's desktop: the primary display's size as the platform reports it
	// (FDisplayMetrics), whatever size the game's windows have. A change of it is told by the
	// platform application's OnDisplayMetricsChanged.
	FIntPoint GetDesktopResolution() const;
};
