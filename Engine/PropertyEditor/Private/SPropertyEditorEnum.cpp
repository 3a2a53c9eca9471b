/*
 * Edits an enumeration property through a combo button whose text is read from the handle on
 * demand. Construct collects the indices worth offering, MakeMenu makes one button for each of
 * them, and SelectEntry writes the choice back. Values travel as entry names in both directions,
 * so an enum class and a byte holding an enumeration take the same path.
 */
#include "SPropertyEditorEnum.h"

#include "EditorStyleSet.h"
#include "PropertyHandle.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

void SPropertyEditorEnum::Construct(const FArguments&, const TSharedRef<IPropertyHandle>& InPropertyHandle, UEnum* InEnum)
{
	checkf(InEnum != nullptr, TEXT("SPropertyEditorEnum of %s needs an enumeration (Engine/PropertyEditor/Private/SPropertyEditorEnum)"),
		*InPropertyHandle->GetPropertyPath());
	PropertyHandle = InPropertyHandle;
	Enum = InEnum;
	// The last entry is the MAX the reflection adds; it is no value to choose.
	for (int32 Index = 0; Index + 1 < Enum->NumEnums(); ++Index)
	{
		// ShownEntries keeps the enumeration's own indices: with four entries of which entry 1 is
		// hidden, it becomes 0 and 2.
		if (!Enum->HasMetaData(TEXT("Hidden"), Index))
		{
			ShownEntries.Add(Index);
		}
	}
	const FSlateFontInfo Font = FEditorStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont"));
	ChildSlot
	[
		SAssignNew(ComboButton, SComboButton)
		.OnGetMenuContent_Raw(this, &SPropertyEditorEnum::MakeMenu)
		.ButtonContent()
		[
			SNew(STextBlock).Text_Raw(this, &SPropertyEditorEnum::GetValueText).Font(Font)
		]
	];
}

UEnum* SPropertyEditorEnum::GetPropertyEnum(const FProperty* Property)
{
	if (const FEnumProperty* EnumProperty = CastField<FEnumProperty>(Property))
	{
		return EnumProperty->GetEnum();
	}
	const FNumericProperty* Numeric = CastField<FNumericProperty>(Property);
	// A plain number has no enumeration, so it yields null just as a property that is not numeric
	// does.
	return Numeric ? Numeric->GetIntPropertyEnum() : nullptr;
}

FText SPropertyEditorEnum::GetValueText() const
{
	FString Value;
	const FPropertyAccess::Result Result = PropertyHandle->GetValueAsFormattedString(Value);
	if (Result == FPropertyAccess::MultipleValues)
	{
		return NSLOCTEXT("PropertyEditor", "MultipleValues", "Multiple Values");
	}
	// The handle gives the entry's name, which is mapped to its display name. Text that matches no
	// entry is shown as it is.
	const int32 Index = Result == FPropertyAccess::Success ? Enum->GetIndexByNameString(Value) : INDEX_NONE;
	return FText::FromString(Index != INDEX_NONE ? Enum->GetDisplayNameStringByIndex(Index) : Value);
}

TSharedRef<SWidget> SPropertyEditorEnum::MakeMenu()
{
	const FSlateFontInfo Font = FEditorStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont"));
	const TSharedRef<SVerticalBox> Menu = SNew(SVerticalBox);
	// The menu lives in the window and may outlast this widget.
	const TWeakPtr<SPropertyEditorEnum> WeakSelf = SharedThis(this);
	for (const int32 Index : ShownEntries)
	{
		Menu->AddSlot().AutoHeight()
		[
			SNew(SButton)
			.bDrawFrame(false)
			.IsFocusable(false)
			.ContentPadding(FMargin(6.0f, 3.0f))
			.Text(FText::FromString(Enum->GetDisplayNameStringByIndex(Index)))
			.Font(Font)
			.OnClicked_Lambda([WeakSelf, Index]()
			{
				// The pinned pointer keeps this widget alive until SelectEntry returns, even if
				// the write rebuilds the panel around it.
				if (const TSharedPtr<SPropertyEditorEnum> Self = WeakSelf.Pin())
				{
					Self->SelectEntry(Index);
				}
				return FReply::Handled();
			})
		];
	}
	return Menu;
}

void SPropertyEditorEnum::SelectEntry(int32 EnumIndex)
{
	// Closed first: the write may rebuild the panel this drop-down sits in.
	ComboButton->SetIsOpen(false);
	// Writes the entry's name, not its display name, since GetValueText looks the value up by
	// name.
	PropertyHandle->SetValueFromFormattedString(Enum->GetNameStringByIndex(EnumIndex));
}
