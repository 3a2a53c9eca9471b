// Character classification and case mapping for the engine's character types.
//
// Case mapping covers ASCII and, for TCHAR, the Latin-1 letters: that is what names, console
// commands and config keys use, and it keeps every case-insensitive comparison in Core (FString,
// FName, FCString) on one definition of "same letter". 8-bit strings are often UTF-8, so their
// case mapping stays within ASCII and never touches the bytes of a multi-byte sequence.
#pragma once

#include "CoreTypes.h"

template<typename CharType>
struct TChar
{
	static constexpr bool bWide = sizeof(CharType) > 1;

	static constexpr bool IsUpper(CharType Char)
	{
		const uint32 Code = ToCode(Char);
		return (Code >= 'A' && Code <= 'Z') || (bWide && Code >= 0xC0 && Code <= 0xDE && Code != 0xD7);
	}

	static constexpr bool IsLower(CharType Char)
	{
		const uint32 Code = ToCode(Char);
		return (Code >= 'a' && Code <= 'z') || (bWide && Code >= 0xDF && Code <= 0xFF && Code != 0xF7);
	}

	static constexpr bool IsAlpha(CharType Char) { return IsUpper(Char) || IsLower(Char); }
	static constexpr bool IsDigit(CharType Char) { return Char >= '0' && Char <= '9'; }
	static constexpr bool IsAlnum(CharType Char) { return IsAlpha(Char) || IsDigit(Char); }
	static constexpr bool IsHexDigit(CharType Char)
	{
		return IsDigit(Char) || (Char >= 'a' && Char <= 'f') || (Char >= 'A' && Char <= 'F');
	}
	static constexpr bool IsOctDigit(CharType Char) { return Char >= '0' && Char <= '7'; }
	static constexpr bool IsPunct(CharType Char)
	{
		const uint32 Code = ToCode(Char);
		return (Code >= 0x21 && Code <= 0x2F) || (Code >= 0x3A && Code <= 0x40) || (Code >= 0x5B && Code <= 0x60)
			|| (Code >= 0x7B && Code <= 0x7E);
	}
	static constexpr bool IsUnderscore(CharType Char) { return Char == '_'; }
	static constexpr bool IsLinebreak(CharType Char)
	{
		const uint32 Code = ToCode(Char);
		return (Code >= 0x0A && Code <= 0x0D) || Code == 0x85 || Code == 0x2028 || Code == 0x2029;
	}

	// Spaces, tabs and line breaks, including the no-break and typographic spaces a pasted
	// string may carry.
	static constexpr bool IsWhitespace(CharType Char)
	{
		const uint32 Code = ToCode(Char);
		return Code == ' ' || (Code >= 0x09 && Code <= 0x0D) || Code == 0x85 || Code == 0xA0 || Code == 0x1680
			|| (Code >= 0x2000 && Code <= 0x200A) || Code == 0x2028 || Code == 0x2029 || Code == 0x202F
			|| Code == 0x205F || Code == 0x3000;
	}

	static constexpr CharType ToUpper(CharType Char)
	{
		const uint32 Code = ToCode(Char);
		if ((Code >= 'a' && Code <= 'z') || (bWide && Code >= 0xE0 && Code <= 0xFE && Code != 0xF7))
		{
			return static_cast<CharType>(Code - 32);
		}
		return Char;
	}

	static constexpr CharType ToLower(CharType Char)
	{
		const uint32 Code = ToCode(Char);
		if ((Code >= 'A' && Code <= 'Z') || (bWide && Code >= 0xC0 && Code <= 0xDE && Code != 0xD7))
		{
			return static_cast<CharType>(Code + 32);
		}
		return Char;
	}

	// The value of a decimal digit; other characters give 0, as the engine's helper does.
	static constexpr int32 ConvertCharDigitToInt(CharType Char) { return IsDigit(Char) ? int32(Char - '0') : 0; }

private:
	// Plain char is signed here: read it as the Latin-1 code unit it stands for.
	static constexpr uint32 ToCode(CharType Char)
	{
		if constexpr (sizeof(CharType) == 1)
		{
			return static_cast<uint8>(Char);
		}
		else
		{
			return static_cast<uint32>(Char);
		}
	}
};

using FChar = TChar<TCHAR>;
using FCharAnsi = TChar<ANSICHAR>;
