// FKeyPlatformCodes: the codes the platform's keyboard gives with a key's press and release, as
// FSlateApplication's key entry points take them (OnKeyDown, OnKeyUp): the key code and the
// character code, each 0 where the key has none (see FInputKeyManager for the codes themselves).
// The host's scripted keys and the tests' hands press keys through it, so both give the keys the
// platform's keyboard would.
#pragma once

#include "CoreTypes.h"
#include "InputCoreTypes.h"

struct INPUTCORE_API FKeyPlatformCodes
{
	int32 KeyCode = 0;
	uint32 CharCode = 0;

	static FKeyPlatformCodes Of(const FKey& Key);
};
