// FText's shared data, number display and Format.
#include "Internationalization/Text.h"

#include <cmath>
#include <cstdio>
#include <string>

// The functions below fill this in before the FText is made and leave it alone afterwards, since
// several texts may share it.
struct FText::FData
{
	FString Namespace;
	FString Key;
	FString Source;
	bool bCultureInvariant = false;
};

namespace
{
	// The accessors return references, so a text without data needs a string that outlives the
	// call.
	const FString& EmptyString()
	{
		static const FString Empty;
		return Empty;
	}

	// Inserts ',' between groups of three digits in the integer part of a plain decimal string.
	FString GroupThousands(const std::string& Plain)
	{
		// The sign must not count as a digit, or "-123" would come out as "-,123".
		const SIZE_T Start = (!Plain.empty() && Plain[0] == '-') ? 1 : 0;
		SIZE_T IntegerEnd = Plain.find('.');
		if (IntegerEnd == std::string::npos)
		{
			IntegerEnd = Plain.size();
		}
		std::string Grouped = Plain.substr(0, Start);
		for (SIZE_T Index = Start; Index < IntegerEnd; ++Index)
		{
			Grouped.push_back(Plain[Index]);
			// In "-1234567.5" IntegerEnd is 8: six digits remain after index 1 and three after
			// index 4, which gives "-1,234,567.5".
			const SIZE_T Remaining = IntegerEnd - Index - 1;
			if (Remaining > 0 && Remaining % 3 == 0)
			{
				Grouped.push_back(',');
			}
		}
		Grouped.append(Plain, IntegerEnd, std::string::npos);
		return FString(Grouped.c_str());
	}

	FString FormatInteger(int64 Value) { return GroupThousands(std::to_string(Value)); }
	FString FormatUnsigned(uint64 Value) { return GroupThousands(std::to_string(Value)); }

	FString FormatDouble(double Value)
	{
		if (std::isnan(Value))
		{
			return FString(TEXT("NaN"));
		}
		if (std::isinf(Value))
		{
			return FString(Value < 0 ? TEXT("-\u221E") : TEXT("\u221E"));
		}
		// The largest double has 309 integer digits, so sign, point, three decimals and terminator
		// still fit.
		char Buffer[400];
		std::snprintf(Buffer, sizeof(Buffer), "%.3f", Value);
		std::string Plain = Buffer;
		// 1234.500 becomes 1234.5. The point stops the loop, so 100.000 keeps the zeros of its
		// integer part.
		while (!Plain.empty() && Plain.back() == '0')
		{
			Plain.pop_back();
		}
		if (!Plain.empty() && Plain.back() == '.')
		{
			Plain.pop_back();
		}
		// A small negative value such as -0.0004 rounds to "-0.000" and is stripped to "-0" by
		// now.
		if (Plain == "-0")
		{
			Plain = "0";
		}
		return GroupThousands(Plain);
	}
}

const FText& FText::GetEmpty()
{
	static const FText Empty;
	return Empty;
}

FText FText::FromString(const FString& String)
{
	return FromString(FString(String));
}

FText FText::FromString(FString&& String)
{
	auto NewData = std::make_shared<FData>();
	NewData->Source = std::move(String);
	return FText(std::move(NewData));
}

FText FText::AsCultureInvariant(const FString& String)
{
	auto NewData = std::make_shared<FData>();
	NewData->Source = String;
	NewData->bCultureInvariant = true;
	return FText(std::move(NewData));
}

// A text that is already invariant comes back with its data still shared. Otherwise the data is
// cloned, keeping namespace and key, because setting the flag in place would change every text
// that shares it.
FText FText::AsCultureInvariant(FText Text)
{
	if (Text.IsCultureInvariant())
	{
		return Text;
	}
	auto NewData = Text.Data ? std::make_shared<FData>(*Text.Data) : std::make_shared<FData>();
	NewData->bCultureInvariant = true;
	return FText(std::move(NewData));
}

FText FText::AsLocalizable(const TCHAR* Namespace, const TCHAR* Key, const TCHAR* Source)
{
	auto NewData = std::make_shared<FData>();
	NewData->Namespace = Namespace;
	NewData->Key = Key;
	NewData->Source = Source;
	return FText(std::move(NewData));
}

FText FText::AsNumber(int64 Value)
{
	return AsCultureInvariant(FormatInteger(Value));
}

FText FText::AsNumber(uint64 Value)
{
	return AsCultureInvariant(FormatUnsigned(Value));
}

FText FText::AsNumber(double Value)
{
	return AsCultureInvariant(FormatDouble(Value));
}

// Fills numbered placeholders in a single pass: "{1}: {0}" with the integers 5 and 1200 gives
// "1,200: 5". Inserted values are not scanned again, so braces inside an argument stay as they
// are. The result is a plain text without namespace or key.
FText FText::FormatOrdered(const FText& Pattern, const std::vector<FFormatArgumentValue>& Arguments)
{
	const FString& Text = Pattern.ToString();
	const int32 Length = Text.Len();
	FString Result;
	Result.Reserve(Length);

	for (int32 Index = 0; Index < Length;)
	{
		const TCHAR Char = Text[Index];
		// A backtick makes the next character literal, so "`{0}" shows as "{0}". One at the very
		// end has nothing to escape and is copied.
		if (Char == u'`' && Index + 1 < Length)
		{
			Result.AppendChar(Text[Index + 1]);
			Index += 2;
			continue;
		}
		if (Char == u'{')
		{
			const int32 Close = Text.Find(TEXT("}"), ESearchCase::CaseSensitive, ESearchDir::FromStart, Index + 1);
			// With no closing brace, control falls through and the opening one is copied like any
			// other character.
			if (Close != INDEX_NONE)
			{
				const FString Placeholder = Text.Mid(Index + 1, Close - Index - 1).TrimStartAndEnd();
				// Nine digits at most keep the value within int32 for Atoi. Surrounding spaces are
				// allowed, while names and signs fail the digit test and leave the placeholder as
				// it was.
				bool bAllDigits = !Placeholder.IsEmpty() && Placeholder.Len() <= 9;
				for (TCHAR Digit : Placeholder)
				{
					bAllDigits &= FChar::IsDigit(Digit);
				}
				const int32 ArgumentIndex = bAllDigits ? FCString::Atoi(*Placeholder) : INDEX_NONE;
				if (ArgumentIndex >= 0 && ArgumentIndex < static_cast<int32>(Arguments.size()))
				{
					Result += Arguments[ArgumentIndex].ToFormattedString();
				}
				else
				{
					// No such argument: leave the placeholder visible.
					Result += Text.Mid(Index, Close - Index + 1);
				}
				Index = Close + 1;
				continue;
			}
		}
		Result.AppendChar(Char);
		++Index;
	}
	return FromString(std::move(Result));
}

// The reference points into the shared data, so it must not outlive the last text holding that
// data.
const FString& FText::ToString() const
{
	return Data ? Data->Source : EmptyString();
}

// A text with no characters, or with no data at all, also gives true.
bool FText::IsEmptyOrWhitespace() const
{
	for (TCHAR Char : ToString())
	{
		if (!FChar::IsWhitespace(Char))
		{
			return false;
		}
	}
	return true;
}

bool FText::IsCultureInvariant() const
{
	return Data && Data->bCultureInvariant;
}

const FString& FText::GetNamespace() const
{
	return Data ? Data->Namespace : EmptyString();
}

const FString& FText::GetKey() const
{
	return Data ? Data->Key : EmptyString();
}

const FString& FText::GetSourceString() const
{
	return Data ? Data->Source : EmptyString();
}

// The result is a new text: namespace, key and the culture-invariant flag are not carried over.
FText FText::ToUpper() const
{
	return FromString(ToString().ToUpper());
}

FText FText::ToLower() const
{
	return FromString(ToString().ToLower());
}

FString FFormatArgumentValue::ToFormattedString() const
{
	switch (Type)
	{
	case EType::Int: return FormatInteger(IntValue);
	case EType::UInt: return FormatUnsigned(UIntValue);
	case EType::Double: return FormatDouble(DoubleValue);
	case EType::Text: return TextValue.ToString();
	}
	// Reached only if Type holds a value outside the four kinds.
	return FString();
}
