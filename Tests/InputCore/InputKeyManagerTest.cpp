// FInputKeyManager: the SDL key and character codes of keys, and keys from codes.
#include "InputKeyManager.h"

#include "Containers/Array.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
	// Negative and held in 64 bits, so it cannot equal any uint32 code.
	constexpr int64 NoCode = -1;

	std::string ToUtf8(const FString& Value)
	{
		// The converted buffer lasts only until the end of this expression, so the text is copied
		// into the returned string.
		return std::string(TCHAR_TO_UTF8(*Value));
	}

	struct FCodesCase
	{
		// A pointer, because the static table may be built before the key constants are. Only the
		// address is taken then, and the key is read once the tests run.
		const FKey* Key;
		int64 KeyCode;
		int64 CharCode;
	};

	// GoogleTest finds this by argument-dependent lookup and prints the key's name instead of the
	// raw bytes of the case.
	void PrintTo(const FCodesCase& Case, std::ostream* Out)
	{
		*Out << ToUtf8(Case.Key->ToString());
	}

	class KeyCodesTest : public ::testing::TestWithParam<FCodesCase>
	{
	};

	// Letters differ between the two columns: A has SDL's lower case key code 97 but the character
	// code 65. Tab, Enter and the keypad have a key code without a character, and mouse, gamepad
	// and touch keys have neither.
	const FCodesCase CodesCases[] = {
		{ &EKeys::Tab, SDLK_TAB, NoCode },
		{ &EKeys::Enter, SDLK_RETURN, NoCode },
		{ &EKeys::Escape, SDLK_ESCAPE, NoCode },
		{ &EKeys::BackSpace, SDLK_BACKSPACE, NoCode },
		{ &EKeys::Delete, SDLK_DELETE, NoCode },
		{ &EKeys::SpaceBar, SDLK_SPACE, ' ' },
		{ &EKeys::Left, SDLK_LEFT, NoCode },
		{ &EKeys::Right, SDLK_RIGHT, NoCode },
		{ &EKeys::Up, SDLK_UP, NoCode },
		{ &EKeys::Down, SDLK_DOWN, NoCode },
		{ &EKeys::Home, SDLK_HOME, NoCode },
		{ &EKeys::End, SDLK_END, NoCode },
		{ &EKeys::Insert, SDLK_INSERT, NoCode },
		{ &EKeys::PageUp, SDLK_PAGEUP, NoCode },
		{ &EKeys::PageDown, SDLK_PAGEDOWN, NoCode },
		{ &EKeys::F1, SDLK_F1, NoCode },
		{ &EKeys::F12, SDLK_F12, NoCode },
		{ &EKeys::CapsLock, SDLK_CAPSLOCK, NoCode },
		{ &EKeys::A, SDLK_a, 'A' },
		{ &EKeys::C, SDLK_c, 'C' },
		{ &EKeys::Z, SDLK_z, 'Z' },
		{ &EKeys::Zero, SDLK_0, '0' },
		{ &EKeys::Nine, SDLK_9, '9' },
		{ &EKeys::Semicolon, SDLK_SEMICOLON, ';' },
		{ &EKeys::Tilde, SDLK_BACKQUOTE, '`' },
		{ &EKeys::Backslash, SDLK_BACKSLASH, '\\' },
		{ &EKeys::Apostrophe, SDLK_QUOTE, '\'' },
		{ &EKeys::NumPadFive, SDLK_KP_5, NoCode },
		{ &EKeys::Decimal, SDLK_KP_PERIOD, NoCode },
		{ &EKeys::LeftShift, SDLK_LSHIFT, NoCode },
		{ &EKeys::RightControl, SDLK_RCTRL, NoCode },
		{ &EKeys::LeftAlt, SDLK_LALT, NoCode },
		{ &EKeys::RightCommand, SDLK_RGUI, NoCode },
		{ &EKeys::LeftMouseButton, NoCode, NoCode },
		{ &EKeys::MouseX, NoCode, NoCode },
		{ &EKeys::Gamepad_FaceButton_Bottom, NoCode, NoCode },
		{ &EKeys::Gamepad_LeftX, NoCode, NoCode },
		{ &EKeys::Touch1, NoCode, NoCode },
		{ &EKeys::AnyKey, NoCode, NoCode },
		{ &EKeys::Invalid, NoCode, NoCode },
	};

	// Turns the optional code into a plain number, so that one comparison covers both a wrong code
	// and a code that should be absent.
	int64 CodeOrNone(const uint32* Code)
	{
		return Code ? static_cast<int64>(*Code) : NoCode;
	}
}

TEST_P(KeyCodesTest, KeyHasTheCodesSdlGivesIt)
{
	const FCodesCase& Case = GetParam();
	// Both pointers start out non-null on purpose. GetCodesFromKey must overwrite them with null
	// for a key without codes, and a pointer left untouched would not read as NoCode.
	const uint32* KeyCode = reinterpret_cast<const uint32*>(this);
	const uint32* CharCode = reinterpret_cast<const uint32*>(this);
	FInputKeyManager::Get().GetCodesFromKey(*Case.Key, KeyCode, CharCode);
	EXPECT_EQ(CodeOrNone(KeyCode), Case.KeyCode);
	EXPECT_EQ(CodeOrNone(CharCode), Case.CharCode);
}

// The key name becomes part of the test name, which GoogleTest requires to be unique, so a key may
// stand in the table only once.
INSTANTIATE_TEST_SUITE_P(SdlCodes, KeyCodesTest, ::testing::ValuesIn(CodesCases),
	[](const ::testing::TestParamInfo<FCodesCase>& Info) { return ToUtf8(Info.param.Key->ToString()); });

TEST(InputKeyManagerTest, CodesAreSdlsNumbers)
{
	// The numbers themselves, so a change of the table source cannot shift them unnoticed.
	const struct
	{
		const FKey* Key;
		// From 0x40000000 up, the code is SDL's scancode with bit 30 set: F1 has scancode 0x3A,
		// which gives 0x4000003A.
		uint32 KeyCode;
	} Cases[] = {
		{ &EKeys::Tab, 9 }, { &EKeys::Enter, 13 }, { &EKeys::Escape, 27 }, { &EKeys::BackSpace, 8 },
		{ &EKeys::Delete, 127 }, { &EKeys::A, 97 }, { &EKeys::F1, 0x4000003A }, { &EKeys::Right, 0x4000004F },
		{ &EKeys::Left, 0x40000050 }, { &EKeys::Down, 0x40000051 }, { &EKeys::Up, 0x40000052 },
		{ &EKeys::Insert, 0x40000049 }, { &EKeys::Home, 0x4000004A }, { &EKeys::PageUp, 0x4000004B },
		{ &EKeys::End, 0x4000004D }, { &EKeys::PageDown, 0x4000004E }, { &EKeys::LeftControl, 0x400000E0 },
	};
	for (const auto& Case : Cases)
	{
		const uint32* KeyCode = nullptr;
		const uint32* CharCode = nullptr;
		FInputKeyManager::Get().GetCodesFromKey(*Case.Key, KeyCode, CharCode);
		// Stops here on null, since the next line dereferences the pointer.
		ASSERT_NE(KeyCode, nullptr) << ToUtf8(Case.Key->ToString());
		EXPECT_EQ(*KeyCode, Case.KeyCode) << ToUtf8(Case.Key->ToString());
	}
}

TEST(InputKeyManagerTest, EveryKeyWithCodesComesBackFromThem)
{
	TArray<FKey> Keys;
	EKeys::GetAllKeys(Keys);
	// Remembers which key claimed each code, so that a clash can name both keys.
	std::map<uint32, std::string> OwnerOfKeyCode;
	int32 KeysWithCodes = 0;
	for (const FKey& Key : Keys)
	{
		const uint32* KeyCode = nullptr;
		const uint32* CharCode = nullptr;
		FInputKeyManager::Get().GetCodesFromKey(Key, KeyCode, CharCode);
		if (!KeyCode)
		{
			// A character is allowed only together with a key code, so a key without the latter
			// must have neither.
			EXPECT_EQ(CharCode, nullptr) << ToUtf8(Key.ToString()) << " types a character but has no key code";
			continue;
		}
		++KeysWithCodes;
		const std::string Name = ToUtf8(Key.ToString());
		// On a duplicate, emplace keeps the old entry and returns it, so Existing names the key
		// that had the code first.
		const auto [Existing, bInserted] = OwnerOfKeyCode.emplace(*KeyCode, Name);
		EXPECT_TRUE(bInserted) << Name << " shares its key code with " << Existing->second;
		// Zero stands for no character, as in the lookups by key code alone.
		EXPECT_EQ(FInputKeyManager::Get().GetKeyFromCodes(*KeyCode, CharCode ? *CharCode : 0), Key) << Name;
		// A key either types a character, which is then its key code, or has an SDL keycode from
		// the scancode range.
		if (CharCode)
		{
			// Letters are stored in upper case but have lower case key codes: 'A' is 65, and 65 -
			// 65 + 97 gives 97. Digits and punctuation use the same number for both.
			EXPECT_EQ(*KeyCode, (*CharCode >= 'A' && *CharCode <= 'Z') ? *CharCode - 'A' + 'a' : *CharCode) << Name;
		}
		else if (*KeyCode >= 128)
		{
			// Keys such as Tab (9) and Delete (127) type no character here yet have codes below
			// 128, so the scancode bit is demanded only from 128 up.
			EXPECT_NE(*KeyCode & SDLK_SCANCODE_MASK, 0u) << Name;
		}
	}
	// Without this, an empty key list or a manager that knows no codes would pass the loop
	// unnoticed.
	EXPECT_GT(KeysWithCodes, 100);
}

TEST(InputKeyManagerTest, KeyFromCodesPrefersTheKeyCodeThenTheCharacter)
{
	const FInputKeyManager& Manager = FInputKeyManager::Get();
	// The keypad types '1', but its key code names the keypad key.
	EXPECT_EQ(Manager.GetKeyFromCodes(SDLK_KP_1, '1'), EKeys::NumPadOne);
	// An unknown key code leaves the character to decide, in either case of a letter.
	EXPECT_EQ(Manager.GetKeyFromCodes(0, 'A'), EKeys::A);
	EXPECT_EQ(Manager.GetKeyFromCodes(0, 'q'), EKeys::Q);
	// A key code that is nonzero but unknown must fall back to the character just as 0 does.
	EXPECT_EQ(Manager.GetKeyFromCodes(0x40001234, '/'), EKeys::Slash);
	EXPECT_EQ(Manager.GetKeyFromCodes(0, 0), EKeys::Invalid);
	// When neither code is known the result is the invalid key, not a guess from one of them.
	EXPECT_EQ(Manager.GetKeyFromCodes(0x40001234, 0x263A), EKeys::Invalid);
}

// The mapping is deliberately uneven: two key codes lead to Enter, but Enter gives back only
// SDLK_RETURN. A reverse table filled from both codes could return the keypad's code instead.
TEST(InputKeyManagerTest, KeypadEnterIsEnterButEnterKeepsItsOwnCode)
{
	const FInputKeyManager& Manager = FInputKeyManager::Get();
	EXPECT_EQ(Manager.GetKeyFromCodes(SDLK_KP_ENTER, 0), EKeys::Enter);
	const uint32* KeyCode = nullptr;
	const uint32* CharCode = nullptr;
	Manager.GetCodesFromKey(EKeys::Enter, KeyCode, CharCode);
	ASSERT_NE(KeyCode, nullptr);
	EXPECT_EQ(*KeyCode, static_cast<uint32>(SDLK_RETURN));
}

TEST(InputKeyManagerTest, KeysAreFoundByNameIgnoringCase)
{
	const uint32* KeyCode = nullptr;
	const uint32* CharCode = nullptr;
	// The key is built from text in another case than the constant PageUp, so the code lookup has
	// to compare names without regard to case.
	FInputKeyManager::Get().GetCodesFromKey(FKey(TEXT("pageup")), KeyCode, CharCode);
	ASSERT_NE(KeyCode, nullptr);
	EXPECT_EQ(*KeyCode, static_cast<uint32>(SDLK_PAGEUP));
}
