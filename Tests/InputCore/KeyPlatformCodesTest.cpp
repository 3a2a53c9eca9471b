// FKeyPlatformCodes: a key's codes as the platform's keyboard gives them to Slate, 0 where the key
// has none.
#include "KeyPlatformCodes.h"

#include <gtest/gtest.h>

#include <string>

TEST(KeyPlatformCodesTest, EachCodeIsTheKeysOrZero)
{
	const struct
	{
		const FKey* Key;
		int32 KeyCode;
		uint32 CharCode;
	} Cases[] = {
		{ &EKeys::A, 'a', 'A' },
		{ &EKeys::SpaceBar, ' ', ' ' },
		{ &EKeys::Enter, 13, 0 },
		{ &EKeys::F1, 0x4000003A, 0 },
		{ &EKeys::LeftMouseButton, 0, 0 },
		{ &EKeys::Gamepad_FaceButton_Bottom, 0, 0 },
		{ &EKeys::Invalid, 0, 0 },
	};
	for (const auto& Case : Cases)
	{
		const FKeyPlatformCodes Codes = FKeyPlatformCodes::Of(*Case.Key);
		const std::string Name = TCHAR_TO_UTF8(*Case.Key->ToString());
		EXPECT_EQ(Codes.KeyCode, Case.KeyCode) << Name;
		EXPECT_EQ(Codes.CharCode, Case.CharCode) << Name;
	}
}
