// FString: the engine's growable string of TCHARs (UTF-16 code units).
//
// Semantics worth knowing:
//  - operator* gives a null-terminated pointer, never null, even for an empty string.
//  - == and != are case-sensitive; Equals/Compare take an ESearchCase. Ordering (<) and
//    GetTypeHash are case-insensitive, as the engine's are: strings that differ only in case hash
//    alike and sort together.
//  - Searches (Find, Contains, StartsWith, EndsWith, Replace, Split) ignore case unless told
//    otherwise, again as the engine's do.
//  - Printf follows the engine's format rules: %s takes a const TCHAR* (pass *MyString), %hs and
//    %S a UTF-8 char*, %c a TCHAR; the integer, float and pointer conversions and their flags,
//    width and precision are the C library's. Passing an FString itself is a compile error.
#pragma once

#include "CoreTypes.h"
#include "Containers/StringConv.h"
#include "Misc/AssertionMacros.h"
#include "Misc/CString.h"
#include "Misc/Char.h"

#include <cstdarg>
#include <string>
#include <type_traits>
#include <vector>

template<typename ElementType, typename AllocatorType>
class TArray;

namespace ESearchCase
{
	enum Type
	{
		CaseSensitive,
		IgnoreCase,
	};
}

namespace ESearchDir
{
	enum Type
	{
		FromStart,
		FromEnd,
	};
}

class CORE_API FString
{
public:
	using ElementType = TCHAR;

	FString() = default;
	FString(const TCHAR* Source);
	// 8-bit text is read as UTF-8.
	FString(const ANSICHAR* Source);
	FString(const UTF8CHAR* Source);
	FString(int32 Count, const TCHAR* Source);
	FString(int32 Count, const ANSICHAR* Source);
	explicit FString(std::u16string Source) : Data(std::move(Source)) {}

	FString& operator=(const TCHAR* Source);

	const TCHAR* operator*() const { return Data.c_str(); }
	int32 Len() const { return static_cast<int32>(Data.size()); }
	bool IsEmpty() const { return Data.empty(); }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Len(); }

	// Reset keeps the allocation for reuse; Empty releases it unless Slack asks for room.
	void Reset(int32 NewReservedSize = 0);
	void Empty(int32 Slack = 0);
	void Reserve(int32 CharacterCount) { Data.reserve(CharacterCount > 0 ? CharacterCount : 0); }
	void Shrink() { Data.shrink_to_fit(); }

	TCHAR& operator[](int32 Index)
	{
		CheckIndex(Index);
		return Data[Index];
	}
	const TCHAR& operator[](int32 Index) const
	{
		CheckIndex(Index);
		return Data[Index];
	}

	TCHAR* begin() { return Data.data(); }
	TCHAR* end() { return Data.data() + Data.size(); }
	const TCHAR* begin() const { return Data.data(); }
	const TCHAR* end() const { return Data.data() + Data.size(); }

	// The underlying UTF-16 storage, for code that talks to the standard library.
	const std::u16string& GetStdString() const { return Data; }

	// Appending
	FString& AppendChar(TCHAR Char)
	{
		Data.push_back(Char);
		return *this;
	}
	FString& Append(const TCHAR* Text, int32 Count);
	FString& Append(const TCHAR* Text);
	FString& Append(const FString& Text)
	{
		Data.append(Text.Data);
		return *this;
	}
	FString& operator+=(const TCHAR* Text) { return Append(Text); }
	FString& operator+=(const FString& Text) { return Append(Text); }
	FString& operator+=(TCHAR Char) { return AppendChar(Char); }
	// Joins two path parts with exactly one '/' between them.
	FString& operator/=(const TCHAR* Part);
	FString& operator/=(const FString& Part) { return *this /= *Part; }

	void InsertAt(int32 Index, TCHAR Char);
	void InsertAt(int32 Index, const FString& Text);
	void RemoveAt(int32 Index, int32 Count = 1);
	// Removes the prefix (or suffix) when present; says whether it did.
	bool RemoveFromStart(const FString& Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	bool RemoveFromEnd(const FString& Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);

	// Comparison
	bool Equals(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
	// Negative, zero or positive as this string sorts before, with or after Other.
	int32 Compare(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;

	friend bool operator==(const FString& A, const FString& B) { return A.Data == B.Data; }
	friend bool operator==(const FString& A, const TCHAR* B) { return FCString::Strcmp(*A, B ? B : u"") == 0; }
	friend bool operator<(const FString& A, const FString& B) { return A.Compare(B, ESearchCase::IgnoreCase) < 0; }
	friend bool operator>(const FString& A, const FString& B) { return B < A; }
	friend bool operator<=(const FString& A, const FString& B) { return !(B < A); }
	friend bool operator>=(const FString& A, const FString& B) { return !(A < B); }

	// Searching. A negative StartPosition searches the whole string; from the end, a match must
	// lie entirely before StartPosition.
	int32 Find(const TCHAR* SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
		ESearchDir::Type SearchDir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const;
	int32 Find(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
		ESearchDir::Type SearchDir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const
	{
		return Find(*SubStr, SearchCase, SearchDir, StartPosition);
	}
	bool Contains(const TCHAR* SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
		ESearchDir::Type SearchDir = ESearchDir::FromStart) const
	{
		return Find(SubStr, SearchCase, SearchDir) != INDEX_NONE;
	}
	bool Contains(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
		ESearchDir::Type SearchDir = ESearchDir::FromStart) const
	{
		return Find(*SubStr, SearchCase, SearchDir) != INDEX_NONE;
	}
	bool FindChar(TCHAR Char, int32& OutIndex) const;
	bool FindLastChar(TCHAR Char, int32& OutIndex) const;
	// An empty prefix or suffix matches nothing, as in the engine.
	bool StartsWith(const TCHAR* Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool StartsWith(const FString& Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const
	{
		return StartsWith(*Prefix, SearchCase);
	}
	bool EndsWith(const TCHAR* Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool EndsWith(const FString& Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const
	{
		return EndsWith(*Suffix, SearchCase);
	}

	// Substrings; counts and positions are clamped to the string.
	FString Left(int32 Count) const;
	FString Right(int32 Count) const;
	FString Mid(int32 Start, int32 Count = 0x7fffffff) const;
	FString LeftChop(int32 Count) const;
	FString RightChop(int32 Count) const;
	void LeftInline(int32 Count) { *this = Left(Count); }
	void RightInline(int32 Count) { *this = Right(Count); }
	void MidInline(int32 Start, int32 Count = 0x7fffffff) { *this = Mid(Start, Count); }
	void LeftChopInline(int32 Count) { *this = LeftChop(Count); }
	void RightChopInline(int32 Count) { *this = RightChop(Count); }

	// Splits around the first (or last) occurrence of Delimiter; false, outputs untouched, when
	// it does not occur. Either output may be null.
	bool Split(const FString& Delimiter, FString* OutLeft, FString* OutRight,
		ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type SearchDir = ESearchDir::FromStart) const;

	// Cuts the string at every occurrence of Delimiter (case-sensitive); with bCullEmpty the empty
	// pieces are dropped. Replaces OutArray's contents and returns its new count.
	template<typename AllocatorType>
	int32 ParseIntoArray(TArray<FString, AllocatorType>& OutArray, const TCHAR* Delimiter, bool bCullEmpty = true) const
	{
		return CopyPieces(OutArray, ParseIntoPieces({Delimiter}, bCullEmpty));
	}
	// Cuts at runs of whitespace (and optional extra delimiters), never giving empty pieces.
	template<typename AllocatorType>
	int32 ParseIntoArrayWS(TArray<FString, AllocatorType>& OutArray, const TCHAR* ExtraDelimiter = nullptr, bool bCullEmpty = true) const
	{
		std::vector<const TCHAR*> Delimiters = {u" ", u"\t", u"\r", u"\n"};
		if (ExtraDelimiter && *ExtraDelimiter)
		{
			Delimiters.push_back(ExtraDelimiter);
		}
		return CopyPieces(OutArray, ParseIntoPieces(Delimiters, bCullEmpty));
	}
	// Cuts at line ends: "\r\n", "\r" or "\n".
	template<typename AllocatorType>
	int32 ParseIntoArrayLines(TArray<FString, AllocatorType>& OutArray, bool bCullEmpty = true) const
	{
		return CopyPieces(OutArray, ParseIntoPieces({u"\r\n", u"\r", u"\n"}, bCullEmpty));
	}
	// The pieces between the delimiters; where several delimiters match at one place the first
	// listed wins.
	std::vector<FString> ParseIntoPieces(const std::vector<const TCHAR*>& Delimiters, bool bCullEmpty) const;

	template<typename RangeType>
	static FString Join(const RangeType& Pieces, const TCHAR* Separator)
	{
		FString Result;
		bool bFirst = true;
		for (const FString& Piece : Pieces)
		{
			if (!bFirst)
			{
				Result += Separator;
			}
			Result += Piece;
			bFirst = false;
		}
		return Result;
	}

	// Case and whitespace
	FString ToUpper() const;
	FString ToLower() const;
	void ToUpperInline();
	void ToLowerInline();
	FString TrimStart() const;
	FString TrimEnd() const;
	FString TrimStartAndEnd() const;
	void TrimStartInline() { *this = TrimStart(); }
	void TrimEndInline() { *this = TrimEnd(); }
	void TrimStartAndEndInline() { *this = TrimStartAndEnd(); }
	FString Reverse() const;
	void ReverseString() { *this = Reverse(); }
	// Pads with spaces on the left (right) to at least Count characters.
	FString LeftPad(int32 Count) const;
	FString RightPad(int32 Count) const;

	// Every occurrence of From becomes To; an empty From changes nothing.
	FString Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	// As Replace, in place; returns how many occurrences it replaced.
	int32 ReplaceInline(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	void ReplaceCharInline(TCHAR From, TCHAR To);

	// Numbers and formatting
	template<typename... ArgTypes>
	static FString Printf(const TCHAR* Format, ArgTypes... Args)
	{
		static_assert((IsValidPrintfArg<ArgTypes>() && ...),
			"FString::Printf takes numbers, characters, enums and pointers; pass *MyString for an FString");
		return PrintfImpl(Format, PromotePrintfArg(Args)...);
	}
	static FString PrintfImpl(const TCHAR* Format, ...);
	static FString Vprintf(const TCHAR* Format, va_list Args);

	static FString FromInt(int32 Value);
	// Up to six decimals, trailing zeros dropped but at least MinFractionalDigits kept: 1 gives
	// "1.0", 0.25f gives "0.25", 1.0/3 gives "0.333333".
	static FString SanitizeFloat(double Value, int32 MinFractionalDigits = 1);
	static FString Chr(TCHAR Char) { return FString(std::u16string(1, Char)); }
	static FString ChrN(int32 Count, TCHAR Char) { return FString(std::u16string(Count > 0 ? Count : 0, Char)); }
	bool IsNumeric() const { return FCString::IsNumeric(**this); }
	bool ToBool() const { return FCString::ToBool(**this); }

private:
	void CheckIndex(int32 Index) const
	{
		checkf(Index >= 0 && Index < Len(), TEXT("String index %d out of bounds (Len %d)"), Index, Len());
	}

	template<typename T>
	static constexpr bool IsValidPrintfArg()
	{
		return std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T> || std::is_null_pointer_v<T>;
	}

	// Scoped enums are not promoted through '...': hand them over as their integer.
	template<typename T>
	static auto PromotePrintfArg(T Value)
	{
		if constexpr (std::is_enum_v<T>)
		{
			return static_cast<std::underlying_type_t<T>>(Value) + 0;
		}
		else
		{
			return Value;
		}
	}

	template<typename ArrayType>
	static int32 CopyPieces(ArrayType& OutArray, std::vector<FString>&& Pieces)
	{
		OutArray.Reset();
		for (FString& Piece : Pieces)
		{
			OutArray.Add(std::move(Piece));
		}
		return OutArray.Num();
	}

	std::u16string Data;
};

CORE_API FString operator+(const FString& A, const FString& B);
CORE_API FString operator+(FString&& A, const FString& B);
CORE_API FString operator+(const FString& A, const TCHAR* B);
CORE_API FString operator+(FString&& A, const TCHAR* B);
CORE_API FString operator+(const TCHAR* A, const FString& B);
CORE_API FString operator/(const FString& A, const TCHAR* B);
inline FString operator/(const FString& A, const FString& B) { return A / *B; }

// Case-insensitive, so that it agrees with every comparison the engine makes on strings.
CORE_API uint32 GetTypeHash(const FString& String);

// Lexical conversions between values and their text, used by config and console code.
CORE_API FString LexToString(int32 Value);
CORE_API FString LexToString(uint32 Value);
CORE_API FString LexToString(int64 Value);
CORE_API FString LexToString(uint64 Value);
CORE_API FString LexToString(float Value);
CORE_API FString LexToString(double Value);
CORE_API FString LexToString(bool Value);
inline FString LexToString(const FString& Value) { return Value; }
inline FString LexToString(const TCHAR* Value) { return FString(Value); }

// Parse as FCString does: a bad string gives 0 (false for bool).
CORE_API void LexFromString(int8& OutValue, const TCHAR* String);
CORE_API void LexFromString(int16& OutValue, const TCHAR* String);
CORE_API void LexFromString(int32& OutValue, const TCHAR* String);
CORE_API void LexFromString(int64& OutValue, const TCHAR* String);
CORE_API void LexFromString(uint8& OutValue, const TCHAR* String);
CORE_API void LexFromString(uint16& OutValue, const TCHAR* String);
CORE_API void LexFromString(uint32& OutValue, const TCHAR* String);
CORE_API void LexFromString(uint64& OutValue, const TCHAR* String);
CORE_API void LexFromString(float& OutValue, const TCHAR* String);
CORE_API void LexFromString(double& OutValue, const TCHAR* String);
CORE_API void LexFromString(bool& OutValue, const TCHAR* String);
CORE_API void LexFromString(FString& OutValue, const TCHAR* String);

// Succeeds only when the whole string (surrounding whitespace aside) is a number of the type.
CORE_API bool LexTryParseString(int32& OutValue, const TCHAR* String);
CORE_API bool LexTryParseString(int64& OutValue, const TCHAR* String);
CORE_API bool LexTryParseString(uint32& OutValue, const TCHAR* String);
CORE_API bool LexTryParseString(float& OutValue, const TCHAR* String);
CORE_API bool LexTryParseString(double& OutValue, const TCHAR* String);
CORE_API bool LexTryParseString(bool& OutValue, const TCHAR* String);
