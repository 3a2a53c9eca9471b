// SNumericEntryBox<NumericType>: a text field for one number.
//
// It shows Value (UndeterminedString while Value is unset, e.g. for several edited objects with
// different values). A click selects the whole number, so typed digits replace it; only
// characters that can be part of a number of the type are typed. Enter (or moving the focus
// away) commits: text that reads as a number of the type is handed to OnValueCommitted, within
// MinValue and MaxValue when they are set; any other text is dropped and the field shows Value
// again. Escape drops the edit.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Misc/Optional.h"
#include "Types/SlateEnums.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/SCompoundWidget.h"

#include <type_traits>

// The text forms of numbers that numeric entry boxes read and show.
namespace NumericEntryText
{
	// Whole text, surrounding spaces aside; false for anything else (an empty text included).
	SLATE_API bool TryParse(const FString& Text, int64& OutValue);
	SLATE_API bool TryParse(const FString& Text, double& OutValue);
	SLATE_API FString ToString(int64 Value);
	SLATE_API FString ToString(double Value);
	// Whether a typed character can be part of a number.
	SLATE_API bool IsNumberCharacter(TCHAR Character, bool bFloatingPoint);
}

template <typename NumericType>
class SNumericEntryBox : public SCompoundWidget
{
	static_assert(std::is_arithmetic_v<NumericType>, "SNumericEntryBox edits numbers");

public:
	DECLARE_DELEGATE_TwoParams(FOnValueCommitted, NumericType, ETextCommit::Type);

	SLATE_BEGIN_ARGS(SNumericEntryBox)
		: _Value()
		, _UndeterminedString(NSLOCTEXT("NumericEntryBox", "MultipleValues", "Multiple Values"))
		, _Font(FSlateFontInfo())
		, _MinDesiredValueWidth(40.0f)
	{
	}
		SLATE_ATTRIBUTE(TOptional<NumericType>, Value)
		SLATE_ATTRIBUTE(FText, UndeterminedString)
		SLATE_ATTRIBUTE(FSlateFontInfo, Font)
		SLATE_ARGUMENT(float, MinDesiredValueWidth)
		SLATE_ATTRIBUTE(TOptional<NumericType>, MinValue)
		SLATE_ATTRIBUTE(TOptional<NumericType>, MaxValue)
		SLATE_EVENT(FOnValueCommitted, OnValueCommitted)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs)
	{
		Value = InArgs._Value;
		MinValue = InArgs._MinValue;
		MaxValue = InArgs._MaxValue;
		OnValueCommitted = InArgs._OnValueCommitted;
		ChildSlot
		[
			SAssignNew(TextBox, SEditableTextBox)
			.Text_Raw(this, &SNumericEntryBox::GetValueText)
			.HintText(InArgs._UndeterminedString)
			.Font(InArgs._Font)
			.MinDesiredWidth(InArgs._MinDesiredValueWidth)
			.SelectAllTextWhenFocused(true)
			.OnIsTypedCharValid_Lambda([](const TCHAR Character) { return NumericEntryText::IsNumberCharacter(Character, bFloatingPoint); })
			.OnTextCommitted_Raw(this, &SNumericEntryBox::OnTextCommitted)
		];
	}

	TSharedRef<SEditableTextBox> GetTextBox() const { return TextBox.ToSharedRef(); }

private:
	static constexpr bool bFloatingPoint = std::is_floating_point_v<NumericType>;
	using FParsedType = std::conditional_t<bFloatingPoint, double, int64>;

	FText GetValueText() const
	{
		const TOptional<NumericType> Current = Value.Get(TOptional<NumericType>());
		return Current.IsSet() ? FText::FromString(NumericEntryText::ToString(FParsedType(Current.GetValue()))) : FText::GetEmpty();
	}

	void OnTextCommitted(const FText& NewText, ETextCommit::Type CommitType)
	{
		FParsedType Parsed = FParsedType(0);
		if (!NumericEntryText::TryParse(NewText.ToString(), Parsed))
		{
			return;
		}
		const TOptional<NumericType> Min = MinValue.Get(TOptional<NumericType>());
		const TOptional<NumericType> Max = MaxValue.Get(TOptional<NumericType>());
		const FParsedType Lowest = Min.IsSet() ? FParsedType(Min.GetValue()) : FParsedType(std::numeric_limits<NumericType>::lowest());
		const FParsedType Highest = Max.IsSet() ? FParsedType(Max.GetValue()) : FParsedType(std::numeric_limits<NumericType>::max());
		Parsed = Parsed < Lowest ? Lowest : (Parsed > Highest ? Highest : Parsed);
		OnValueCommitted.ExecuteIfBound(NumericType(Parsed), CommitType);
	}

	TAttribute<TOptional<NumericType>> Value;
	TAttribute<TOptional<NumericType>> MinValue;
	TAttribute<TOptional<NumericType>> MaxValue;
	FOnValueCommitted OnValueCommitted;
	TSharedPtr<SEditableTextBox> TextBox;
};
