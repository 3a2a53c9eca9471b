// Basic types shared by every module: sized integers, characters and the TEXT macro.
#pragma once

#include <cstddef>
#include <cstdint>

// Characters: TCHAR is the engine's 16-bit character; TEXT("...") makes a TCHAR literal.
using ANSICHAR = char;
using UTF8CHAR = char8_t;
using WIDECHAR = char16_t;
using TCHAR = char16_t;

#define TEXT_PASTE(x) u##x
#define TEXT(x) TEXT_PASTE(x)

// Sized integers.
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;
using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using SIZE_T = std::size_t;
using SSIZE_T = std::ptrdiff_t;
using PTRINT = std::intptr_t;
using UPTRINT = std::uintptr_t;

#define FORCEINLINE inline __attribute__((always_inline))
#define FORCENOINLINE __attribute__((noinline))
#define DLLEXPORT __attribute__((visibility("default")))
#define DLLIMPORT __attribute__((visibility("default")))

#define PLATFORM_LINUX 1
#define PLATFORM_WINDOWS 0
#define PLATFORM_MAC 0

#ifndef WITH_EDITOR
#define WITH_EDITOR 1
#endif

// The index of nothing: what searches return when they find no element.
enum { INDEX_NONE = -1 };

// Tags that select constructors.
enum EForceInit { ForceInit, ForceInitToZero };
enum ENoInit { NoInit };
