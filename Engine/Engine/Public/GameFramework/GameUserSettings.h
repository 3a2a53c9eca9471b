// UGameUserSettings: the game's display settings, as the user's machine gives them.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

class ENGINE_API UGameUserSettings : public UObject
{
	DECLARE_CLASS_BODY(UGameUserSettings, UObject)

public:
	UGameUserSettings();

	// The resolution of the desktop: what the host reported of its display, else the -ResX= and
	// -ResY= of the command line (headless runs), else 1280x720.
	FIntPoint GetDesktopResolution() const;

	// Called by the host once it knows the display it runs on.
	static void SetHostDesktopResolution(FIntPoint Resolution);
	static void ClearHostDesktopResolution();

	// Raised on the game thread after the desktop resolution changed, by the two calls above.
	static FSimpleMulticastDelegate& OnDesktopResolutionChanged();

};
