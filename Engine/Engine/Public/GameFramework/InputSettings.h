// UInputSettings: the project's input settings, read from the input ini.
#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

class ENGINE_API UInputSettings : public UObject
{
	DECLARE_CLASS_BODY(UInputSettings, UObject)

public:
	UInputSettings();

	// The class default object, which holds the settings.
	static UInputSettings* GetInputSettings();
	// The class of the player inputs that player controllers make.
	static UClass* GetDefaultInputClass();

	// The keys that open and close the console.
	TArray<FKey> ConsoleKeys;
};
