// C-string helpers over null-terminated character arrays: lengths, comparisons, searches and
// number parsing. FCString works on TCHAR strings, FCStringAnsi on 8-bit ones.
//
// Case-insensitive operations fold case with TChar (ASCII, plus Latin-1 for TCHAR), so they agree
// with FString::Equals(..., IgnoreCase) and with FName comparison.
#pragma once

#include "CoreTypes.h"
#include "Misc/Char.h"

#include <cstdlib>
#include <string>

template<typename T>
struct TCString
{
	using CharType = T;

	static int32 Strlen(const CharType* String)
	{
		if (!String)
		{
			return 0;
		}
		const CharType* End = String;
		while (*End)
		{
			++End;
		}
		return static_cast<int32>(End - String);
	}

	static int32 Strcmp(const CharType* A, const CharType* B)
	{
		for (;; ++A, ++B)
		{
			const int32 Diff = ToInt(*A) - ToInt(*B);
			if (Diff != 0 || *A == 0)
			{
				return Diff;
			}
		}
	}

	static int32 Strncmp(const CharType* A, const CharType* B, SIZE_T Count)
	{
		for (; Count > 0; --Count, ++A, ++B)
		{
			const int32 Diff = ToInt(*A) - ToInt(*B);
			if (Diff != 0 || *A == 0)
			{
				return Diff;
			}
		}
		return 0;
	}

	static int32 Stricmp(const CharType* A, const CharType* B)
	{
		for (;; ++A, ++B)
		{
			const int32 Diff = ToInt(TChar<CharType>::ToUpper(*A)) - ToInt(TChar<CharType>::ToUpper(*B));
			if (Diff != 0 || *A == 0)
			{
				return Diff;
			}
		}
	}

	static int32 Strnicmp(const CharType* A, const CharType* B, SIZE_T Count)
	{
		for (; Count > 0; --Count, ++A, ++B)
		{
			const int32 Diff = ToInt(TChar<CharType>::ToUpper(*A)) - ToInt(TChar<CharType>::ToUpper(*B));
			if (Diff != 0 || *A == 0)
			{
				return Diff;
			}
		}
		return 0;
	}

	// First occurrence of Find in String, or null. An empty Find matches at the start.
	static const CharType* Strstr(const CharType* String, const CharType* Find)
	{
		return Search(String, Find, &Strncmp);
	}

	static const CharType* Stristr(const CharType* String, const CharType* Find)
	{
		return Search(String, Find, &Strnicmp);
	}

	static const CharType* Strchr(const CharType* String, CharType Char)
	{
		for (; *String; ++String)
		{
			if (*String == Char)
			{
				return String;
			}
		}
		return Char == 0 ? String : nullptr;
	}

	static const CharType* Strrchr(const CharType* String, CharType Char)
	{
		const CharType* Last = nullptr;
		for (; *String; ++String)
		{
			if (*String == Char)
			{
				Last = String;
			}
		}
		return Char == 0 ? String : Last;
	}

	// Copies at most MaxLen - 1 characters and always terminates Dest (when MaxLen > 0).
	static CharType* Strncpy(CharType* Dest, const CharType* Src, int32 MaxLen)
	{
		if (MaxLen <= 0)
		{
			return Dest;
		}
		int32 Index = 0;
		for (; Index < MaxLen - 1 && Src[Index]; ++Index)
		{
			Dest[Index] = Src[Index];
		}
		Dest[Index] = 0;
		return Dest;
	}

	// Number parsing follows the C library: leading whitespace, an optional sign, then as many
	// digits as form a number; anything else ends it ("12abc" is 12, "abc" is 0).
	static int32 Atoi(const CharType* String) { return static_cast<int32>(Strtoi64(String, nullptr, 10)); }
	static int64 Atoi64(const CharType* String) { return Strtoi64(String, nullptr, 10); }
	static float Atof(const CharType* String) { return static_cast<float>(Atod(String)); }

	static double Atod(const CharType* String)
	{
		const std::string Narrow = NarrowNumber(String);
		return std::strtod(Narrow.c_str(), nullptr);
	}

	// Base 0 detects "0x" (hex) and a leading "0" (octal) as strtol does. End, when given, points
	// at the first character that was not part of the number.
	static int32 Strtoi(const CharType* String, CharType** End, int32 Base)
	{
		return static_cast<int32>(Strtoi64(String, End, Base));
	}

	static int64 Strtoi64(const CharType* String, CharType** End, int32 Base)
	{
		const std::string Narrow = NarrowNumber(String);
		char* NarrowEnd = nullptr;
		const long long Value = std::strtoll(Narrow.c_str(), &NarrowEnd, Base);
		if (End)
		{
			*End = const_cast<CharType*>(String) + (NarrowEnd - Narrow.c_str());
		}
		return static_cast<int64>(Value);
	}

	static uint64 Strtoui64(const CharType* String, CharType** End, int32 Base)
	{
		const std::string Narrow = NarrowNumber(String);
		char* NarrowEnd = nullptr;
		const unsigned long long Value = std::strtoull(Narrow.c_str(), &NarrowEnd, Base);
		if (End)
		{
			*End = const_cast<CharType*>(String) + (NarrowEnd - Narrow.c_str());
		}
		return static_cast<uint64>(Value);
	}

	// "True", "Yes" and "On" are true, "False", "No" and "Off" false (any case); other strings
	// are true when they parse to a non-zero integer.
	static bool ToBool(const CharType* String)
	{
		static constexpr const char* TrueWords[] = {"true", "yes", "on"};
		static constexpr const char* FalseWords[] = {"false", "no", "off"};
		for (const char* Word : TrueWords)
		{
			if (EqualsAsciiIgnoreCase(String, Word))
			{
				return true;
			}
		}
		for (const char* Word : FalseWords)
		{
			if (EqualsAsciiIgnoreCase(String, Word))
			{
				return false;
			}
		}
		return Atoi(String) != 0;
	}

	// An optional sign, then digits with at most one decimal point; at least one digit.
	static bool IsNumeric(const CharType* String)
	{
		if (*String == '-' || *String == '+')
		{
			++String;
		}
		bool bHasDot = false;
		bool bHasDigit = false;
		for (; *String; ++String)
		{
			if (*String == '.')
			{
				if (bHasDot)
				{
					return false;
				}
				bHasDot = true;
			}
			else if (TChar<CharType>::IsDigit(*String))
			{
				bHasDigit = true;
			}
			else
			{
				return false;
			}
		}
		return bHasDigit;
	}

private:
	static int32 ToInt(CharType Char)
	{
		if constexpr (sizeof(CharType) == 1)
		{
			return static_cast<uint8>(Char);
		}
		else
		{
			return static_cast<int32>(Char);
		}
	}

	static const CharType* Search(const CharType* String, const CharType* Find, int32 (*Compare)(const CharType*, const CharType*, SIZE_T))
	{
		const int32 FindLen = Strlen(Find);
		for (;; ++String)
		{
			if (Compare(String, Find, FindLen) == 0)
			{
				return String;
			}
			if (*String == 0)
			{
				return nullptr;
			}
		}
	}

	// The C library parses 8-bit strings: copy the ASCII prefix, which holds every character a
	// number can use, so offsets into the copy are offsets into the original.
	static std::string NarrowNumber(const CharType* String)
	{
		std::string Narrow;
		for (; String && *String && ToInt(*String) < 0x80; ++String)
		{
			Narrow.push_back(static_cast<char>(*String));
		}
		return Narrow;
	}

	static bool EqualsAsciiIgnoreCase(const CharType* String, const char* Word)
	{
		for (; *Word; ++String, ++Word)
		{
			if (TChar<CharType>::ToLower(*String) != static_cast<CharType>(*Word))
			{
				return false;
			}
		}
		return *String == 0;
	}
};

using FCString = TCString<TCHAR>;
using FCStringAnsi = TCString<ANSICHAR>;
