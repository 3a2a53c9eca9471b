// The key manager and the platform key table it is built from (SDL2's keycodes).
#include "InputKeyManager.h"

#include <SDL2/SDL_keycode.h>

namespace
{
	// Zero can mark a missing code because SDL's own SDLK_UNKNOWN is 0 and no row of the tables
	// uses 0 as a real code; InitKeyMappings skips it, so a lookup with 0 finds nothing.
	constexpr uint32 NoCode = 0;

	// One key and its codes; NoCode where it has none.
	struct FPlatformKey
	{
		const FKey* Key;
		// SDL gives letters the code of their lowercase character, so the row of A holds 97 here
		// and 65 ('A') in CharCode.
		uint32 KeyCode;
		uint32 CharCode;
	};

	// Pointers to the EKeys constants, so the table is constant and read only when the mappings
	// are built (after static initialisation).
	const FPlatformKey PlatformKeys[] = {
		{ &EKeys::BackSpace, SDLK_BACKSPACE, NoCode },
		{ &EKeys::Tab, SDLK_TAB, NoCode },
		{ &EKeys::Enter, SDLK_RETURN, NoCode },
		{ &EKeys::Escape, SDLK_ESCAPE, NoCode },
		{ &EKeys::Delete, SDLK_DELETE, NoCode },
		{ &EKeys::SpaceBar, SDLK_SPACE, ' ' },

		{ &EKeys::Zero, SDLK_0, '0' },
		{ &EKeys::One, SDLK_1, '1' },
		{ &EKeys::Two, SDLK_2, '2' },
		{ &EKeys::Three, SDLK_3, '3' },
		{ &EKeys::Four, SDLK_4, '4' },
		{ &EKeys::Five, SDLK_5, '5' },
		{ &EKeys::Six, SDLK_6, '6' },
		{ &EKeys::Seven, SDLK_7, '7' },
		{ &EKeys::Eight, SDLK_8, '8' },
		{ &EKeys::Nine, SDLK_9, '9' },

		{ &EKeys::A, SDLK_a, 'A' },
		{ &EKeys::B, SDLK_b, 'B' },
		{ &EKeys::C, SDLK_c, 'C' },
		{ &EKeys::D, SDLK_d, 'D' },
		{ &EKeys::E, SDLK_e, 'E' },
		{ &EKeys::F, SDLK_f, 'F' },
		{ &EKeys::G, SDLK_g, 'G' },
		{ &EKeys::H, SDLK_h, 'H' },
		{ &EKeys::I, SDLK_i, 'I' },
		{ &EKeys::J, SDLK_j, 'J' },
		{ &EKeys::K, SDLK_k, 'K' },
		{ &EKeys::L, SDLK_l, 'L' },
		{ &EKeys::M, SDLK_m, 'M' },
		{ &EKeys::N, SDLK_n, 'N' },
		{ &EKeys::O, SDLK_o, 'O' },
		{ &EKeys::P, SDLK_p, 'P' },
		{ &EKeys::Q, SDLK_q, 'Q' },
		{ &EKeys::R, SDLK_r, 'R' },
		{ &EKeys::S, SDLK_s, 'S' },
		{ &EKeys::T, SDLK_t, 'T' },
		{ &EKeys::U, SDLK_u, 'U' },
		{ &EKeys::V, SDLK_v, 'V' },
		{ &EKeys::W, SDLK_w, 'W' },
		{ &EKeys::X, SDLK_x, 'X' },
		{ &EKeys::Y, SDLK_y, 'Y' },
		{ &EKeys::Z, SDLK_z, 'Z' },

		{ &EKeys::Semicolon, SDLK_SEMICOLON, ';' },
		{ &EKeys::Equals, SDLK_EQUALS, '=' },
		{ &EKeys::Comma, SDLK_COMMA, ',' },
		{ &EKeys::Hyphen, SDLK_MINUS, '-' },
		{ &EKeys::Underscore, SDLK_UNDERSCORE, '_' },
		{ &EKeys::Period, SDLK_PERIOD, '.' },
		{ &EKeys::Slash, SDLK_SLASH, '/' },
		{ &EKeys::Tilde, SDLK_BACKQUOTE, '`' },
		{ &EKeys::LeftBracket, SDLK_LEFTBRACKET, '[' },
		{ &EKeys::Backslash, SDLK_BACKSLASH, '\\' },
		{ &EKeys::RightBracket, SDLK_RIGHTBRACKET, ']' },
		{ &EKeys::Apostrophe, SDLK_QUOTE, '\'' },
		{ &EKeys::Quote, SDLK_QUOTEDBL, '"' },
		{ &EKeys::Asterix, SDLK_ASTERISK, '*' },
		{ &EKeys::Ampersand, SDLK_AMPERSAND, '&' },
		{ &EKeys::Caret, SDLK_CARET, '^' },
		{ &EKeys::Dollar, SDLK_DOLLAR, '$' },
		{ &EKeys::Exclamation, SDLK_EXCLAIM, '!' },
		{ &EKeys::Colon, SDLK_COLON, ':' },
		{ &EKeys::LeftParantheses, SDLK_LEFTPAREN, '(' },
		{ &EKeys::RightParantheses, SDLK_RIGHTPAREN, ')' },

		{ &EKeys::CapsLock, SDLK_CAPSLOCK, NoCode },
		{ &EKeys::F1, SDLK_F1, NoCode },
		{ &EKeys::F2, SDLK_F2, NoCode },
		{ &EKeys::F3, SDLK_F3, NoCode },
		{ &EKeys::F4, SDLK_F4, NoCode },
		{ &EKeys::F5, SDLK_F5, NoCode },
		{ &EKeys::F6, SDLK_F6, NoCode },
		{ &EKeys::F7, SDLK_F7, NoCode },
		{ &EKeys::F8, SDLK_F8, NoCode },
		{ &EKeys::F9, SDLK_F9, NoCode },
		{ &EKeys::F10, SDLK_F10, NoCode },
		{ &EKeys::F11, SDLK_F11, NoCode },
		{ &EKeys::F12, SDLK_F12, NoCode },
		{ &EKeys::ScrollLock, SDLK_SCROLLLOCK, NoCode },
		{ &EKeys::Pause, SDLK_PAUSE, NoCode },
		{ &EKeys::Insert, SDLK_INSERT, NoCode },
		{ &EKeys::Home, SDLK_HOME, NoCode },
		{ &EKeys::PageUp, SDLK_PAGEUP, NoCode },
		{ &EKeys::End, SDLK_END, NoCode },
		{ &EKeys::PageDown, SDLK_PAGEDOWN, NoCode },
		{ &EKeys::Right, SDLK_RIGHT, NoCode },
		{ &EKeys::Left, SDLK_LEFT, NoCode },
		{ &EKeys::Down, SDLK_DOWN, NoCode },
		{ &EKeys::Up, SDLK_UP, NoCode },

		// The keypad types digits too, but its keys are told apart by key code alone.
		{ &EKeys::NumLock, SDLK_NUMLOCKCLEAR, NoCode },
		{ &EKeys::Divide, SDLK_KP_DIVIDE, NoCode },
		{ &EKeys::Multiply, SDLK_KP_MULTIPLY, NoCode },
		{ &EKeys::Subtract, SDLK_KP_MINUS, NoCode },
		{ &EKeys::Add, SDLK_KP_PLUS, NoCode },
		{ &EKeys::NumPadOne, SDLK_KP_1, NoCode },
		{ &EKeys::NumPadTwo, SDLK_KP_2, NoCode },
		{ &EKeys::NumPadThree, SDLK_KP_3, NoCode },
		{ &EKeys::NumPadFour, SDLK_KP_4, NoCode },
		{ &EKeys::NumPadFive, SDLK_KP_5, NoCode },
		{ &EKeys::NumPadSix, SDLK_KP_6, NoCode },
		{ &EKeys::NumPadSeven, SDLK_KP_7, NoCode },
		{ &EKeys::NumPadEight, SDLK_KP_8, NoCode },
		{ &EKeys::NumPadNine, SDLK_KP_9, NoCode },
		{ &EKeys::NumPadZero, SDLK_KP_0, NoCode },
		{ &EKeys::Decimal, SDLK_KP_PERIOD, NoCode },

		{ &EKeys::LeftControl, SDLK_LCTRL, NoCode },
		{ &EKeys::LeftShift, SDLK_LSHIFT, NoCode },
		{ &EKeys::LeftAlt, SDLK_LALT, NoCode },
		{ &EKeys::LeftCommand, SDLK_LGUI, NoCode },
		{ &EKeys::RightControl, SDLK_RCTRL, NoCode },
		{ &EKeys::RightShift, SDLK_RSHIFT, NoCode },
		{ &EKeys::RightAlt, SDLK_RALT, NoCode },
		{ &EKeys::RightCommand, SDLK_RGUI, NoCode },
	};

	// Further SDL keycodes that arrive for keys of the table above; they only lead to the key,
	// the key's own code stays the one above.
	const FPlatformKey PlatformKeyAliases[] = {
		{ &EKeys::Enter, SDLK_KP_ENTER, NoCode },
		{ &EKeys::Enter, SDLK_RETURN2, NoCode },
	};
}

// Builds the manager on the first call. That call must come after the EKeys constants are
// constructed, because the constructor copies the keys out of them.
FInputKeyManager& FInputKeyManager::Get()
{
	static FInputKeyManager Instance;
	return Instance;
}

FInputKeyManager::FInputKeyManager()
{
	InitKeyMappings();
}

// Fills one map from key to codes and two maps from code to key. The maps are emptied first
// because emplace keeps an entry that already exists, so an old mapping would otherwise win over
// the table. Emptying CodesByKey also ends the life of the code pointers that GetCodesFromKey
// handed out.
void FInputKeyManager::InitKeyMappings()
{
	CodesByKey.clear();
	KeyByKeyCode.clear();
	KeyByCharCode.clear();

	for (const FPlatformKey& Entry : PlatformKeys)
	{
		FKeyCodes& Codes = CodesByKey[*Entry.Key];
		if (Entry.KeyCode != NoCode)
		{
			Codes.KeyCode = Entry.KeyCode;
			Codes.bHasKeyCode = true;
			// If two rows shared a key code, the earlier row would keep it, so the order of the
			// table decides.
			KeyByKeyCode.emplace(Entry.KeyCode, *Entry.Key);
		}
		if (Entry.CharCode != NoCode)
		{
			Codes.CharCode = Entry.CharCode;
			Codes.bHasCharCode = true;
			// Keypad rows have no character code and never get here, so the character '1' leads to
			// One and not to NumPadOne.
			KeyByCharCode.emplace(Entry.CharCode, *Entry.Key);
			// Without shift or caps lock a letter key types its lowercase form.
			if (Entry.CharCode >= 'A' && Entry.CharCode <= 'Z')
			{
				// For A this is 65 - 65 + 97 = 97, so both 'A' and 'a' find the key, while
				// CodesByKey still reports only the uppercase 65.
				KeyByCharCode.emplace(Entry.CharCode - 'A' + 'a', *Entry.Key);
			}
		}
	}
	// Aliases go only into the key code map: SDLK_KP_ENTER leads to Enter, but asking for the
	// codes of Enter still gives SDLK_RETURN. Running after the main table, an alias cannot take
	// over a code that a row there already claimed.
	for (const FPlatformKey& Alias : PlatformKeyAliases)
	{
		KeyByKeyCode.emplace(Alias.KeyCode, *Alias.Key);
	}
}

// Hands out pointers into the stored entry, not copies, so they hold only until the mappings are
// rebuilt. Null means that the key has no such code: Tab gives a key code and a null character
// code.
void FInputKeyManager::GetCodesFromKey(const FKey& Key, const uint32*& KeyCode, const uint32*& CharCode) const
{
	// Cleared up front so that a key outside the table, such as a gamepad button, leaves both null
	// instead of what the caller had there.
	KeyCode = nullptr;
	CharCode = nullptr;
	const auto Found = CodesByKey.find(Key);
	if (Found != CodesByKey.end())
	{
		KeyCode = Found->second.bHasKeyCode ? &Found->second.KeyCode : nullptr;
		CharCode = Found->second.bHasCharCode ? &Found->second.CharCode : nullptr;
	}
}

// The key code decides and the character is only a fallback. Keypad 1 typing '1' is therefore
// NumPadOne, and SDLK_MINUS arriving with '_' is Hyphen, not Underscore.
FKey FInputKeyManager::GetKeyFromCodes(const uint32 KeyCode, const uint32 CharCode) const
{
	if (const auto Found = KeyByKeyCode.find(KeyCode); Found != KeyByKeyCode.end())
	{
		return Found->second;
	}
	// Reached only when the key code is unknown; an unmapped key code with the character 'a' still
	// gives A.
	if (const auto Found = KeyByCharCode.find(CharCode); Found != KeyByCharCode.end())
	{
		return Found->second;
	}
	// Neither code is known; callers can detect this with FKey::IsValid, which is false for the
	// empty key.
	return EKeys::Invalid;
}
