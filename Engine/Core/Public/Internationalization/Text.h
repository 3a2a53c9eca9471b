// FText: text meant for people to read, tagged with where it came from.
//
// A localizable text keeps its namespace, key and source string (NSLOCTEXT / LOCTEXT); texts made
// from plain strings carry none. There is a single culture here, so the displayed string is the
// source string. An FText is immutable and shares its data: copying one never allocates, and
// the texts the LOCTEXT macros make are built once per call site.
//
// Format fills "{0}", "{1}", ... with its ordered arguments; a placeholder without an argument
// stays as written, and a backtick makes the next character literal ("`{0}" shows "{0}").
// Numbers are shown as the invariant culture shows them: grouped thousands ("12,345") and at
// most three decimals ("0.125", "3.142").
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"

#include <memory>
#include <vector>

class FFormatArgumentValue;

class CORE_API FText
{
public:
	FText() = default;

	static const FText& GetEmpty();
	static FText FromString(const FString& String);
	static FText FromString(FString&& String);
	static FText FromName(const FName& Name) { return FromString(Name.ToString()); }
	// A text that is the same in every culture and never needs translating.
	static FText AsCultureInvariant(const FString& String);
	static FText AsCultureInvariant(FText Text);
	// What the NSLOCTEXT and LOCTEXT macros build.
	static FText AsLocalizable(const TCHAR* Namespace, const TCHAR* Key, const TCHAR* Source);

	static FText AsNumber(int32 Value) { return AsNumber(static_cast<int64>(Value)); }
	static FText AsNumber(uint32 Value) { return AsNumber(static_cast<uint64>(Value)); }
	static FText AsNumber(int64 Value);
	static FText AsNumber(uint64 Value);
	static FText AsNumber(float Value) { return AsNumber(static_cast<double>(Value)); }
	static FText AsNumber(double Value);

	template<typename... ArgTypes>
	static FText Format(const FText& Pattern, ArgTypes&&... Args);
	static FText FormatOrdered(const FText& Pattern, const std::vector<FFormatArgumentValue>& Arguments);

	const FString& ToString() const;
	bool IsEmpty() const { return ToString().IsEmpty(); }
	bool IsEmptyOrWhitespace() const;
	bool IsCultureInvariant() const;
	// Whether the text came from NSLOCTEXT/LOCTEXT (it then has a key).
	bool IsLocalizable() const { return !GetKey().IsEmpty(); }

	const FString& GetNamespace() const;
	const FString& GetKey() const;
	const FString& GetSourceString() const;

	// Compares what the texts show; texts have no == on purpose, as in the engine.
	bool EqualTo(const FText& Other) const { return ToString().Equals(Other.ToString(), ESearchCase::CaseSensitive); }
	bool EqualToCaseIgnored(const FText& Other) const { return ToString().Equals(Other.ToString(), ESearchCase::IgnoreCase); }
	// True when both are the very same text (one shared data block), or both are empty-made.
	bool IdenticalTo(const FText& Other) const { return Data == Other.Data; }
	int32 CompareTo(const FText& Other) const { return ToString().Compare(Other.ToString()); }

	FText ToUpper() const;
	FText ToLower() const;

private:
	struct FData;
	explicit FText(std::shared_ptr<const FData> InData) : Data(std::move(InData)) {}

	std::shared_ptr<const FData> Data;
};

// One argument of FText::Format: a number or a text.
class CORE_API FFormatArgumentValue
{
public:
	enum class EType : uint8
	{
		Int,
		UInt,
		Double,
		Text,
	};

	FFormatArgumentValue(int32 Value) : Type(EType::Int), IntValue(Value) {}
	FFormatArgumentValue(int64 Value) : Type(EType::Int), IntValue(Value) {}
	FFormatArgumentValue(uint32 Value) : Type(EType::UInt), UIntValue(Value) {}
	FFormatArgumentValue(uint64 Value) : Type(EType::UInt), UIntValue(Value) {}
	FFormatArgumentValue(float Value) : Type(EType::Double), DoubleValue(Value) {}
	FFormatArgumentValue(double Value) : Type(EType::Double), DoubleValue(Value) {}
	FFormatArgumentValue(const FText& Value) : Type(EType::Text), TextValue(Value) {}

	EType GetType() const { return Type; }
	// The argument as Format shows it.
	FString ToFormattedString() const;

private:
	EType Type;
	int64 IntValue = 0;
	uint64 UIntValue = 0;
	double DoubleValue = 0.0;
	FText TextValue;
};

template<typename... ArgTypes>
FText FText::Format(const FText& Pattern, ArgTypes&&... Args)
{
	return FormatOrdered(Pattern, std::vector<FFormatArgumentValue>{FFormatArgumentValue(std::forward<ArgTypes>(Args))...});
}

// Localizable text literals. Each call site builds its text once and hands out shared copies.
#define NSLOCTEXT(InNamespace, InKey, InSource) \
	([]() -> const FText& { static const FText LocText = FText::AsLocalizable(TEXT(InNamespace), TEXT(InKey), TEXT(InSource)); return LocText; }())
// Needs LOCTEXT_NAMESPACE defined (a string literal) where it is used.
#define LOCTEXT(InKey, InSource) NSLOCTEXT(LOCTEXT_NAMESPACE, InKey, InSource)
#define INVTEXT(InSource) \
	([]() -> const FText& { static const FText InvText = FText::AsCultureInvariant(FString(TEXT(InSource))); return InvText; }())
