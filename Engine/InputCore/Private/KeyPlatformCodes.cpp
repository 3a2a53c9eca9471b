/*
 * Copies a key's key and character codes out of the input key manager.
 */
#include "KeyPlatformCodes.h"

#include "InputKeyManager.h"

FKeyPlatformCodes FKeyPlatformCodes::Of(const FKey& Key)
{
	// Both start null, so a code the lookup leaves unset becomes 0.
	const uint32* KeyCode = nullptr;
	const uint32* CharCode = nullptr;
	FInputKeyManager::Get().GetCodesFromKey(Key, KeyCode, CharCode);
	FKeyPlatformCodes Codes;
	Codes.KeyCode = KeyCode ? static_cast<int32>(*KeyCode) : 0;
	Codes.CharCode = CharCode ? *CharCode : 0;
	return Codes;
}
