// Properties and their text forms.
#include "UObject/UnrealType.h"

#include "Misc/OutputDevice.h"
#include "UObject/GCObject.h"
#include "UObject/UObjectGlobals.h"

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace
{
	// Commas and closing parentheses end a value only inside a list or structure; whitespace and
	// the terminator end it everywhere.
	bool IsValueEnd(TCHAR Char, bool bDelimited)
	{
		return Char == 0 || FChar::IsWhitespace(Char) || (bDelimited && (Char == TCHAR(',') || Char == TCHAR(')')));
	}

	const TCHAR* SkipWhitespace(const TCHAR* Buffer)
	{
		while (*Buffer && FChar::IsWhitespace(*Buffer))
		{
			++Buffer;
		}
		return Buffer;
	}

	// A quoted string with backslash escapes; returns the position after the closing quote, or
	// null when it never closes.
	const TCHAR* ReadQuoted(const TCHAR* Buffer, FString& Out)
	{
		// The caller has already seen the opening quote, so it is skipped unchecked.
		++Buffer;
		while (*Buffer && *Buffer != TCHAR('"'))
		{
			// A backslash right before the terminator is taken literally; treating it as an escape
			// would step past the end of the text.
			if (*Buffer == TCHAR('\\') && Buffer[1])
			{
				++Buffer;
				switch (*Buffer)
				{
				case TCHAR('n'): Out.AppendChar(TCHAR('\n')); break;
				case TCHAR('t'): Out.AppendChar(TCHAR('\t')); break;
				case TCHAR('r'): Out.AppendChar(TCHAR('\r')); break;
				default: Out.AppendChar(*Buffer); break;
				}
			}
			else
			{
				Out.AppendChar(*Buffer);
			}
			++Buffer;
		}
		return *Buffer == TCHAR('"') ? Buffer + 1 : nullptr;
	}

	// A value token: quoted, or up to the end of the value (whitespace ends it unless bAllowSpaces).
	const TCHAR* ReadToken(const TCHAR* Buffer, FString& Out, bool bDelimited, bool bAllowSpaces)
	{
		Buffer = SkipWhitespace(Buffer);
		if (*Buffer == TCHAR('"'))
		{
			return ReadQuoted(Buffer, Out);
		}
		const TCHAR* Start = Buffer;
		// An empty token is not an error here; null comes back only for a quote that never closes.
		while (*Buffer && !(bDelimited && (*Buffer == TCHAR(',') || *Buffer == TCHAR(')'))) && (bAllowSpaces || !FChar::IsWhitespace(*Buffer)))
		{
			++Buffer;
		}
		const TCHAR* End = Buffer;
		// Trims blanks that bAllowSpaces let through. The returned position is still the untrimmed
		// one: "ab  ,x" gives "ab" and leaves the reader at the comma.
		while (End > Start && FChar::IsWhitespace(End[-1]))
		{
			--End;
		}
		Out = FString(static_cast<int32>(End - Start), Start);
		return Buffer;
	}

	// Writes what ReadQuoted reads back. A carriage return goes out raw, which ReadQuoted accepts
	// as an ordinary character.
	void AppendQuoted(FString& ValueStr, const FString& Value)
	{
		ValueStr.AppendChar(TCHAR('"'));
		for (TCHAR Char : Value)
		{
			switch (Char)
			{
			case TCHAR('"'): ValueStr += TEXT("\\\""); break;
			case TCHAR('\\'): ValueStr += TEXT("\\\\"); break;
			case TCHAR('\n'): ValueStr += TEXT("\\n"); break;
			case TCHAR('\t'): ValueStr += TEXT("\\t"); break;
			default: ValueStr.AppendChar(Char); break;
			}
		}
		ValueStr.AppendChar(TCHAR('"'));
	}

	// A property value in raw memory for parsing into, so a failed import leaves the target as it was.
	class FScratchValue
	{
	public:
		// InitializeValue must come before the copy, which assigns to an existing value. Starting
		// from Initial lets an importer change parts of a value and keep the rest.
		FScratchValue(const FProperty* InProperty, const void* Initial) : Property(InProperty)
		{
			Storage = ::operator new(static_cast<size_t>(Property->GetSize()), std::align_val_t(static_cast<size_t>(Property->GetMinAlignment())));
			Property->InitializeValue(Storage);
			Property->CopyCompleteValue(Storage, Initial);
		}
		~FScratchValue()
		{
			// The value is destroyed before its memory goes, and the delete must name the same
			// alignment as the new.
			Property->DestroyValue(Storage);
			::operator delete(Storage, std::align_val_t(static_cast<size_t>(Property->GetMinAlignment())));
		}
		void* Get() const { return Storage; }

	private:
		const FProperty* Property;
		void* Storage;
	};

	// Makes a label from an identifier: a bool named bIsOn becomes "Is On", HTTPServer becomes
	// "HTTP Server" and Max_Count becomes "Max Count".
	FString SpellForPeople(const FString& Name, bool bIsBool)
	{
		FString Source = Name;
		// The b is dropped only before a capital, so a bool named "blocked" keeps its first
		// letter.
		if (bIsBool && Source.Len() > 1 && Source[0] == TCHAR('b') && FChar::IsUpper(Source[1]))
		{
			Source = Source.RightChop(1);
		}
		FString Result;
		for (int32 Index = 0; Index < Source.Len(); ++Index)
		{
			const TCHAR Char = Source[Index];
			if (Char == TCHAR('_'))
			{
				Result.AppendChar(TCHAR(' '));
				continue;
			}
			// A capital starts a word after a non-capital, or when a lower-case letter follows. In
			// HTTPServer the S qualifies by the second rule, while the T, T and P do not.
			const bool bStartsWord = Index > 0 && FChar::IsUpper(Char) && (!FChar::IsUpper(Source[Index - 1]) || (Index + 1 < Source.Len() && FChar::IsLower(Source[Index + 1])));
			// An underscore has already left a space, so no second one is added after it.
			if (bStartsWord && !Result.IsEmpty() && !Result.EndsWith(TEXT(" ")))
			{
				Result.AppendChar(TCHAR(' '));
			}
			Result.AppendChar(Char);
		}
		return Result;
	}
}

// FField ----------------------------------------------------------------------------------------

FField::FField(UStruct* InOwner, FName InName) : Owner(InOwner), NamePrivate(InName)
{
}

FField::~FField() = default;

UClass* FField::GetOwnerClass() const
{
	// The owner may be a structure that is not a class, in which case there is no owner class.
	return Owner && Owner->IsA(UClass::StaticClass()) ? static_cast<UClass*>(Owner) : nullptr;
}

FString FField::GetPathName() const
{
	return (Owner ? Owner->GetPathName() + TEXT(":") : FString()) + GetName();
}

bool FField::GetBoolMetaData(const FName& Key) const
{
	return GetMetaData(Key).Equals(TEXT("true"), ESearchCase::IgnoreCase);
}

int32 FField::GetIntMetaData(const FName& Key) const
{
	return FCString::Atoi(*GetMetaData(Key));
}

float FField::GetFloatMetaData(const FName& Key) const
{
	return static_cast<float>(FCString::Atof(*GetMetaData(Key)));
}

FString FField::GetDisplayNameString() const
{
	const FString* DisplayName = MetaData.Find(TEXT("DisplayName"));
	// An explicit DisplayName is used untouched; the bool test decides whether a leading b may be
	// dropped from the generated label.
	return DisplayName ? *DisplayName : SpellForPeople(GetName(), dynamic_cast<const FBoolProperty*>(this) != nullptr);
}

// FProperty -------------------------------------------------------------------------------------

FProperty::FProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps* InValueOps)
	: FField(InOwner, InName), ValueOps(InValueOps), PropertyFlags(InFlags), Offset(InOffset)
{
}

// Returns the position after the value, or null on failure. Containers rely on this to chain the
// imports of their parts.
const TCHAR* FProperty::ImportText(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	if (!Buffer)
	{
		return nullptr;
	}
	return ImportText_Internal(Buffer, Data, PortFlags, OwnerObject, ErrorText);
}

bool FProperty::ExportText_InContainer(int32 Index, FString& ValueStr, const void* Container, const void* DefaultContainer, UObject* Parent, int32 PortFlags) const
{
	// A missing default container has to be passed on as null; adding the offset to it would give
	// a bogus non-null pointer.
	ExportTextItem(ValueStr, ContainerPtrToValuePtr<void>(Container, Index), DefaultContainer ? ContainerPtrToValuePtr<void>(DefaultContainer, Index) : nullptr, Parent, PortFlags);
	return true;
}

void FProperty::ClearValue(void* Data) const
{
	// Destroying first releases what the old value holds; InitializeValue then builds a new one in
	// the same memory.
	DestroyValue(Data);
	InitializeValue(Data);
}

// Returns null so that an importer can report and fail in a single return statement. ErrorText may
// be null, which fails silently.
const TCHAR* FProperty::ImportError(FOutputDevice* ErrorText, const TCHAR* Buffer, const TCHAR* Why) const
{
	if (ErrorText)
	{
		ErrorText->Logf(ELogVerbosity::Warning, TEXT("ImportText (%s): %s in '%s'"), *GetName(), Why, Buffer);
	}
	return nullptr;
}

// Bool ------------------------------------------------------------------------------------------

FBoolProperty::FBoolProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags)
	: FProperty(InOwner, InName, InOffset, InFlags, GetPropertyValueOps<bool>())
{
}

void FBoolProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ValueStr += GetPropertyValue(PropertyValue) ? TEXT("True") : TEXT("False");
}

bool FBoolProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	return GetPropertyValue(A) == GetPropertyValue(B);
}

// Takes any of four words per value, ignoring case, so the exported True and False read back. Data
// is written only once a word has matched.
const TCHAR* FBoolProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	FString Token;
	const TCHAR* End = ReadToken(Buffer, Token, (PortFlags & PPF_Delimited) != 0, false);
	if (!End)
	{
		return ImportError(ErrorText, Buffer, TEXT("unterminated quote"));
	}
	static const TCHAR* const TrueWords[] = {TEXT("True"), TEXT("Yes"), TEXT("On"), TEXT("1")};
	static const TCHAR* const FalseWords[] = {TEXT("False"), TEXT("No"), TEXT("Off"), TEXT("0")};
	for (const TCHAR* Word : TrueWords)
	{
		if (Token.Equals(Word, ESearchCase::IgnoreCase))
		{
			SetPropertyValue(Data, true);
			return End;
		}
	}
	for (const TCHAR* Word : FalseWords)
	{
		if (Token.Equals(Word, ESearchCase::IgnoreCase))
		{
			SetPropertyValue(Data, false);
			return End;
		}
	}
	return ImportError(ErrorText, Buffer, TEXT("expected True or False"));
}

// Numbers ---------------------------------------------------------------------------------------

namespace
{
	// "%f" as the engine writes numbers, unless that loses the value (0.1f reads back, 1/3 as
	// 0.333333 does not): then the shortest text that reads back as exactly this value.
	template <typename TFloat>
	FString FloatToString(TFloat Value)
	{
		// The longest double in this format has a sign, 309 digits, a point and 6 decimals, 317
		// characters in all, so nothing is cut off.
		char Fixed[512];
		std::snprintf(Fixed, sizeof(Fixed), "%f", static_cast<double>(Value));
		if (static_cast<TFloat>(std::strtod(Fixed, nullptr)) == Value)
		{
			return FString(Fixed);
		}
		char Shortest[64];
		// to_chars writes no terminator; the size passed in keeps one byte free for it.
		const std::to_chars_result Result = std::to_chars(Shortest, Shortest + sizeof(Shortest) - 1, Value);
		*Result.ptr = 0;
		return FString(Shortest);
	}
}

FString FNumericProperty::GetNumericPropertyValueToString(const void* Data) const
{
	if (IsFloatingPoint())
	{
		const double Value = GetFloatingPointPropertyValue(Data);
		// The check for lost digits must run in the property's own precision. 0.1f widened to
		// double is not the double 0.1, so it would print a long tail instead of 0.100000.
		return GetSize() == sizeof(float) ? FloatToString(static_cast<float>(Value)) : FloatToString(Value);
	}
	return FString::Printf(TEXT("%lld"), static_cast<long long>(GetSignedIntPropertyValue(Data)));
}

namespace
{
	// Parses a number at Buffer; returns its end (or null) and the value. Integers are decimal, or
	// hexadecimal after "0x": a leading zero is no octal marker ("010" is ten). Floating-point text
	// must name a finite number: strtod's "nan" and "inf" are no values a property can hold.
	const TCHAR* ParseNumber(const TCHAR* Buffer, bool bFloatingPoint, bool bUnsigned, bool bDelimited, int64& OutInt, double& OutFloat)
	{
		Buffer = SkipWhitespace(Buffer);
		const TCHAR* Start = Buffer;
		std::string Narrow;
		// The token is cut out first and must then parse as a whole, so the number functions
		// cannot read past a delimiter.
		while (*Buffer && !IsValueEnd(*Buffer, bDelimited))
		{
			// Replacing non-ASCII characters keeps a plain narrowing from inventing digits: 0x131
			// would shrink to 0x31, which is '1'. One byte per character also keeps Narrow.size()
			// equal to the distance read.
			Narrow.push_back(*Buffer < 128 ? static_cast<char>(*Buffer) : '?');
			++Buffer;
		}
		if (Narrow.empty())
		{
			return nullptr;
		}
		// The strto functions set errno on a range error but do not clear it on success, so an old
		// ERANGE would fail a good number.
		errno = 0;
		char* ParseEnd = nullptr;
		if (bFloatingPoint)
		{
			OutFloat = std::strtod(Narrow.c_str(), &ParseEnd);
			// Accepts the C++ suffix, as in "1.5f", but only as the last character.
			if (ParseEnd && (*ParseEnd == 'f' || *ParseEnd == 'F') && ParseEnd[1] == 0)
			{
				++ParseEnd;
			}
			if (!std::isfinite(OutFloat))
			{
				return nullptr;
			}
		}
		else
		{
			const size_t Digits = Narrow[0] == '-' || Narrow[0] == '+' ? 1 : 0;
			// The sign is skipped before looking for the prefix, so "-0x10" is read in base 16 as
			// -16.
			const bool bHex = Narrow.size() > Digits + 1 && Narrow[Digits] == '0' && (Narrow[Digits + 1] == 'x' || Narrow[Digits + 1] == 'X');
			const int Base = bHex ? 16 : 10;
			// Unsigned text needs strtoull to reach 18446744073709551615; the bits travel in
			// OutInt. Text with a minus goes to strtoll, because strtoull would wrap
			// "-18446744073709551615" to 1 without an error.
			if (bUnsigned && Narrow[0] != '-')
			{
				OutInt = static_cast<int64>(std::strtoull(Narrow.c_str(), &ParseEnd, Base));
			}
			else
			{
				OutInt = std::strtoll(Narrow.c_str(), &ParseEnd, Base);
			}
		}
		// The parse must have reached the end of the token: "12abc" is refused, not read as 12.
		if (errno == ERANGE || !ParseEnd || *ParseEnd != 0 || ParseEnd == Narrow.c_str())
		{
			return nullptr;
		}
		// Start lies behind the leading blanks, so the length of the token leads exactly to its
		// end.
		return Start + Narrow.size();
	}
}

template <typename TCppType>
const TCHAR* TProperty_Numeric<TCppType>::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	int64 IntValue = 0;
	double FloatValue = 0.0;
	// The property's type selects the parser; just one of the two result variables is filled.
	const TCHAR* End = ParseNumber(Buffer, std::is_floating_point_v<TCppType>, std::is_unsigned_v<TCppType>, (PortFlags & PPF_Delimited) != 0, IntValue, FloatValue);
	if (!End)
	{
		return this->ImportError(ErrorText, Buffer, std::is_floating_point_v<TCppType> ? TEXT("expected a number") : TEXT("expected an integer"));
	}
	if constexpr (std::is_floating_point_v<TCppType>)
	{
		// The range is the property's: 1e39 is a double but no float, and must not become infinity.
		if (std::abs(FloatValue) > static_cast<double>(std::numeric_limits<TCppType>::max()))
		{
			return this->ImportError(ErrorText, Buffer, TEXT("number out of range"));
		}
		SetPropertyValue(Data, static_cast<TCppType>(FloatValue));
	}
	else
	{
		// Large uint64 values sit in IntValue as negative numbers, so a signed range check would
		// misjudge them. The cast restores the bits: 18446744073709551615 arrives as -1 and
		// becomes itself again.
		if constexpr (std::is_same_v<TCppType, uint64>)
		{
			SetPropertyValue(Data, static_cast<uint64>(IntValue));
			return End;
		}
		// The check comes before the narrowing cast, which would turn 300 into 44 for a uint8.
		if (!CanHoldValue(IntValue))
		{
			return this->ImportError(ErrorText, Buffer, TEXT("integer out of range"));
		}
		SetPropertyValue(Data, static_cast<TCppType>(IntValue));
	}
	return End;
}

// The import template is defined in this source file, so other files link against these
// instantiations; a further numeric type needs its own line here.
template class TProperty_Numeric<int8>;
template class TProperty_Numeric<int16>;
template class TProperty_Numeric<int32>;
template class TProperty_Numeric<int64>;
template class TProperty_Numeric<uint8>;
template class TProperty_Numeric<uint16>;
template class TProperty_Numeric<uint32>;
template class TProperty_Numeric<uint64>;
template class TProperty_Numeric<float>;
template class TProperty_Numeric<double>;

// Enumerations ----------------------------------------------------------------------------------

namespace
{
	// Shared by the byte and enum properties. It reports nothing itself: null covers both a broken
	// quote and an unknown name, and the caller words the error. OutValue is set only on success.
	const TCHAR* ImportEnumName(const FProperty* Property, const UEnum* Enum, const TCHAR* Buffer, int32 PortFlags, int64& OutValue)
	{
		FString Token;
		const TCHAR* End = ReadToken(Buffer, Token, (PortFlags & PPF_Delimited) != 0, false);
		if (!End)
		{
			return nullptr;
		}
		const int32 Index = Enum->GetIndexByNameString(Token);
		if (Index == INDEX_NONE)
		{
			return nullptr;
		}
		// The index is just the position in the enumeration; what gets stored is the value found
		// there.
		OutValue = Enum->GetValueByIndex(Index);
		return End;
	}

	void ExportEnumName(FString& ValueStr, const UEnum* Enum, int64 Value)
	{
		const FString Name = Enum->GetNameStringByValue(Value);
		// A value without a name, such as a combination of flags, is written as a number so that
		// it is not lost.
		ValueStr += Name.IsEmpty() ? FString::Printf(TEXT("%lld"), static_cast<long long>(Value)) : Name;
	}
}

FByteProperty::FByteProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags, UEnum* InEnum)
	: TProperty_Numeric<uint8>(InOwner, InName, InOffset, InFlags), Enum(InEnum)
{
}

FString FByteProperty::GetCPPType() const
{
	return Enum ? TEXT("TEnumAsByte<") + Enum->CppType() + TEXT(">") : FString(TEXT("uint8"));
}

void FByteProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	if (Enum)
	{
		ExportEnumName(ValueStr, Enum, GetPropertyValue(PropertyValue));
		return;
	}
	TProperty_Numeric<uint8>::ExportTextItem(ValueStr, PropertyValue, DefaultValue, Parent, PortFlags, ExportRootScope);
}

const TCHAR* FByteProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	// Without an enumeration the property is a plain uint8 and reads numbers.
	if (!Enum)
	{
		return TProperty_Numeric<uint8>::ImportText_Internal(Buffer, Data, PortFlags, OwnerObject, ErrorText);
	}
	int64 Value = 0;
	const TCHAR* End = ImportEnumName(this, Enum, Buffer, PortFlags, Value);
	if (!End)
	{
		return ImportError(ErrorText, Buffer, *(TEXT("not a value of ") + Enum->GetName()));
	}
	SetPropertyValue(Data, static_cast<uint8>(Value));
	return End;
}

FEnumProperty::FEnumProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps* InValueOps, UEnum* InEnum, FNumericProperty* InUnderlyingProp)
	: FProperty(InOwner, InName, InOffset, InFlags, InValueOps), Enum(InEnum), UnderlyingProp(InUnderlyingProp)
{
	// The other methods use Enum without a null test and rely on this check.
	checkf(Enum != nullptr, TEXT("Enum property %s has no enumeration"), *InName.ToString());
}

FEnumProperty::~FEnumProperty()
{
	// The property owns the numeric property it was given, so the caller must not delete it or
	// share it.
	delete UnderlyingProp;
}

FString FEnumProperty::GetCPPType() const
{
	return Enum->CppType();
}

void FEnumProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	// UnderlyingProp works directly on the address of this property's value; it knows the
	// integer's width, which the enumeration does not tell here.
	ExportEnumName(ValueStr, Enum, UnderlyingProp->GetSignedIntPropertyValue(PropertyValue));
}

bool FEnumProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	return UnderlyingProp->GetSignedIntPropertyValue(A) == UnderlyingProp->GetSignedIntPropertyValue(B);
}

const TCHAR* FEnumProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	int64 Value = 0;
	const TCHAR* End = ImportEnumName(this, Enum, Buffer, PortFlags, Value);
	if (!End)
	{
		return ImportError(ErrorText, Buffer, *(TEXT("not a value of ") + Enum->GetName()));
	}
	UnderlyingProp->SetIntPropertyValue(Data, Value);
	return End;
}

// Strings and names -----------------------------------------------------------------------------

FStrProperty::FStrProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags)
	: FProperty(InOwner, InName, InOffset, InFlags, GetPropertyValueOps<FString>())
{
}

void FStrProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	// In a list or structure the text must be quoted, or a comma or ')' in it would end the value
	// early. On its own it is written raw.
	if (PortFlags & PPF_Delimited)
	{
		AppendQuoted(ValueStr, GetPropertyValue(PropertyValue));
	}
	else
	{
		ValueStr += GetPropertyValue(PropertyValue);
	}
}

bool FStrProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	return GetPropertyValue(A) == GetPropertyValue(B);
}

const TCHAR* FStrProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	const bool bDelimited = (PortFlags & PPF_Delimited) != 0;
	FString Value;
	const TCHAR* End;
	// Without delimiters and without an opening quote nothing marks an end, so leading blanks,
	// commas and trailing blanks all belong to the string.
	if (!bDelimited && *SkipWhitespace(Buffer) != TCHAR('"'))
	{
		// A whole value of its own: all of the text is the string.
		Value = FString(Buffer);
		End = Buffer + Value.Len();
	}
	else
	{
		// Spaces are allowed, so a bare Hello World in a list reads as one value up to the comma,
		// with outer blanks trimmed.
		End = ReadToken(Buffer, Value, bDelimited, true);
	}
	if (!End)
	{
		return ImportError(ErrorText, Buffer, TEXT("unterminated quote"));
	}
	SetPropertyValue(Data, Value);
	return End;
}

FNameProperty::FNameProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags)
	: FProperty(InOwner, InName, InOffset, InFlags, GetPropertyValueOps<FName>())
{
}

void FNameProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	if (PortFlags & PPF_Delimited)
	{
		AppendQuoted(ValueStr, GetPropertyValue(PropertyValue).ToString());
	}
	else
	{
		ValueStr += GetPropertyValue(PropertyValue).ToString();
	}
}

bool FNameProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	return GetPropertyValue(A) == GetPropertyValue(B);
}

const TCHAR* FNameProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	FString Value;
	// Unlike a string, a name goes through ReadToken even when it stands alone, so blanks around
	// it are dropped.
	const TCHAR* End = ReadToken(Buffer, Value, (PortFlags & PPF_Delimited) != 0, true);
	if (!End)
	{
		return ImportError(ErrorText, Buffer, TEXT("unterminated quote"));
	}
	SetPropertyValue(Data, FName(*Value));
	return End;
}

// Structures ------------------------------------------------------------------------------------

FStructProperty::FStructProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps* InValueOps, UScriptStruct* InStruct)
	: FProperty(InOwner, InName, InOffset, InFlags, InValueOps), Struct(InStruct)
{
	checkf(Struct != nullptr, TEXT("Struct property %s has no structure"), *InName.ToString());
}

// A structure's own export function comes first. If there is none, or it returns false, the fields
// are written as (A=1,B=2).
void FStructProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	const FCppStructOps& Ops = Struct->GetCppStructOps();
	if (Ops.ExportTextItem && Ops.ExportTextItem(PropertyValue, ValueStr, DefaultValue, Parent, PortFlags, ExportRootScope))
	{
		return;
	}
	ValueStr.AppendChar(TCHAR('('));
	bool bFirst = true;
	for (TFieldIterator<FProperty> It(Struct); It; ++It)
	{
		if (!bFirst)
		{
			ValueStr.AppendChar(TCHAR(','));
		}
		bFirst = false;
		ValueStr += It->GetName();
		ValueStr.AppendChar(TCHAR('='));
		// Fields are written delimited whatever the caller asked for, so that strings in them are
		// quoted and the import can find where each ends.
		It->ExportTextItem(ValueStr, It->ContainerPtrToValuePtr<void>(PropertyValue), nullptr, Parent, PortFlags | PPF_Delimited, ExportRootScope);
	}
	ValueStr.AppendChar(TCHAR(')'));
}

bool FStructProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	return Struct->CompareScriptStruct(A, B, PortFlags);
}

// Visits just the fields that hold object references; nested structures are reached through their
// own property's version of this method.
void FStructProperty::AddReferencedObjects(void* Value, FReferenceCollector& Collector) const
{
	for (TFieldIterator<FProperty> It(Struct); It; ++It)
	{
		if (It->ContainsObjectReference())
		{
			It->AddReferencedObjects(It->ContainerPtrToValuePtr<void>(Value), Collector);
		}
	}
}

bool FStructProperty::ContainsObjectReference() const
{
	// Asks each field in turn, so a reference deep inside nested structures makes the outer one
	// count as well.
	for (TFieldIterator<FProperty> It(Struct); It; ++It)
	{
		if (It->ContainsObjectReference())
		{
			return true;
		}
	}
	return false;
}

const TCHAR* FStructProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	// Starts as a copy of the target, so fields the text does not name keep their values: "(B=5)"
	// read into A=1, B=2 gives A=1, B=5. An error on the way leaves Data as it was.
	FScratchValue Scratch(this, Data);
	const FCppStructOps& Ops = Struct->GetCppStructOps();
	const TCHAR* Start = SkipWhitespace(Buffer);
	// A leading '(' selects the field form even when the structure has its own import function.
	if (Ops.ImportTextItem && *Start != TCHAR('('))
	{
		const TCHAR* Cursor = Start;
		if (!Ops.ImportTextItem(Scratch.Get(), Cursor, PortFlags, OwnerObject, ErrorText))
		{
			return ImportError(ErrorText, Buffer, *(TEXT("not a valid ") + Struct->GetName()));
		}
		CopyCompleteValue(Data, Scratch.Get());
		return Cursor;
	}
	if (*Start != TCHAR('('))
	{
		return ImportError(ErrorText, Buffer, TEXT("expected '('"));
	}
	const TCHAR* Cursor = SkipWhitespace(Start + 1);
	// Fields may come in any order, and a repeated one takes its last value. Text that ends early
	// leaves an empty field name, which fails below and so ends the loop.
	while (*Cursor != TCHAR(')'))
	{
		const TCHAR* NameStart = Cursor;
		while (*Cursor && (FChar::IsAlnum(*Cursor) || *Cursor == TCHAR('_')))
		{
			++Cursor;
		}
		const FString FieldName(static_cast<int32>(Cursor - NameStart), NameStart);
		Cursor = SkipWhitespace(Cursor);
		if (FieldName.IsEmpty() || *Cursor != TCHAR('='))
		{
			return ImportError(ErrorText, Buffer, TEXT("expected Field=Value"));
		}
		// FNAME_Find looks the name up without adding it, so misspelt fields do not fill the name
		// table.
		FProperty* Field = Struct->FindPropertyByName(FName(*FieldName, FNAME_Find));
		if (!Field)
		{
			return ImportError(ErrorText, Buffer, *(TEXT("unknown field ") + FieldName));
		}
		// The cursor is on '=', so the value starts one further. The field writes into the scratch
		// copy, not into Data.
		Cursor = Field->ImportText(Cursor + 1, Field->ContainerPtrToValuePtr<void>(Scratch.Get()), PortFlags | PPF_Delimited, OwnerObject, ErrorText);
		if (!Cursor)
		{
			return ImportError(ErrorText, Buffer, *(TEXT("bad value for field ") + FieldName));
		}
		Cursor = SkipWhitespace(Cursor);
		// After a comma the loop tests for ')' again, so a trailing comma as in "(A=1,)" is
		// accepted.
		if (*Cursor == TCHAR(','))
		{
			Cursor = SkipWhitespace(Cursor + 1);
		}
		else if (*Cursor != TCHAR(')'))
		{
			return ImportError(ErrorText, Buffer, TEXT("expected ',' or ')'"));
		}
	}
	// The target changes here, after the closing parenthesis has been found and no step can fail
	// any more.
	CopyCompleteValue(Data, Scratch.Get());
	return Cursor + 1;
}

// Arrays ----------------------------------------------------------------------------------------

FArrayProperty::FArrayProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps* InValueOps, const FScriptArrayOps* InArrayOps, FProperty* InInner)
	: FProperty(InOwner, InName, InOffset, InFlags, InValueOps), Inner(InInner), ArrayOps(InArrayOps)
{
}

FArrayProperty::~FArrayProperty()
{
	// The array property owns the property that describes its elements.
	delete Inner;
}

uint8* FScriptArrayHelper::GetRawPtr(int32 Index) const
{
	// Elements lie one Inner size apart: with 4-byte elements, index 3 is 12 bytes in. The index
	// is not checked, and a resize can move the storage, so the pointer should not be kept across
	// one.
	return static_cast<uint8*>(Property->ArrayOps->GetData(Array)) + static_cast<SIZE_T>(Index) * Property->Inner->GetSize();
}

int32 FScriptArrayHelper::AddValue()
{
	const int32 Index = Num();
	Resize(Index + 1);
	// Gives back an index and not a pointer; callers fetch the address after the resize.
	return Index;
}

void FArrayProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	// Writes (1,2,3), or () for an empty array, with elements delimited for the same reason as
	// structure fields.
	FScriptArrayHelper Helper(this, PropertyValue);
	ValueStr.AppendChar(TCHAR('('));
	for (int32 Index = 0; Index < Helper.Num(); ++Index)
	{
		if (Index > 0)
		{
			ValueStr.AppendChar(TCHAR(','));
		}
		Inner->ExportTextItem(ValueStr, Helper.GetRawPtr(Index), nullptr, Parent, PortFlags | PPF_Delimited, ExportRootScope);
	}
	ValueStr.AppendChar(TCHAR(')'));
}

bool FArrayProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	FScriptArrayHelper HelperA(this, A);
	FScriptArrayHelper HelperB(this, B);
	// Equal lengths are required first, so the loop can index both arrays by one count; order
	// matters.
	if (HelperA.Num() != HelperB.Num())
	{
		return false;
	}
	for (int32 Index = 0; Index < HelperA.Num(); ++Index)
	{
		if (!Inner->Identical(HelperA.GetRawPtr(Index), HelperB.GetRawPtr(Index), PortFlags))
		{
			return false;
		}
	}
	return true;
}

void FArrayProperty::AddReferencedObjects(void* Value, FReferenceCollector& Collector) const
{
	FScriptArrayHelper Helper(this, Value);
	for (int32 Index = 0; Index < Helper.Num(); ++Index)
	{
		// Passes the address inside the array, so the collector works on the stored element and
		// not on a copy.
		Inner->AddReferencedObjects(Helper.GetRawPtr(Index), Collector);
	}
}

const TCHAR* FArrayProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	const TCHAR* Cursor = SkipWhitespace(Buffer);
	if (*Cursor != TCHAR('('))
	{
		return ImportError(ErrorText, Buffer, TEXT("expected '('"));
	}
	FScratchValue Scratch(this, Data);
	FScriptArrayHelper Helper(this, Scratch.Get());
	// Array text replaces the whole content, so the copied elements are dropped; a structure
	// import keeps what is not named.
	Helper.EmptyValues();
	Cursor = SkipWhitespace(Cursor + 1);
	while (*Cursor != TCHAR(')'))
	{
		// The element must exist before it can be parsed into. If parsing fails, it disappears
		// with the scratch array.
		const int32 Index = Helper.AddValue();
		Cursor = Inner->ImportText(Cursor, Helper.GetRawPtr(Index), PortFlags | PPF_Delimited, OwnerObject, ErrorText);
		if (!Cursor)
		{
			return ImportError(ErrorText, Buffer, TEXT("bad element"));
		}
		Cursor = SkipWhitespace(Cursor);
		// A comma does not announce another element: "(1,2,)" gives two.
		if (*Cursor == TCHAR(','))
		{
			Cursor = SkipWhitespace(Cursor + 1);
		}
		else if (*Cursor != TCHAR(')'))
		{
			return ImportError(ErrorText, Buffer, TEXT("expected ',' or ')'"));
		}
	}
	CopyCompleteValue(Data, Scratch.Get());
	return Cursor + 1;
}

// Objects ---------------------------------------------------------------------------------------

FObjectPropertyBase::FObjectPropertyBase(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps* InValueOps, UClass* InPropertyClass)
	: FProperty(InOwner, InName, InOffset, InFlags, InValueOps), PropertyClass(InPropertyClass)
{
}

void FObjectPropertyBase::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	UObject* Object = GetObjectPropertyValue(PropertyValue);
	// The full path is written, which the import below can walk from the package down.
	ValueStr += Object ? Object->GetPathName() : FString(TEXT("None"));
}

bool FObjectPropertyBase::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	return GetObjectPropertyValue(A) == GetObjectPropertyValue(B);
}

void FObjectPropertyBase::AddReferencedObjects(void* Value, FReferenceCollector& Collector) const
{
	// Treats the value as a plain UObject pointer and hands the slot over by reference. A property
	// that stores its reference in another form cannot use this version.
	UObject*& Object = *static_cast<UObject**>(Value);
	Collector.AddReferencedObject(Object);
}

// Import asks this before storing an object, so a derived property can set a stricter rule. Object
// must not be null.
bool FObjectPropertyBase::AllowObject(UObject* Object) const
{
	return Object->IsA(PropertyClass);
}

const TCHAR* FObjectPropertyBase::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	FString Path;
	const TCHAR* End = ReadToken(Buffer, Path, (PortFlags & PPF_Delimited) != 0, false);
	if (!End)
	{
		return ImportError(ErrorText, Buffer, TEXT("unterminated quote"));
	}
	// Empty text and None both mean a null reference and count as success.
	if (Path.IsEmpty() || Path.Equals(TEXT("None"), ESearchCase::IgnoreCase))
	{
		SetObjectPropertyValue(Data, nullptr);
		return End;
	}
	// ANY_PACKAGE accepts a bare name as well as a full path. No class is passed because
	// AllowObject decides what fits.
	UObject* Object = StaticFindObject(nullptr, ANY_PACKAGE, *Path);
	if (!Object || !AllowObject(Object))
	{
		return ImportError(ErrorText, Buffer, *(TEXT("no such object of class ") + PropertyClass->GetName()));
	}
	SetObjectPropertyValue(Data, Object);
	return End;
}

FString FObjectProperty::GetCPPType() const
{
	return TEXT("U") + PropertyClass->GetName() + TEXT("*");
}

// The stored object is itself a class, so the property class is UClass; MetaClass separately
// limits which classes are accepted.
FClassProperty::FClassProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps* InValueOps, UClass* InMetaClass, bool bInSubclassOf)
	: FObjectProperty(InOwner, InName, InOffset, InFlags, InValueOps, UClass::StaticClass()), MetaClass(InMetaClass), bSubclassOf(bInSubclassOf)
{
}

FString FClassProperty::GetCPPType() const
{
	return bSubclassOf ? TEXT("TSubclassOf<U") + MetaClass->GetName() + TEXT(">") : FString(TEXT("UClass*"));
}

bool FClassProperty::AllowObject(UObject* Object) const
{
	// IsA must come first: it makes the cast valid before IsChildOf is asked.
	return Object->IsA(UClass::StaticClass()) && static_cast<UClass*>(Object)->IsChildOf(MetaClass);
}
