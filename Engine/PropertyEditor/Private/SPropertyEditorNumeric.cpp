/*
 * Edits numeric properties in an entry box, using double for floating-point properties and int64
 * for the others. The box polls GetValue for its text and hands committed input to CommitValue;
 * both go through the handle's formatted string, so the various property widths need no code of
 * their own. Limits come from the property's metadata when the box is made.
 */
#include "SPropertyEditorNumeric.h"

#include "EditorStyleSet.h"
#include "Logging/LogMacros.h"
#include "PropertyHandle.h"
#include "UObject/UnrealType.h"
#include "Widgets/Input/SNumericEntryBox.h"

DEFINE_LOG_CATEGORY_STATIC(LogPropertyNumeric, Log, All);

void SPropertyEditorNumeric::Construct(const FArguments&, const TSharedRef<IPropertyHandle>& InPropertyHandle)
{
	PropertyHandle = InPropertyHandle;
	const FNumericProperty* Numeric = CastField<FNumericProperty>(InPropertyHandle->GetProperty());
	checkf(Numeric != nullptr, TEXT("SPropertyEditorNumeric of %s needs a numeric property (Engine/PropertyEditor/Private/SPropertyEditorNumeric)"),
		*InPropertyHandle->GetPropertyPath());
	// The choice of type here fixes NumericType for reading, limits and committing alike.
	ChildSlot[Numeric->IsFloatingPoint() ? MakeEntryBox<double>() : MakeEntryBox<int64>()];
}

template <typename NumericType>
TSharedRef<SWidget> SPropertyEditorNumeric::MakeEntryBox()
{
	const TSharedRef<SNumericEntryBox<NumericType>> Box = SNew(SNumericEntryBox<NumericType>)
		.Font(FEditorStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont")))
		.Value_Raw(this, &SPropertyEditorNumeric::GetValue<NumericType>)
		.MinValue(GetClamp<NumericType>(TEXT("ClampMin")))
		.MaxValue(GetClamp<NumericType>(TEXT("ClampMax")))
		.OnValueCommitted_Lambda([this](NumericType NewValue, ETextCommit::Type) { CommitValue(NewValue); });
	TextBox = Box->GetTextBox();
	return Box;
}

template <typename NumericType>
TOptional<NumericType> SPropertyEditorNumeric::GetValue() const
{
	FString Text;
	NumericType Value = NumericType(0);
	// An unset result stands for objects that hold different values, a failed read or text that
	// does not parse, so none of these appears as 0.
	if (PropertyHandle->GetValueAsFormattedString(Text) != FPropertyAccess::Success || !NumericEntryText::TryParse(Text, Value))
	{
		return TOptional<NumericType>();
	}
	return Value;
}

template <typename NumericType>
TOptional<NumericType> SPropertyEditorNumeric::GetClamp(const TCHAR* MetaDataKey) const
{
	NumericType Value = NumericType(0);
	// A missing or unparsable limit leaves that side open.
	if (!PropertyHandle->HasMetaData(MetaDataKey) || !NumericEntryText::TryParse(PropertyHandle->GetMetaData(MetaDataKey), Value))
	{
		return TOptional<NumericType>();
	}
	return Value;
}

template <typename NumericType>
void SPropertyEditorNumeric::CommitValue(NumericType NewValue)
{
	// An int64 can exceed the property's range: 300 typed for a uint8 property is logged and
	// dropped, and the old value stays. Floating-point input skips this check.
	if constexpr (!std::is_floating_point_v<NumericType>)
	{
		const FNumericProperty* Numeric = CastField<FNumericProperty>(PropertyHandle->GetProperty());
		if (!Numeric->CanHoldValue(NewValue))
		{
			UE_LOG(LogPropertyNumeric, Warning, TEXT("%lld does not fit %s (%s); the value stays."), static_cast<long long>(NewValue),
				*PropertyHandle->GetPropertyPath(), *Numeric->GetCPPType());
			return;
		}
	}
	PropertyHandle->SetValueFromFormattedString(NumericEntryText::ToString(NewValue));
}
