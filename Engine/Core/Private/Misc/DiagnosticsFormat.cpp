/*
 * Expands printf patterns into UTF-16 text and converts UTF-16 to UTF-8. AppendVarArgs walks the
 * pattern once and takes the arguments from the va_list strictly in the order the specifications
 * ask for them. Numbers and pointers go through snprintf with a rebuilt narrow pattern, while
 * characters and strings are padded here, because snprintf does not take TCHAR text. Both
 * functions append, so what the output already holds stays in front.
 */
#include "DiagnosticsFormat.h"

#include <cstdio>
#include <cwchar>

namespace UE::Diagnostics
{
	namespace
	{
		void AppendNarrow(std::u16string& Out, const char* Text, int Len)
		{
			for (int Index = 0; Index < Len; ++Index)
			{
				// The cast through unsigned char keeps a byte of 0x80 or more from being
				// sign-extended into a 0xFFxx character.
				Out.push_back(static_cast<unsigned char>(Text[Index]));
			}
		}

		void AppendPadded(std::u16string& Out, const TCHAR* Text, size_t Len, int Width, bool bLeftAlign)
		{
			// Width 5 and Len 3 give a pad of 2. Comparing before subtracting keeps size_t from
			// wrapping when the text is longer than the width; a width of -1 means none was given.
			const size_t Pad = Width > 0 && size_t(Width) > Len ? size_t(Width) - Len : 0;
			if (!bLeftAlign)
			{
				Out.append(Pad, u' ');
			}
			Out.append(Text, Len);
			if (bLeftAlign)
			{
				Out.append(Pad, u' ');
			}
		}
	}

	void AppendVarArgs(std::u16string& Out, const TCHAR* Format, va_list Args)
	{
		if (!Format)
		{
			return;
		}
		for (const TCHAR* Cursor = Format; *Cursor; ++Cursor)
		{
			if (*Cursor != u'%')
			{
				Out.push_back(*Cursor);
				continue;
			}
			const TCHAR* SpecStart = Cursor++;
			if (*Cursor == u'%')
			{
				Out.push_back(u'%');
				continue;
			}

			// The specification is rebuilt as a narrow pattern for snprintf; '*' are resolved here.
			std::string Spec = "%";
			bool bLeftAlign = false;
			while (*Cursor == u'-' || *Cursor == u'+' || *Cursor == u' ' || *Cursor == u'#' || *Cursor == u'0')
			{
				bLeftAlign |= *Cursor == u'-';
				Spec.push_back(char(*Cursor++));
			}
			int Width = -1;
			if (*Cursor == u'*')
			{
				Width = va_arg(Args, int);
				// As in C, a negative '*' width means left alignment in its absolute value: -8
				// turns the pattern into "%-8".
				if (Width < 0)
				{
					bLeftAlign = true;
					Spec.push_back('-');
					Width = -Width;
				}
				++Cursor;
			}
			else if (*Cursor >= u'0' && *Cursor <= u'9')
			{
				Width = 0;
				while (*Cursor >= u'0' && *Cursor <= u'9')
				{
					Width = Width * 10 + (*Cursor++ - u'0');
				}
			}
			if (Width >= 0)
			{
				Spec += std::to_string(Width);
			}
			int Precision = -1;
			if (*Cursor == u'.')
			{
				++Cursor;
				Precision = 0;
				if (*Cursor == u'*')
				{
					Precision = va_arg(Args, int);
					++Cursor;
				}
				else
				{
					while (*Cursor >= u'0' && *Cursor <= u'9')
					{
						Precision = Precision * 10 + (*Cursor++ - u'0');
					}
				}
				// A lone '.' means precision 0, while a negative precision from '*' counts as none
				// given.
				if (Precision >= 0)
				{
					Spec += "." + std::to_string(Precision);
				}
			}
			// The length only decides how the argument is read. It is not copied into Spec, since
			// the values are converted to one common type before snprintf sees them.
			std::string Length;
			while (*Cursor == u'h' || *Cursor == u'l' || *Cursor == u'z' || *Cursor == u'j' || *Cursor == u't' || *Cursor == u'L')
			{
				Length.push_back(char(*Cursor++));
			}

			char Buffer[512];
			int Written = 0;
			const TCHAR Conversion = *Cursor;
			switch (Conversion)
			{
			case u'd': case u'i': case u'u': case u'x': case u'X': case u'o':
			{
				const bool bSigned = Conversion == u'd' || Conversion == u'i';
				// Integers of every length are widened to 64 bits, so "ll" fits them all.
				Spec += "ll";
				Spec.push_back(char(Conversion));
				long long Signed = 0;
				unsigned long long Unsigned = 0;
				if (Length == "ll" || Length == "j" || Length == "l" || Length == "L" || Length == "z" || Length == "t")
				{
					// Every 64-bit length reads the same slot on this platform.
					Unsigned = va_arg(Args, unsigned long long);
					Signed = static_cast<long long>(Unsigned);
				}
				else
				{
					// Types narrower than int arrive promoted to int and are cut back here: 300
					// under %hhu prints 44. Going through unsigned int makes -1 under %u print
					// 4294967295 and not a 64-bit value.
					const int Value = va_arg(Args, int);
					if (Length == "hh")
					{
						Signed = static_cast<signed char>(Value);
						Unsigned = static_cast<unsigned char>(Value);
					}
					else if (Length == "h")
					{
						Signed = static_cast<short>(Value);
						Unsigned = static_cast<unsigned short>(Value);
					}
					else
					{
						Signed = Value;
						Unsigned = static_cast<unsigned int>(Value);
					}
				}
				Written = bSigned ? std::snprintf(Buffer, sizeof(Buffer), Spec.c_str(), Signed)
					: std::snprintf(Buffer, sizeof(Buffer), Spec.c_str(), Unsigned);
				break;
			}
			case u'f': case u'F': case u'e': case u'E': case u'g': case u'G': case u'a': case u'A':
			{
				Spec.push_back(char(Conversion));
				// A float argument arrives as double. A long double must be read with its own type
				// to keep the va_list in step, then is narrowed because Spec carries no 'L'.
				const double Value = Length == "L" ? double(va_arg(Args, long double)) : va_arg(Args, double);
				Written = std::snprintf(Buffer, sizeof(Buffer), Spec.c_str(), Value);
				break;
			}
			case u'p':
				Spec.push_back('p');
				Written = std::snprintf(Buffer, sizeof(Buffer), Spec.c_str(), va_arg(Args, void*));
				break;
			case u'c':
			{
				const TCHAR Char = static_cast<TCHAR>(va_arg(Args, int));
				AppendPadded(Out, &Char, 1, Width, bLeftAlign);
				// Continues the pattern loop, skipping the Buffer output below the switch.
				continue;
			}
			case u's':
			{
				const TCHAR* Text = va_arg(Args, const TCHAR*);
				if (!Text)
				{
					Text = u"(null)";
				}
				// The whole text is measured before the precision cuts it, so it must end in a NUL
				// even under a pattern such as %.3s.
				size_t Len = std::char_traits<TCHAR>::length(Text);
				if (Precision >= 0 && size_t(Precision) < Len)
				{
					Len = size_t(Precision);
				}
				AppendPadded(Out, Text, Len, Width, bLeftAlign);
				continue;
			}
			default:
				// An unknown conversion is copied as written, so a bad pattern stays visible.
				Out.append(SpecStart, Conversion ? Cursor + 1 : Cursor);
				// The pattern ended inside a specification, as in "50%". Cursor stands on the
				// terminator, and another loop step would move past it.
				if (!Conversion)
				{
					return;
				}
				continue;
			}
			if (Written > 0)
			{
				// snprintf returns the length it wanted to write, which may exceed the buffer; at
				// most 511 characters were stored. A negative result appends nothing.
				AppendNarrow(Out, Buffer, Written < int(sizeof(Buffer)) ? Written : int(sizeof(Buffer)) - 1);
			}
		}
	}

	void AppendUtf8(std::string& Out, const TCHAR* Text, size_t Len)
	{
		for (size_t Index = 0; Index < Len; ++Index)
		{
			uint32 Code = Text[Index];
			if (Code >= 0xD800 && Code <= 0xDBFF && Index + 1 < Len && Text[Index + 1] >= 0xDC00 && Text[Index + 1] <= 0xDFFF)
			{
				// Joins a surrogate pair and steps over its low half: D83D DE00 gives 0x10000 +
				// 0xF400 + 0x200 = 0x1F600.
				Code = 0x10000 + ((Code - 0xD800) << 10) + (Text[++Index] - 0xDC00);
			}
			else if (Code >= 0xD800 && Code <= 0xDFFF)
			{
				Code = 0xFFFD;
			}
			if (Code < 0x80)
			{
				Out.push_back(char(Code));
			}
			else if (Code < 0x800)
			{
				Out.push_back(char(0xC0 | (Code >> 6)));
				Out.push_back(char(0x80 | (Code & 0x3F)));
			}
			else if (Code < 0x10000)
			{
				// Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
				Out.push_back(char(0xE0 | (Code >> 12)));
				Out.push_back(char(0x80 | ((Code >> 6) & 0x3F)));
				Out.push_back(char(0x80 | (Code & 0x3F)));
			}
			else
			{
				Out.push_back(char(0xF0 | (Code >> 18)));
				Out.push_back(char(0x80 | ((Code >> 12) & 0x3F)));
				Out.push_back(char(0x80 | ((Code >> 6) & 0x3F)));
				Out.push_back(char(0x80 | (Code & 0x3F)));
			}
		}
	}
}
