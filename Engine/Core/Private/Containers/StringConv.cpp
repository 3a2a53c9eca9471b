// UTF-16, UTF-8 and Latin-1 conversions behind the converter classes.
#include "Containers/StringConv.h"

namespace
{
	// A null source counts as empty whatever Length says, and a negative Length means the text is
	// measured up to its terminator. An explicit Length is taken as given, so the text may hold
	// null units and needs no terminator.
	int32 ResolveLength(const TCHAR* Source, int32 Length)
	{
		if (!Source)
		{
			return 0;
		}
		if (Length < 0)
		{
			return static_cast<int32>(std::char_traits<TCHAR>::length(Source));
		}
		return Length;
	}

	int32 ResolveLength(const ANSICHAR* Source, int32 Length)
	{
		if (!Source)
		{
			return 0;
		}
		if (Length < 0)
		{
			return static_cast<int32>(std::char_traits<ANSICHAR>::length(Source));
		}
		return Length;
	}

	bool IsHighSurrogate(char32_t Code) { return Code >= 0xD800 && Code <= 0xDBFF; }
	bool IsLowSurrogate(char32_t Code) { return Code >= 0xDC00 && Code <= 0xDFFF; }

	// The number of leading one bits in the first byte gives the sequence length, and each later
	// byte carries six bits under a 10 prefix. U+00E9 takes the two-byte branch: 0xE9 >> 6 is 3,
	// giving 0xC3, and 0xE9 & 0x3F is 0x29, giving 0xA9.
	void AppendUTF8(std::string& Out, char32_t Code)
	{
		if (Code < 0x80)
		{
			Out.push_back(static_cast<char>(Code));
		}
		else if (Code < 0x800)
		{
			Out.push_back(static_cast<char>(0xC0 | (Code >> 6)));
			Out.push_back(static_cast<char>(0x80 | (Code & 0x3F)));
		}
		else if (Code < 0x10000)
		{
			Out.push_back(static_cast<char>(0xE0 | (Code >> 12)));
			Out.push_back(static_cast<char>(0x80 | ((Code >> 6) & 0x3F)));
			Out.push_back(static_cast<char>(0x80 | (Code & 0x3F)));
		}
		else
		{
			Out.push_back(static_cast<char>(0xF0 | (Code >> 18)));
			Out.push_back(static_cast<char>(0x80 | ((Code >> 12) & 0x3F)));
			Out.push_back(static_cast<char>(0x80 | ((Code >> 6) & 0x3F)));
			Out.push_back(static_cast<char>(0x80 | (Code & 0x3F)));
		}
	}

	void AppendUTF16(std::u16string& Out, char32_t Code)
	{
		if (Code < 0x10000)
		{
			Out.push_back(static_cast<char16_t>(Code));
		}
		else
		{
			// Above the 16-bit range, 20 bits remain once 0x10000 is taken off, ten for each half.
			// U+1F600 leaves 0xF600, so the pair is 0xD83D, 0xDE00.
			Code -= 0x10000;
			Out.push_back(static_cast<char16_t>(0xD800 + (Code >> 10)));
			Out.push_back(static_cast<char16_t>(0xDC00 + (Code & 0x3FF)));
		}
	}

	// Decodes one UTF-8 sequence starting at Source[Index], advancing Index past what it used.
	// Invalid sequences consume their lead byte only, so decoding resynchronises on the next one.
	char32_t DecodeUTF8(const ANSICHAR* Source, int32 Length, int32& Index)
	{
		const uint8 Lead = static_cast<uint8>(Source[Index++]);
		if (Lead < 0x80)
		{
			return Lead;
		}

		int32 Extra = 0;
		char32_t Code = 0;
		// The smallest code point that needs this sequence length; a lower result is an overlong
		// form.
		char32_t Minimum = 0;
		if ((Lead & 0xE0) == 0xC0)
		{
			Extra = 1;
			Code = Lead & 0x1F;
			Minimum = 0x80;
		}
		else if ((Lead & 0xF0) == 0xE0)
		{
			Extra = 2;
			Code = Lead & 0x0F;
			Minimum = 0x800;
		}
		else if ((Lead & 0xF8) == 0xF0)
		{
			Extra = 3;
			Code = Lead & 0x07;
			Minimum = 0x10000;
		}
		else
		{
			return StringConv::BogusChar;
		}

		// Checked before the loop so that a sequence cut off by the end of the input is not read
		// past Length.
		if (Index + Extra > Length)
		{
			return StringConv::BogusChar;
		}
		for (int32 Offset = 0; Offset < Extra; ++Offset)
		{
			const uint8 Continuation = static_cast<uint8>(Source[Index + Offset]);
			if ((Continuation & 0xC0) != 0x80)
			{
				return StringConv::BogusChar;
			}
			// Each continuation byte shifts in six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
			Code = (Code << 6) | (Continuation & 0x3F);
		}
		// Index moves only once all continuation bytes have the right form. A sequence refused by
		// the range check below is thus used up whole and gives one placeholder: C0 80 decodes to
		// 0, under the minimum of 0x80.
		Index += Extra;

		// Overlong forms, encoded surrogates and values past the last code point are all invalid.
		if (Code < Minimum || Code > 0x10FFFF || IsHighSurrogate(Code) || IsLowSurrogate(Code))
		{
			return StringConv::BogusChar;
		}
		return Code;
	}
}

std::string StringConv::TCHARToUTF8(const TCHAR* Source, int32 Length)
{
	Length = ResolveLength(Source, Length);
	std::string Out;
	Out.reserve(Length);
	for (int32 Index = 0; Index < Length; ++Index)
	{
		char32_t Code = Source[Index];
		if (IsHighSurrogate(Code))
		{
			if (Index + 1 < Length && IsLowSurrogate(Source[Index + 1]))
			{
				// Reverses the split in AppendUTF16, then skips the low half so that it is not
				// taken for a lone surrogate on the next pass.
				Code = 0x10000 + ((Code - 0xD800) << 10) + (Source[Index + 1] - 0xDC00);
				++Index;
			}
			else
			{
				Code = BogusChar;
			}
		}
		else if (IsLowSurrogate(Code))
		{
			Code = BogusChar;
		}
		AppendUTF8(Out, Code);
	}
	return Out;
}

std::u16string StringConv::UTF8ToTCHAR(const ANSICHAR* Source, int32 Length)
{
	Length = ResolveLength(Source, Length);
	std::u16string Out;
	// Enough for valid input, as no UTF-8 sequence yields more UTF-16 units than it has bytes.
	Out.reserve(Length);
	for (int32 Index = 0; Index < Length;)
	{
		// DecodeUTF8 advances Index by at least one byte even on bad input, which is what ends
		// this loop.
		AppendUTF16(Out, DecodeUTF8(Source, Length, Index));
	}
	return Out;
}

std::string StringConv::TCHARToANSI(const TCHAR* Source, int32 Length)
{
	Length = ResolveLength(Source, Length);
	std::string Out;
	Out.reserve(Length);
	for (int32 Index = 0; Index < Length; ++Index)
	{
		const TCHAR Char = Source[Index];
		// Latin-1 is the first 256 code points, so these units map to the byte of the same value.
		if (Char <= 0xFF)
		{
			Out.push_back(static_cast<char>(Char));
		}
		else
		{
			// A surrogate pair is one character: one placeholder for both halves.
			if (IsHighSurrogate(Char) && Index + 1 < Length && IsLowSurrogate(Source[Index + 1]))
			{
				++Index;
			}
			Out.push_back(static_cast<char>(BogusChar));
		}
	}
	return Out;
}

std::u16string StringConv::ANSIToTCHAR(const ANSICHAR* Source, int32 Length)
{
	Length = ResolveLength(Source, Length);
	std::u16string Out;
	Out.reserve(Length);
	for (int32 Index = 0; Index < Length; ++Index)
	{
		// The step through uint8 prevents sign extension where char is signed: byte 0xE9 must
		// become 0x00E9, not 0xFFE9.
		Out.push_back(static_cast<TCHAR>(static_cast<uint8>(Source[Index])));
	}
	return Out;
}
