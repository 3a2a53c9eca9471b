#include "SPropertyTriStateCheckBox.h"

#include "PropertyHandle.h"
#include "Widgets/Input/SCheckBox.h"

namespace
{
	constexpr uint8 NumCheckBoxStates = 3;

	// The state shown for what the handle gave; anything but one clear value shows Undetermined.
	ECheckBoxState ToCheckBoxState(FPropertyAccess::Result Result, uint8 Value)
	{
		return Result == FPropertyAccess::Success && Value < NumCheckBoxStates
			? static_cast<ECheckBoxState>(Value)
			: ECheckBoxState::Undetermined;
	}
}

void SPropertyTriStateCheckBox::Construct(const FArguments& InArgs, const TSharedPtr<IPropertyHandle>& InPropertyHandle)
{
	PropertyHandle = InPropertyHandle;

	ChildSlot
	[
		SNew(SCheckBox)
		.IsChecked(this, &SPropertyTriStateCheckBox::GetCheckBoxState)
		.OnCheckStateChanged(this, &SPropertyTriStateCheckBox::OnCheckBoxStateChanged)
	];
}

ECheckBoxState SPropertyTriStateCheckBox::GetCheckBoxState() const
{
	uint8 Value = 0;
	const FPropertyAccess::Result Result = PropertyHandle.IsValid() ? PropertyHandle->GetValue(Value) : FPropertyAccess::Fail;
	return ToCheckBoxState(Result, Value);
}

void SPropertyTriStateCheckBox::OnCheckBoxStateChanged(ECheckBoxState ProposedState)
{
	// The check box would only flip between two states; the round goes through all three.
	uint8 Value = 0;
	const FPropertyAccess::Result Result = PropertyHandle.IsValid() ? PropertyHandle->GetValue(Value) : FPropertyAccess::Fail;
	if (Result == FPropertyAccess::Fail)
	{
		return;
	}
	const uint8 Current = static_cast<uint8>(ToCheckBoxState(Result, Value));
	PropertyHandle->SetValue(static_cast<uint8>((Current + 2) % NumCheckBoxStates));
}
