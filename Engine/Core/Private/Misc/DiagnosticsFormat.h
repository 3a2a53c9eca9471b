// Formatting the diagnostics need before anything else in Core is up: assertions and the log may
// run during static initialisation, so this builds on the standard library alone.
#pragma once

#include "CoreTypes.h"

#include <cstdarg>
#include <string>

namespace UE::Diagnostics
{
	// Appends Format with its arguments by the engine's printf rules: %s takes a const TCHAR*,
	// %c a TCHAR, the numeric conversions are C's (%d %i %u %x %X %o %f %e %g %p, with h/l/ll/z
	// lengths, flags, width and precision, '*' included) and %% is a percent sign.
	void AppendVarArgs(std::u16string& Out, const TCHAR* Format, va_list Args);

	// UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
	void AppendUtf8(std::string& Out, const TCHAR* Text, size_t Len);
}
