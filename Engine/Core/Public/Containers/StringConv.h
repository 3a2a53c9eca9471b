// Conversions between TCHAR strings (UTF-16) and 8-bit strings.
//
//   FTCHARToUTF8 / TCHAR_TO_UTF8(x)  UTF-16 to UTF-8; surrogate pairs become one 4-byte sequence
//   FUTF8ToTCHAR / UTF8_TO_TCHAR(x)  UTF-8 to UTF-16; characters above U+FFFF become pairs
//   FTCHARToANSI / TCHAR_TO_ANSI(x)  UTF-16 to Latin-1; anything above U+00FF becomes '?'
//   FANSIToTCHAR / ANSI_TO_TCHAR(x)  Latin-1 to UTF-16
//
// Malformed input (a lone surrogate, a broken or overlong UTF-8 sequence) converts to '?' rather
// than failing: these strings come from files, the clipboard and libraries, and a visible
// placeholder beats losing the whole string. The macros make a temporary converter: the pointer
// they give lives until the end of the full expression, so pass it straight to a call.
#pragma once

#include "CoreTypes.h"

#include <string>

namespace StringConv
{
	// Length -1 reads up to the terminating null.
	CORE_API std::string TCHARToUTF8(const TCHAR* Source, int32 Length = -1);
	CORE_API std::u16string UTF8ToTCHAR(const ANSICHAR* Source, int32 Length = -1);
	CORE_API std::string TCHARToANSI(const TCHAR* Source, int32 Length = -1);
	CORE_API std::u16string ANSIToTCHAR(const ANSICHAR* Source, int32 Length = -1);

	// The character written in place of one that cannot be represented or decoded.
	inline constexpr char32_t BogusChar = '?';
}

// Holds the converted, null-terminated string; Length() counts code units without the null.
class FTCHARToUTF8
{
public:
	explicit FTCHARToUTF8(const TCHAR* Source) : Converted(StringConv::TCHARToUTF8(Source)) {}
	FTCHARToUTF8(const TCHAR* Source, int32 SourceLength) : Converted(StringConv::TCHARToUTF8(Source, SourceLength)) {}

	const ANSICHAR* Get() const { return Converted.c_str(); }
	int32 Length() const { return static_cast<int32>(Converted.size()); }

private:
	std::string Converted;
};

class FUTF8ToTCHAR
{
public:
	explicit FUTF8ToTCHAR(const ANSICHAR* Source) : Converted(StringConv::UTF8ToTCHAR(Source)) {}
	FUTF8ToTCHAR(const ANSICHAR* Source, int32 SourceLength) : Converted(StringConv::UTF8ToTCHAR(Source, SourceLength)) {}
	explicit FUTF8ToTCHAR(const UTF8CHAR* Source) : FUTF8ToTCHAR(reinterpret_cast<const ANSICHAR*>(Source)) {}

	const TCHAR* Get() const { return Converted.c_str(); }
	int32 Length() const { return static_cast<int32>(Converted.size()); }

private:
	std::u16string Converted;
};

class FTCHARToANSI
{
public:
	explicit FTCHARToANSI(const TCHAR* Source) : Converted(StringConv::TCHARToANSI(Source)) {}
	FTCHARToANSI(const TCHAR* Source, int32 SourceLength) : Converted(StringConv::TCHARToANSI(Source, SourceLength)) {}

	const ANSICHAR* Get() const { return Converted.c_str(); }
	int32 Length() const { return static_cast<int32>(Converted.size()); }

private:
	std::string Converted;
};

class FANSIToTCHAR
{
public:
	explicit FANSIToTCHAR(const ANSICHAR* Source) : Converted(StringConv::ANSIToTCHAR(Source)) {}
	FANSIToTCHAR(const ANSICHAR* Source, int32 SourceLength) : Converted(StringConv::ANSIToTCHAR(Source, SourceLength)) {}

	const TCHAR* Get() const { return Converted.c_str(); }
	int32 Length() const { return static_cast<int32>(Converted.size()); }

private:
	std::u16string Converted;
};

#define TCHAR_TO_UTF8(Str) ((const ANSICHAR*)FTCHARToUTF8((const TCHAR*)(Str)).Get())
#define UTF8_TO_TCHAR(Str) ((const TCHAR*)FUTF8ToTCHAR((const ANSICHAR*)(Str)).Get())
#define TCHAR_TO_ANSI(Str) ((const ANSICHAR*)FTCHARToANSI((const TCHAR*)(Str)).Get())
#define ANSI_TO_TCHAR(Str) ((const TCHAR*)FANSIToTCHAR((const ANSICHAR*)(Str)).Get())
