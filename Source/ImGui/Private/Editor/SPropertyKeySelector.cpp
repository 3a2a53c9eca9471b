/*
 * Binds an SKeySelector to a property handle: the selector asks GetCurrentKey for the key to show
 * and reports a choice to OnKeyChanged, so no copy of the key is kept here.
 */
#include "SPropertyKeySelector.h"

#include "PropertyHandle.h"
#include "SKeySelector.h"

void SPropertyKeySelector::Construct(const FArguments& InArgs, const TSharedPtr<IPropertyHandle>& InKeyHandle)
{
	KeyHandle = InKeyHandle;

	ChildSlot
	[
		SNew(SKeySelector)
		.CurrentKey(this, &SPropertyKeySelector::GetCurrentKey)
		.OnKeyChanged(this, &SPropertyKeySelector::OnKeyChanged)
		.Font(InArgs._Font)
	];
}

TOptional<FKey> SPropertyKeySelector::GetCurrentKey() const
{
	TArray<const void*> RawData;
	if (KeyHandle.IsValid())
	{
		KeyHandle->AccessRawData(RawData);
	}
	if (RawData.Num() == 0 || RawData[0] == nullptr)
	{
		return FKey();
	}

	const FKey& FirstKey = *static_cast<const FKey*>(RawData[0]);
	// Keys F1, null, F1 give F1; keys F1, F2 give unset.
	for (int32 Index = 1; Index < RawData.Num(); ++Index)
	{
		// An object that is gone holds no key to disagree with.
		if (RawData[Index] != nullptr && *static_cast<const FKey*>(RawData[Index]) != FirstKey)
		{
			return TOptional<FKey>();
		}
	}
	return FirstKey;
}

void SPropertyKeySelector::OnKeyChanged(TSharedPtr<FKey> SelectedKey)
{
	// A null selection is ignored and leaves the stored keys as they are.
	if (KeyHandle.IsValid() && SelectedKey.IsValid())
	{
		KeyHandle->SetValueFromFormattedString(SelectedKey->ToString());
	}
}
