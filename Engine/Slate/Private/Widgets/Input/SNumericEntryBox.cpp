/*
 * Converts between typed text and numbers, and filters characters while typing. Parsing goes
 * through a trimmed ASCII copy to the C library, and the output value is written only on success.
 */
#include "Widgets/Input/SNumericEntryBox.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
	// The trimmed text as ASCII, or false when it holds anything a number cannot.
	bool ToAsciiNumber(const FString& Text, std::string& OutAscii)
	{
		const FString Trimmed = Text.TrimStartAndEnd();
		if (Trimmed.IsEmpty())
		{
			return false;
		}
		OutAscii.clear();
		for (const TCHAR Character : Trimmed)
		{
			// Refused before the narrowing below, which could turn a foreign character into a
			// digit: 0x0131 cut to a char is 0x31, the digit 1.
			if (Character > 0x7F)
			{
				return false;
			}
			OutAscii.push_back(char(Character));
		}
		return true;
	}
}

bool NumericEntryText::TryParse(const FString& Text, int64& OutValue)
{
	std::string Ascii;
	if (!ToAsciiNumber(Text, Ascii))
	{
		return false;
	}
	char* End = nullptr;
	// strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
	// reject a good number.
	errno = 0;
	const long long Parsed = std::strtoll(Ascii.c_str(), &End, 10);
	// The whole text must be used up: "12a" stops after two characters and fails.
	if (End != Ascii.c_str() + Ascii.size() || errno == ERANGE)
	{
		return false;
	}
	OutValue = int64(Parsed);
	return true;
}

bool NumericEntryText::TryParse(const FString& Text, double& OutValue)
{
	std::string Ascii;
	if (!ToAsciiNumber(Text, Ascii))
	{
		return false;
	}
	char* End = nullptr;
	const double Parsed = std::strtod(Ascii.c_str(), &End);
	// "inf" and "nan" read as numbers too, but are no value a person means to set.
	if (End != Ascii.c_str() + Ascii.size() || !std::isfinite(Parsed))
	{
		return false;
	}
	OutValue = Parsed;
	return true;
}

FString NumericEntryText::ToString(int64 Value)
{
	return FString::Printf(TEXT("%lld"), static_cast<long long>(Value));
}

FString NumericEntryText::ToString(double Value)
{
	return FString::SanitizeFloat(Value);
}

bool NumericEntryText::IsNumberCharacter(TCHAR Character, bool bFloatingPoint)
{
	// Judges one character without its place, so "1-2" can be typed; TryParse() is what refuses
	// it.
	if ((Character >= '0' && Character <= '9') || Character == '-' || Character == '+')
	{
		return true;
	}
	return bFloatingPoint && (Character == '.' || Character == 'e' || Character == 'E');
}
