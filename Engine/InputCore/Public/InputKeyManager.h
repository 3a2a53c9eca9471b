// The platform's codes for keys: each key's key code (the platform's keyboard symbol) and
// character code (the character it types), and the way back from codes to a key.
//
// The codes are SDL2's, as the host's SDL input delivers them: keys that type a character use that
// character as key code (letters lowercase, 'a' = 97; Tab 9, Enter 13, Escape 27, BackSpace 8,
// Delete 127); every other keyboard key has an SDL keycode at or above 2^30 (F1 = 0x4000003A,
// Right = 0x4000004F ...). Character codes are what the key types unshifted, letters uppercase
// ('A' = 65); only printable keys have one. Mouse, gamepad, touch and motion keys have no codes.
#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"

#include <unordered_map>

class INPUTCORE_API FInputKeyManager
{
public:
	// The one key manager; it builds its mappings on first use.
	static FInputKeyManager& Get();

	// Points KeyCode and CharCode at the key's codes, each null when the key has no such code.
	// The codes live as long as the key manager.
	void GetCodesFromKey(const FKey& Key, const uint32*& KeyCode, const uint32*& CharCode) const;

	// The key of a key code, else of a character code, else EKeys::Invalid. Several codes may give
	// one key (the keypad's Enter gives Enter; a lowercase letter's character gives its key).
	FKey GetKeyFromCodes(const uint32 KeyCode, const uint32 CharCode) const;

	// Rebuilds the mappings from the platform's key table.
	void InitKeyMappings();

private:
	FInputKeyManager();

	struct FKeyCodes
	{
		uint32 KeyCode = 0;
		uint32 CharCode = 0;
		bool bHasKeyCode = false;
		bool bHasCharCode = false;
	};

	struct FKeyHasher
	{
		size_t operator()(const FKey& Key) const { return GetTypeHash(Key); }
	};

	std::unordered_map<FKey, FKeyCodes, FKeyHasher> CodesByKey;
	std::unordered_map<uint32, FKey> KeyByKeyCode;
	std::unordered_map<uint32, FKey> KeyByCharCode;
};
