// FString operations, its Printf formatter and the lexical conversions.
#include "Containers/UnrealString.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace
{
	bool CharsEqual(TCHAR A, TCHAR B, ESearchCase::Type SearchCase)
	{
		return SearchCase == ESearchCase::CaseSensitive ? A == B : FChar::ToUpper(A) == FChar::ToUpper(B);
	}

	// Does no bounds check: the caller must make sure that both pointers have Count units left. A
	// Count of zero compares equal, which is why callers treat empty search text separately where
	// it matters.
	bool RangeEquals(const TCHAR* A, const TCHAR* B, int32 Count, ESearchCase::Type SearchCase)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			if (!CharsEqual(A[Index], B[Index], SearchCase))
			{
				return false;
			}
		}
		return true;
	}

	int32 Clamp(int32 Value, int32 Min, int32 Max) { return Value < Min ? Min : (Value > Max ? Max : Value); }

	// Widens each byte to the unit of the same value without decoding UTF-8. It is used for what
	// snprintf makes of numbers and pointers.
	void AppendNarrow(std::u16string& Out, const char* Text)
	{
		for (; *Text; ++Text)
		{
			Out.push_back(static_cast<TCHAR>(static_cast<uint8>(*Text)));
		}
	}

	// Pads Text to Width with spaces on the side the '-' flag leaves free.
	void AppendPadded(std::u16string& Out, const TCHAR* Text, int32 Count, int32 Width, bool bLeftJustify)
	{
		// Width is a minimum, so longer text is not cut. Three units in a width of 5 get two
		// spaces; six units get none. Padding is spaces even if the format has the '0' flag, which
		// only reaches snprintf.
		const int32 Padding = Width > Count ? Width - Count : 0;
		if (!bLeftJustify)
		{
			Out.append(Padding, u' ');
		}
		Out.append(Text, Count);
		if (bLeftJustify)
		{
			Out.append(Padding, u' ');
		}
	}

	// Formats one number with the C library from a narrow conversion spec such as "%-08.3f".
	template<typename ValueType>
	void AppendFormatted(std::u16string& Out, const char* Spec, ValueType Value)
	{
		char Buffer[128];
		// snprintf returns the length the full text needs, without the terminator, even when the
		// buffer was too small. The stack buffer serves short results; "%f" of 1e300 needs 308
		// characters and takes the second pass below.
		const int Needed = std::snprintf(Buffer, sizeof(Buffer), Spec, Value);
		if (Needed < 0)
		{
			return;
		}
		if (Needed < static_cast<int>(sizeof(Buffer)))
		{
			AppendNarrow(Out, Buffer);
			return;
		}
		// One more than Needed, because snprintf counts the terminator in the size it is given.
		std::string Large(static_cast<SIZE_T>(Needed) + 1, '\0');
		std::snprintf(Large.data(), Large.size(), Spec, Value);
		AppendNarrow(Out, Large.c_str());
	}

	// Selects the type that va_arg reads for a number. For %s, Short also switches the argument to
	// an 8-bit string.
	enum class ELengthModifier
	{
		None,
		Char,      // hh
		Short,     // h
		Long,      // l
		LongLong,  // ll, I64, j
		Size,      // z, t
		LongDouble // L
	};

	// The length modifier at Cursor, if any; Cursor moves past it.
	ELengthModifier ParseLengthModifier(const TCHAR*& Cursor)
	{
		const struct
		{
			const TCHAR* Text;
			ELengthModifier Length;
		} Modifiers[] = {
			// Longer spellings first: "hh" before "h", "ll" before "l".
			{ u"hh", ELengthModifier::Char }, { u"h", ELengthModifier::Short }, { u"ll", ELengthModifier::LongLong },
			{ u"l", ELengthModifier::Long }, { u"I64", ELengthModifier::LongLong }, { u"j", ELengthModifier::LongLong },
			{ u"z", ELengthModifier::Size }, { u"t", ELengthModifier::Size }, { u"L", ELengthModifier::LongDouble },
		};
		for (const auto& Modifier : Modifiers)
		{
			const int32 Count = FCString::Strlen(Modifier.Text);
			// The comparison stops at the first difference, so a format that ends here is not read
			// past its terminator.
			if (FCString::Strncmp(Cursor, Modifier.Text, Count) == 0)
			{
				Cursor += Count;
				return Modifier.Length;
			}
		}
		return ELengthModifier::None;
	}

	// One conversion of a format, up to its conversion character: the flags, width and precision as
	// a narrow spec for snprintf, and what the string and character conversions need themselves.
	struct FConversionSpec
	{
		// Gathers flags, width and precision, but not the length modifier. The Append functions
		// add one that fits the type they hand to snprintf, followed by the conversion character.
		std::string Spec = "%";
		bool bLeftJustify = false;
		// Not negative after a '*' argument either: the sign is turned into bLeftJustify.
		int32 Width = 0;
		// Negative means no precision was given, while 0 is a real limit that makes %s print
		// nothing.
		int32 Precision = -1;
		ELengthModifier Length = ELengthModifier::None;
	};

	// Reads flags, width, precision and length modifier from Cursor on; a '*' takes its value from
	// Args. Cursor is left on the conversion character.
	FConversionSpec ParseConversionSpec(const TCHAR*& Cursor, va_list& Args)
	{
		FConversionSpec Result;
		while (*Cursor == u'-' || *Cursor == u'+' || *Cursor == u' ' || *Cursor == u'#' || *Cursor == u'0')
		{
			// Or-ed in so that a flag after the '-' does not clear it, as in "%-05d".
			Result.bLeftJustify |= *Cursor == u'-';
			Result.Spec.push_back(static_cast<char>(*Cursor++));
		}

		if (*Cursor == u'*')
		{
			Result.Width = va_arg(Args, int);
			// As in C, a negative '*' width means left-justify within its absolute value: -8 adds
			// "-8" to the spec. The '-' may follow other flags, since their order is free.
			if (Result.Width < 0)
			{
				Result.bLeftJustify = true;
				Result.Spec.push_back('-');
				Result.Width = -Result.Width;
			}
			Result.Spec += std::to_string(Result.Width);
			++Cursor;
		}
		else
		{
			while (FChar::IsDigit(*Cursor))
			{
				Result.Width = Result.Width * 10 + (*Cursor - u'0');
				Result.Spec.push_back(static_cast<char>(*Cursor++));
			}
		}

		if (*Cursor == u'.')
		{
			++Cursor;
			// A '.' with no digits after it means precision 0, as in C.
			Result.Precision = 0;
			if (*Cursor == u'*')
			{
				Result.Precision = va_arg(Args, int);
				++Cursor;
			}
			else
			{
				while (FChar::IsDigit(*Cursor))
				{
					Result.Precision = Result.Precision * 10 + (*Cursor - u'0');
					++Cursor;
				}
			}
			// A negative precision from '*' means none, as in C.
			if (Result.Precision >= 0)
			{
				Result.Spec += "." + std::to_string(Result.Precision);
			}
		}

		// Must come after width and precision, where the format grammar puts it. Without a
		// modifier Cursor stays put, already on the conversion character.
		Result.Length = ParseLengthModifier(Cursor);
		return Result;
	}

	// Reads the argument at the size the format names, then widens it to long long and prints it
	// with "ll". This way snprintf sees one integer type, and "I64", which is not standard C,
	// never reaches it.
	void AppendSigned(std::u16string& Out, FConversionSpec& Spec, va_list& Args)
	{
		Spec.Spec += "lld";
		long long Value = 0;
		switch (Spec.Length)
		{
		// Types narrower than int are promoted when passed through '...', so they are read as int
		// and cut back here. 300 printed with %hhd gives 44.
		case ELengthModifier::Char: Value = static_cast<signed char>(va_arg(Args, int)); break;
		case ELengthModifier::Short: Value = static_cast<short>(va_arg(Args, int)); break;
		case ELengthModifier::Long: Value = va_arg(Args, long); break;
		case ELengthModifier::LongLong: Value = va_arg(Args, long long); break;
		case ELengthModifier::Size: Value = va_arg(Args, SSIZE_T); break;
		default: Value = va_arg(Args, int); break;
		}
		AppendFormatted(Out, Spec.Spec.c_str(), Value);
	}

	// The unsigned twin of AppendSigned, which keeps the conversion character because u, x, X and
	// o differ only in how the digits are written. The cut to the named size matters here too: -1
	// with %hhx prints ff, not the eight digits of a 32-bit int.
	void AppendUnsigned(std::u16string& Out, FConversionSpec& Spec, TCHAR Conversion, va_list& Args)
	{
		Spec.Spec += "ll";
		Spec.Spec.push_back(static_cast<char>(Conversion));
		unsigned long long Value = 0;
		switch (Spec.Length)
		{
		case ELengthModifier::Char: Value = static_cast<unsigned char>(va_arg(Args, unsigned int)); break;
		case ELengthModifier::Short: Value = static_cast<unsigned short>(va_arg(Args, unsigned int)); break;
		case ELengthModifier::Long: Value = va_arg(Args, unsigned long); break;
		case ELengthModifier::LongLong: Value = va_arg(Args, unsigned long long); break;
		case ELengthModifier::Size: Value = va_arg(Args, SIZE_T); break;
		default: Value = va_arg(Args, unsigned int); break;
		}
		AppendFormatted(Out, Spec.Spec.c_str(), Value);
	}

	void AppendFloatingPoint(std::u16string& Out, FConversionSpec& Spec, TCHAR Conversion, va_list& Args)
	{
		// A float is promoted to double when passed through '...', so only L changes the type
		// read. Other modifiers are dropped, which makes %lf the same as %f.
		if (Spec.Length == ELengthModifier::LongDouble)
		{
			Spec.Spec.push_back('L');
			Spec.Spec.push_back(static_cast<char>(Conversion));
			AppendFormatted(Out, Spec.Spec.c_str(), va_arg(Args, long double));
		}
		else
		{
			Spec.Spec.push_back(static_cast<char>(Conversion));
			AppendFormatted(Out, Spec.Spec.c_str(), va_arg(Args, double));
		}
	}

	// %s is a TCHAR string; %hs and %S are 8-bit (UTF-8) ones. A null string prints as "(null)".
	void AppendString(std::u16string& Out, const FConversionSpec& Spec, TCHAR Conversion, va_list& Args)
	{
		// Declared out here because Text may point into it until the final append.
		std::u16string Converted;
		const TCHAR* Text = nullptr;
		if (Conversion == u'S' || Spec.Length == ELengthModifier::Short)
		{
			const ANSICHAR* Narrow = va_arg(Args, const ANSICHAR*);
			Converted = Narrow ? StringConv::UTF8ToTCHAR(Narrow) : std::u16string(u"(null)");
			Text = Converted.c_str();
		}
		else
		{
			Text = va_arg(Args, const TCHAR*);
			if (!Text)
			{
				Text = u"(null)";
			}
		}
		// Measured up to the terminator even when a precision is given, so the argument must be
		// null-terminated. Precision then counts UTF-16 units, for 8-bit strings after their
		// conversion: "%.2s" of "abc" gives "ab".
		int32 Count = FCString::Strlen(Text);
		if (Spec.Precision >= 0 && Spec.Precision < Count)
		{
			Count = Spec.Precision;
		}
		AppendPadded(Out, Text, Count, Spec.Width, Spec.bLeftJustify);
	}
}

// The check is needed because std::u16string may not be assigned from a null pointer. Null gives
// an empty string here.
FString::FString(const TCHAR* Source)
{
	if (Source)
	{
		Data = Source;
	}
}

// 8-bit text is taken as UTF-8, not Latin-1. A null pointer gives an empty string, as the
// converter resolves it to length zero.
FString::FString(const ANSICHAR* Source)
	: Data(StringConv::UTF8ToTCHAR(Source))
{
}

FString::FString(const UTF8CHAR* Source)
	: Data(StringConv::UTF8ToTCHAR(reinterpret_cast<const ANSICHAR*>(Source)))
{
}

// Takes exactly Count units, so Source may be a slice without a terminator. ParseIntoPieces builds
// its pieces this way.
FString::FString(int32 Count, const TCHAR* Source)
{
	if (Source && Count > 0)
	{
		Data.assign(Source, Count);
	}
}

// A negative Count is raised to zero because the converter would take it as a request to measure
// up to the terminator.
FString::FString(int32 Count, const ANSICHAR* Source)
	: Data(StringConv::UTF8ToTCHAR(Source, Count > 0 ? Count : 0))
{
}

FString& FString::operator=(const TCHAR* Source)
{
	if (Source)
	{
		Data = Source;
	}
	else
	{
		Data.clear();
	}
	return *this;
}

void FString::Reset(int32 NewReservedSize)
{
	// Clearing keeps the storage for reuse; Empty is the one that gives it up.
	Data.clear();
	Reserve(NewReservedSize);
}

void FString::Empty(int32 Slack)
{
	std::u16string Fresh;
	if (Slack > 0)
	{
		Fresh.reserve(Slack);
	}
	// After the swap the old storage belongs to Fresh and is released when it goes out of scope.
	// Clearing or shrinking in place need not free it.
	Data.swap(Fresh);
}

FString& FString::Append(const TCHAR* Text, int32 Count)
{
	if (Text && Count > 0)
	{
		Data.append(Text, Count);
	}
	return *this;
}

FString& FString::Append(const TCHAR* Text)
{
	if (Text)
	{
		Data.append(Text);
	}
	return *this;
}

// Joins two path parts. "A" with "B", "A/" with "B" and "A" with "/B" all give "A/B", and an empty
// left side adds no slash, so "" with "B" stays "B".
FString& FString::operator/=(const TCHAR* Part)
{
	// Null is tested first, so *Part is read below only when there is text.
	const bool bPartEmpty = !Part || !*Part;
	const bool bEndsWithSlash = !Data.empty() && (Data.back() == u'/' || Data.back() == u'\\');
	// An empty part still adds the slash, turning "A" into "A/". A trailing backslash counts as a
	// separator and is kept as it is.
	if (!Data.empty() && !bEndsWithSlash && (bPartEmpty || *Part != u'/'))
	{
		Data.push_back(u'/');
	}
	return Append(Part);
}

void FString::InsertAt(int32 Index, TCHAR Char)
{
	// An index out of range is moved to the nearest end: a negative one inserts at the front, one
	// past Len() appends.
	Data.insert(Data.begin() + Clamp(Index, 0, Len()), Char);
}

void FString::InsertAt(int32 Index, const FString& Text)
{
	Data.insert(Clamp(Index, 0, Len()), Text.Data);
}

// Unlike InsertAt, an index out of range changes nothing instead of being clamped. A Count that
// runs past the end is cut to what is left.
void FString::RemoveAt(int32 Index, int32 Count)
{
	if (Index < 0 || Index >= Len() || Count <= 0)
	{
		return;
	}
	Data.erase(Index, std::min(Count, Len() - Index));
}

bool FString::RemoveFromStart(const FString& Prefix, ESearchCase::Type SearchCase)
{
	// StartsWith refuses an empty prefix, so this returns false for one, as RemoveFromEnd does for
	// an empty suffix.
	if (!StartsWith(Prefix, SearchCase))
	{
		return false;
	}
	Data.erase(0, Prefix.Len());
	return true;
}

bool FString::RemoveFromEnd(const FString& Suffix, ESearchCase::Type SearchCase)
{
	if (!EndsWith(Suffix, SearchCase))
	{
		return false;
	}
	Data.erase(Len() - Suffix.Len());
	return true;
}

bool FString::Equals(const FString& Other, ESearchCase::Type SearchCase) const
{
	// The lengths must be compared first: RangeEquals reads Len() units from both strings.
	return Len() == Other.Len() && RangeEquals(**this, *Other, Len(), SearchCase);
}

int32 FString::Compare(const FString& Other, ESearchCase::Type SearchCase) const
{
	return SearchCase == ESearchCase::CaseSensitive ? FCString::Strcmp(**this, *Other) : FCString::Stricmp(**this, *Other);
}

// Returns the index of the first unit of the match, or INDEX_NONE. An empty SubStr matches at
// once, at the start position going forward and at the limit going backward, so callers that don't
// want that must test for it, as Split does.
int32 FString::Find(const TCHAR* SubStr, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir, int32 StartPosition) const
{
	if (!SubStr)
	{
		return INDEX_NONE;
	}
	const int32 SubLen = FCString::Strlen(SubStr);
	if (SearchDir == ESearchDir::FromStart)
	{
		const int32 First = StartPosition < 0 ? 0 : StartPosition;
		for (int32 Index = First; Index + SubLen <= Len(); ++Index)
		{
			if (RangeEquals(**this + Index, SubStr, SubLen, SearchCase))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	// Going backward, StartPosition is the end that a match may not pass, not the place where it
	// may begin. In "abcabc", "abc" is found at 3 without a start position, but at 0 with
	// StartPosition 5. Negative or too large values search the whole string.
	const int32 Limit = (StartPosition < 0 || StartPosition > Len()) ? Len() : StartPosition;
	for (int32 Index = Limit - SubLen; Index >= 0; --Index)
	{
		if (RangeEquals(**this + Index, SubStr, SubLen, SearchCase))
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

bool FString::FindChar(TCHAR Char, int32& OutIndex) const
{
	// Compares exact units, with no case option. OutIndex is also written on failure, as
	// INDEX_NONE.
	const SIZE_T Found = Data.find(Char);
	OutIndex = Found == std::u16string::npos ? INDEX_NONE : static_cast<int32>(Found);
	return OutIndex != INDEX_NONE;
}

bool FString::FindLastChar(TCHAR Char, int32& OutIndex) const
{
	const SIZE_T Found = Data.rfind(Char);
	OutIndex = Found == std::u16string::npos ? INDEX_NONE : static_cast<int32>(Found);
	return OutIndex != INDEX_NONE;
}

bool FString::StartsWith(const TCHAR* Prefix, ESearchCase::Type SearchCase) const
{
	const int32 PrefixLen = FCString::Strlen(Prefix);
	// An empty prefix does not count as a match. The length test also keeps RangeEquals inside
	// this string.
	return PrefixLen > 0 && PrefixLen <= Len() && RangeEquals(**this, Prefix, PrefixLen, SearchCase);
}

bool FString::EndsWith(const TCHAR* Suffix, ESearchCase::Type SearchCase) const
{
	const int32 SuffixLen = FCString::Strlen(Suffix);
	return SuffixLen > 0 && SuffixLen <= Len() && RangeEquals(**this + Len() - SuffixLen, Suffix, SuffixLen, SearchCase);
}

FString FString::Left(int32 Count) const
{
	return FString(Data.substr(0, Clamp(Count, 0, Len())));
}

FString FString::Right(int32 Count) const
{
	const int32 Kept = Clamp(Count, 0, Len());
	return FString(Data.substr(Len() - Kept));
}

// Takes the part of the range from Start to Start + Count that lies inside the string. "Hello"
// with Start -2 and Count 4 ends at 2 and gives "He". The sum is made in 64 bits because a very
// large Count would overflow int32.
FString FString::Mid(int32 Start, int32 Count) const
{
	// Clamp the end first so that a negative start still counts from where the caller meant.
	const int64 End = Clamp(static_cast<int32>(std::min<int64>(int64(Start) + (Count > 0 ? Count : 0), Len())), 0, Len());
	// Bounded by End rather than Len() so that End - First can't go negative, which substr would
	// take as a huge count. A start past the end gives an empty string.
	const int32 First = Clamp(Start, 0, static_cast<int32>(End));
	return FString(Data.substr(First, End - First));
}

// Drops Count units from the right end and keeps the left: "Hello" with 2 gives "Hel". RightChop
// drops them from the left end and gives "llo".
FString FString::LeftChop(int32 Count) const
{
	return Left(Len() - Clamp(Count, 0, Len()));
}

FString FString::RightChop(int32 Count) const
{
	return Right(Len() - Clamp(Count, 0, Len()));
}

bool FString::Split(const FString& Delimiter, FString* OutLeft, FString* OutRight, ESearchCase::Type SearchCase,
	ESearchDir::Type SearchDir) const
{
	// Find would report an empty delimiter as a match, so it is ruled out here. On failure neither
	// output is touched.
	const int32 Index = Delimiter.IsEmpty() ? INDEX_NONE : Find(Delimiter, SearchCase, SearchDir);
	if (Index == INDEX_NONE)
	{
		return false;
	}
	// Read both halves before writing: an output may be this very string.
	FString LeftPart = Left(Index);
	FString RightPart = Mid(Index + Delimiter.Len());
	if (OutLeft)
	{
		*OutLeft = std::move(LeftPart);
	}
	if (OutRight)
	{
		*OutRight = std::move(RightPart);
	}
	return true;
}

// Cuts the text at each delimiter, compared case-sensitively. "a,,b" at "," gives "a", "" and "b",
// or just "a" and "b" with bCullEmpty.
std::vector<FString> FString::ParseIntoPieces(const std::vector<const TCHAR*>& Delimiters, bool bCullEmpty) const
{
	// Measured once up front, since the scan below may try each delimiter at each position.
	std::vector<int32> DelimiterLengths;
	for (const TCHAR* Delimiter : Delimiters)
	{
		DelimiterLengths.push_back(FCString::Strlen(Delimiter));
	}

	std::vector<FString> Pieces;
	auto AddPiece = [&](int32 Start, int32 End)
	{
		if (!bCullEmpty || End > Start)
		{
			Pieces.emplace_back(End - Start, **this + Start);
		}
	};

	int32 PieceStart = 0;
	for (int32 Index = 0; Index < Len();)
	{
		int32 Matched = 0;
		for (SIZE_T Which = 0; Which < Delimiters.size(); ++Which)
		{
			const int32 DelimiterLen = DelimiterLengths[Which];
			// The first listed delimiter that matches wins, not the longest, so a caller using
			// both "\r\n" and "\n" should note the order. Empty delimiters are passed over because
			// they would match without moving Index on.
			if (DelimiterLen > 0 && Index + DelimiterLen <= Len()
				&& RangeEquals(**this + Index, Delimiters[Which], DelimiterLen, ESearchCase::CaseSensitive))
			{
				Matched = DelimiterLen;
				break;
			}
		}
		if (Matched > 0)
		{
			AddPiece(PieceStart, Index);
			Index += Matched;
			PieceStart = Index;
		}
		else
		{
			++Index;
		}
	}
	// An empty string holds no pieces, even without culling.
	if (!IsEmpty())
	{
		// The text after the last delimiter. It is empty when the string ends with one, so "a,"
		// gives "a" and "" unless culled.
		AddPiece(PieceStart, Len());
	}
	return Pieces;
}

FString FString::ToUpper() const
{
	FString Result(*this);
	Result.ToUpperInline();
	return Result;
}

FString FString::ToLower() const
{
	FString Result(*this);
	Result.ToLowerInline();
	return Result;
}

void FString::ToUpperInline()
{
	// Maps one unit to one unit, so the length stays the same and no storage is allocated.
	for (TCHAR& Char : Data)
	{
		Char = FChar::ToUpper(Char);
	}
}

void FString::ToLowerInline()
{
	for (TCHAR& Char : Data)
	{
		Char = FChar::ToLower(Char);
	}
}

FString FString::TrimStart() const
{
	int32 First = 0;
	while (First < Len() && FChar::IsWhitespace(Data[First]))
	{
		++First;
	}
	return FString(Data.substr(First));
}

FString FString::TrimEnd() const
{
	int32 End = Len();
	// Tests End before reading Data[End - 1], so text made up of whitespace stops at zero and
	// gives an empty string.
	while (End > 0 && FChar::IsWhitespace(Data[End - 1]))
	{
		--End;
	}
	return FString(Data.substr(0, End));
}

FString FString::TrimStartAndEnd() const
{
	return TrimStart().TrimEnd();
}

FString FString::Reverse() const
{
	return FString(std::u16string(Data.rbegin(), Data.rend()));
}

FString FString::LeftPad(int32 Count) const
{
	// Count is the total length wanted, not the number of spaces to add: "ab" padded to 5 gets
	// three. A string already that long is returned unchanged.
	const int32 Padding = Count - Len();
	return Padding > 0 ? ChrN(Padding, u' ') + *this : *this;
}

FString FString::RightPad(int32 Count) const
{
	const int32 Padding = Count - Len();
	return Padding > 0 ? *this + ChrN(Padding, u' ') : *this;
}

FString FString::Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase) const
{
	FString Result(*this);
	Result.ReplaceInline(From, To, SearchCase);
	return Result;
}

// Builds the result in a separate string in one pass and returns the number of replacements.
// Inserted text is not searched again: "aaa" with "aa" replaced by "a" becomes "aa", with one
// replacement.
int32 FString::ReplaceInline(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase)
{
	const int32 FromLen = FCString::Strlen(From);
	// An empty From would match at each position without advancing Index, so it replaces nothing.
	if (FromLen == 0 || IsEmpty())
	{
		return 0;
	}
	const int32 ToLen = FCString::Strlen(To);

	std::u16string Result;
	Result.reserve(Data.size());
	int32 Replaced = 0;
	int32 Index = 0;
	while (Index < Len())
	{
		if (Index + FromLen <= Len() && RangeEquals(Data.data() + Index, From, FromLen, SearchCase))
		{
			Result.append(To, ToLen);
			Index += FromLen;
			++Replaced;
		}
		else
		{
			Result.push_back(Data[Index++]);
		}
	}
	if (Replaced > 0)
	{
		// Data is left alone until here, so From and To may point into this string during the
		// scan.
		Data.swap(Result);
	}
	return Replaced;
}

void FString::ReplaceCharInline(TCHAR From, TCHAR To)
{
	std::replace(Data.begin(), Data.end(), From, To);
}

FString FString::PrintfImpl(const TCHAR* Format, ...)
{
	va_list Args;
	va_start(Args, Format);
	FString Result = Vprintf(Format, Args);
	va_end(Args);
	return Result;
}

// Copies plain text and hands each conversion to the Append function for its type. The format must
// match the arguments in number and type, as with printf, since va_arg can't check either.
FString FString::Vprintf(const TCHAR* Format, va_list InArgs)
{
	std::u16string Out;
	if (!Format)
	{
		return FString();
	}

	// Each va_arg moves the list on; work on a copy so the caller's list stays untouched.
	va_list Args;
	va_copy(Args, InArgs);

	const TCHAR* Cursor = Format;
	while (*Cursor)
	{
		if (*Cursor != u'%')
		{
			Out.push_back(*Cursor++);
			continue;
		}

		// Kept so that an unfinished or unknown conversion can be copied out as written.
		const TCHAR* SpecStart = Cursor++;
		if (*Cursor == u'%')
		{
			Out.push_back(u'%');
			++Cursor;
			continue;
		}

		// The helpers take Args by reference, so what each reads moves this list on and the next
		// conversion finds its own argument.
		FConversionSpec Spec = ParseConversionSpec(Cursor, Args);
		const TCHAR Conversion = *Cursor;
		if (Conversion == 0)
		{
			// A format ending inside a conversion: keep what was written.
			Out.append(SpecStart);
			break;
		}
		// Stepping over the conversion character before the switch lets the default case copy it
		// along with the rest.
		++Cursor;

		switch (Conversion)
		{
		case u'd':
		case u'i':
			AppendSigned(Out, Spec, Args);
			break;
		case u'u':
		case u'x':
		case u'X':
		case u'o':
			AppendUnsigned(Out, Spec, Conversion, Args);
			break;
		case u'f':
		case u'F':
		case u'e':
		case u'E':
		case u'g':
		case u'G':
		case u'a':
		case u'A':
			AppendFloatingPoint(Out, Spec, Conversion, Args);
			break;
		case u'p':
			Spec.Spec.push_back('p');
			AppendFormatted(Out, Spec.Spec.c_str(), va_arg(Args, void*));
			break;
		case u'c':
		{
			// A TCHAR is promoted to int when passed through '...'. Char has no terminator, which
			// is fine for AppendPadded because it is given the count.
			const TCHAR Char = static_cast<TCHAR>(va_arg(Args, int));
			AppendPadded(Out, &Char, 1, Spec.Width, Spec.bLeftJustify);
			break;
		}
		case u's':
		case u'S':
			AppendString(Out, Spec, Conversion, Args);
			break;
		// No argument is read for the unknown character itself, so the next conversion takes the
		// next one in the list. C's %n ends up here too.
		default:
			// Not a conversion we know: copy it through so the mistake is visible in the output.
			Out.append(SpecStart, Cursor - SpecStart);
			break;
		}
	}

	// Must pair with the va_copy above, which is why the loop is left with break and not with
	// return.
	va_end(Args);
	return FString(std::move(Out));
}

FString FString::FromInt(int32 Value)
{
	// Digits and a minus sign are ASCII, so the plain byte widening is enough.
	return FString(StringConv::ANSIToTCHAR(std::to_string(Value).c_str()));
}

FString FString::SanitizeFloat(double Value, int32 MinFractionalDigits)
{
	// Handled before formatting because the C library's text for these has no decimals to trim.
	if (std::isnan(Value))
	{
		return FString(u"nan");
	}
	if (std::isinf(Value))
	{
		return FString(Value < 0 ? u"-inf" : u"inf");
	}

	// Six decimals as %f gives them, then trailing zeros trimmed down to the minimum requested.
	char Buffer[512];
	// The largest double has 309 digits before the point, so sign, point and six decimals fit
	// easily.
	std::snprintf(Buffer, sizeof(Buffer), "%f", Value);
	std::string Text = Buffer;
	const SIZE_T Dot = Text.find('.');
	if (Dot != std::string::npos)
	{
		// Trimming stops here. 1.5 with a minimum of 1 goes from "1.500000" to "1.5", and 2.0
		// stays "2.0". A minimum over six adds no zeros, as the text is only ever shortened.
		const SIZE_T MinEnd = Dot + 1 + (MinFractionalDigits > 0 ? MinFractionalDigits : 0);
		SIZE_T End = Text.size();
		while (End > MinEnd && Text[End - 1] == '0')
		{
			--End;
		}
		// All decimals are gone, which needs a minimum of zero, so the point goes as well: "2."
		// becomes "2".
		if (End == Dot + 1)
		{
			End = Dot;
		}
		Text.resize(End);
	}
	// Values that round to zero read as zero, without a sign.
	if (Text[0] == '-' && Text.find_first_not_of("-0.") == std::string::npos)
	{
		// For example, -0.0000001 prints as "-0.000000" and ends as zero without its minus sign.
		Text.erase(0, 1);
	}
	return FString(StringConv::ANSIToTCHAR(Text.c_str()));
}

FString operator+(const FString& A, const FString& B)
{
	FString Result(A);
	return Result += B;
}

// Appends to the temporary's own storage, so a chain of + need not copy the text at each step. A
// has a name and so is an lvalue here; std::move lets the result take over its buffer.
FString operator+(FString&& A, const FString& B)
{
	A += B;
	return std::move(A);
}

FString operator+(const FString& A, const TCHAR* B)
{
	FString Result(A);
	return Result += B;
}

FString operator+(FString&& A, const TCHAR* B)
{
	A += B;
	return std::move(A);
}

FString operator+(const TCHAR* A, const FString& B)
{
	FString Result(A);
	return Result += B;
}

FString operator/(const FString& A, const TCHAR* B)
{
	FString Result(A);
	return Result /= B;
}

// Strings that differ only in case hash alike, so this suits tables that compare keys without
// case. With a case-sensitive comparison it still works, with such keys colliding.
uint32 GetTypeHash(const FString& String)
{
	// FNV-1a over the upper-cased code units.
	uint32 Hash = 2166136261u;
	for (TCHAR Char : String)
	{
		const uint32 Upper = FChar::ToUpper(Char);
		// FNV-1a takes one byte at a time, so each 16-bit unit goes in as its low byte, then its
		// high byte, whatever the byte order of the platform.
		Hash = (Hash ^ (Upper & 0xFF)) * 16777619u;
		Hash = (Hash ^ (Upper >> 8)) * 16777619u;
	}
	return Hash;
}

FString LexToString(int32 Value) { return FString::FromInt(Value); }
FString LexToString(uint32 Value) { return FString(StringConv::ANSIToTCHAR(std::to_string(Value).c_str())); }
FString LexToString(int64 Value) { return FString(StringConv::ANSIToTCHAR(std::to_string(Value).c_str())); }
FString LexToString(uint64 Value) { return FString(StringConv::ANSIToTCHAR(std::to_string(Value).c_str())); }
FString LexToString(float Value) { return FString::SanitizeFloat(Value); }
FString LexToString(double Value) { return FString::SanitizeFloat(Value); }
FString LexToString(bool Value) { return FString(Value ? u"true" : u"false"); }

// The LexFromString functions report no failure, and the narrow ones cut the parsed int down to
// size: "300" read as int8 gives 44. LexTryParseString is the checked way for the types it covers.
void LexFromString(int8& OutValue, const TCHAR* String) { OutValue = static_cast<int8>(FCString::Atoi(String)); }
void LexFromString(int16& OutValue, const TCHAR* String) { OutValue = static_cast<int16>(FCString::Atoi(String)); }
void LexFromString(int32& OutValue, const TCHAR* String) { OutValue = FCString::Atoi(String); }
void LexFromString(int64& OutValue, const TCHAR* String) { OutValue = FCString::Atoi64(String); }
void LexFromString(uint8& OutValue, const TCHAR* String) { OutValue = static_cast<uint8>(FCString::Atoi(String)); }
void LexFromString(uint16& OutValue, const TCHAR* String) { OutValue = static_cast<uint16>(FCString::Atoi(String)); }
// Parsed in 64 bits because values above 2147483647 don't fit the int that Atoi returns.
void LexFromString(uint32& OutValue, const TCHAR* String) { OutValue = static_cast<uint32>(FCString::Strtoui64(String, nullptr, 10)); }
void LexFromString(uint64& OutValue, const TCHAR* String) { OutValue = FCString::Strtoui64(String, nullptr, 10); }
void LexFromString(float& OutValue, const TCHAR* String) { OutValue = FCString::Atof(String); }
void LexFromString(double& OutValue, const TCHAR* String) { OutValue = FCString::Atod(String); }
void LexFromString(bool& OutValue, const TCHAR* String) { OutValue = FCString::ToBool(String); }
void LexFromString(FString& OutValue, const TCHAR* String) { OutValue = String; }

namespace
{
	// True when nothing but whitespace follows End.
	bool OnlyWhitespaceFrom(const TCHAR* End)
	{
		while (FChar::IsWhitespace(*End))
		{
			++End;
		}
		return *End == 0;
	}

	// Asks for a digit after optional whitespace and one sign, with ".5" allowed. Without this,
	// blank text would parse as 0: the C parsers convert nothing and leave End at the start, and
	// only whitespace follows. It also keeps out "inf" and "nan", which strtod accepts.
	bool HasDigitsAt(const TCHAR* String)
	{
		while (FChar::IsWhitespace(*String))
		{
			++String;
		}
		if (*String == u'+' || *String == u'-')
		{
			++String;
		}
		return FChar::IsDigit(*String) || (*String == u'.' && FChar::IsDigit(String[1]));
	}

	template<typename IntType>
	bool TryParseInteger(IntType& OutValue, const TCHAR* String)
	{
		if (!String || !HasDigitsAt(String))
		{
			return false;
		}
		TCHAR* End = nullptr;
		// strtoll saturates a number too long for 64 bits and says so only in errno.
		errno = 0;
		const int64 Value = FCString::Strtoi64(String, &End, 10);
		// The limits catch what fits 64 bits but not IntType, such as "3000000000" for int32. For
		// int64 they can't fail, which leaves errno as the only sign of overflow. Trailing text
		// such as "12x" is refused, trailing spaces are not.
		if (errno == ERANGE || !OnlyWhitespaceFrom(End) || Value < static_cast<int64>(std::numeric_limits<IntType>::min())
			|| Value > static_cast<int64>(std::numeric_limits<IntType>::max()))
		{
			return false;
		}
		// Written only on success, so a caller's default survives a failed parse.
		OutValue = static_cast<IntType>(Value);
		return true;
	}

	bool TryParseDouble(double& OutValue, const TCHAR* String)
	{
		if (!String || !HasDigitsAt(String))
		{
			return false;
		}
		// strtod reads 8-bit text. Narrow has to outlive End, which points into it.
		const std::string Narrow = StringConv::TCHARToUTF8(String);
		char* End = nullptr;
		const double Value = std::strtod(Narrow.c_str(), &End);
		// A number past the range of double comes back as infinity: no number says that.
		if (!std::isfinite(Value))
		{
			return false;
		}
		while (*End == ' ' || *End == '\t' || *End == '\r' || *End == '\n')
		{
			++End;
		}
		// Anything left after the number and its trailing whitespace refuses the whole text, as
		// for integers.
		if (*End != 0)
		{
			return false;
		}
		OutValue = Value;
		return true;
	}
}

bool LexTryParseString(int32& OutValue, const TCHAR* String) { return TryParseInteger(OutValue, String); }
bool LexTryParseString(int64& OutValue, const TCHAR* String) { return TryParseInteger(OutValue, String); }
bool LexTryParseString(uint32& OutValue, const TCHAR* String)
{
	int64 Value = 0;
	// Going through int64 covers the whole uint32 range and still sees a minus sign. An unsigned C
	// parser would wrap "-1" to a large value instead of refusing it.
	if (!LexTryParseString(Value, String) || Value < 0 || Value > static_cast<int64>(std::numeric_limits<uint32>::max()))
	{
		return false;
	}
	OutValue = static_cast<uint32>(Value);
	return true;
}
bool LexTryParseString(float& OutValue, const TCHAR* String)
{
	double Value = 0.0;
	if (!TryParseDouble(Value, String))
	{
		return false;
	}
	// The range is the float's: 1e39 fits a double but not a float, and 1e-50 would become 0.
	const float Narrowed = static_cast<float>(Value);
	// The second test spares a true zero: "0" narrows to 0 and Value is 0 as well, so it passes.
	if (!std::isfinite(Narrowed) || (Narrowed == 0.0f && Value != 0.0))
	{
		return false;
	}
	OutValue = Narrowed;
	return true;
}
bool LexTryParseString(double& OutValue, const TCHAR* String) { return TryParseDouble(OutValue, String); }
bool LexTryParseString(bool& OutValue, const TCHAR* String)
{
	// The order matters: words at even positions mean true and those at odd ones false, so "yes"
	// at 2 is true and "off" at 5 is false. A new pair must keep this order and raise the loop's
	// limit.
	static constexpr const TCHAR* Words[] = {u"true", u"false", u"yes", u"no", u"on", u"off"};
	for (int32 Index = 0; Index < 6; ++Index)
	{
		if (String && FCString::Stricmp(String, Words[Index]) == 0)
		{
			OutValue = Index % 2 == 0;
			return true;
		}
	}
	// Text that is none of the words may still be an int32, where any value but zero is true: "2"
	// gives true and "0" gives false. A null String skips the words and is refused by the integer
	// parser.
	int32 Number = 0;
	if (LexTryParseString(Number, String))
	{
		OutValue = Number != 0;
		return true;
	}
	return false;
}
