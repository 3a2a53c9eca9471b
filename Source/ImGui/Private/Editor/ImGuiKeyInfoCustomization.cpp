/*
 * Lays out a key info property on one details row. CustomizeHeader puts the key selector first,
 * then appends a name and a check box for each modifier, and hands the finished row to the value
 * column. The selector and the check boxes each get their own child handle and read and write the
 * property through it, so no state is kept here.
 */
#include "ImGuiKeyInfoCustomization.h"

#include "SPropertyKeySelector.h"
#include "SPropertyTriStateCheckBox.h"

#include "DetailWidgetRow.h"
#include "EditorStyleSet.h"
#include "PropertyHandle.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"

namespace
{
	constexpr float ValueMaxDesiredWidth = 400.0f;
	// With the padding of 4 the selector takes 204 of the row's maximum desired width of 400,
	// leaving 196 for the four modifiers.
	constexpr float KeySelectorWidth = 200.0f;
	// Right of every part of the row.
	const FMargin PartPadding(0.0f, 0.0f, 4.0f, 0.0f);

	// Each entry is looked up as a field name, so it must match the structure; the order here is
	// the order on the row.
	const TCHAR* const ModifierNames[] = { TEXT("Shift"), TEXT("Ctrl"), TEXT("Alt"), TEXT("Cmd") };

	// The fields are the structure's own: a missing one means the reflection and this editor disagree.
	TSharedRef<IPropertyHandle> GetChildHandleChecked(const TSharedRef<IPropertyHandle>& StructHandle, const TCHAR* Name)
	{
		const TSharedPtr<IPropertyHandle> Child = StructHandle->GetChildHandle(FName(Name));
		checkf(Child.IsValid(), TEXT("No field '%s' in the key info property '%s'."), Name, *StructHandle->GetPropertyPath());
		return Child.ToSharedRef();
	}
}

TSharedRef<IPropertyTypeCustomization> FImGuiKeyInfoCustomization::MakeInstance()
{
	return MakeShared<FImGuiKeyInfoCustomization>();
}

void FImGuiKeyInfoCustomization::CustomizeHeader(TSharedRef<IPropertyHandle> InStructPropertyHandle, FDetailWidgetRow& InHeaderRow,
	IPropertyTypeCustomizationUtils& InStructCustomizationUtils)
{
	const TSharedRef<IPropertyHandle> KeyHandle = GetChildHandleChecked(InStructPropertyHandle, TEXT("Key"));
	const FSlateFontInfo Font = FEditorStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont"));

	const TSharedRef<SHorizontalBox> Row = SNew(SHorizontalBox)
		+ SHorizontalBox::Slot()
		.AutoWidth()
		.Padding(PartPadding)
		[
			SNew(SBox)
			.WidthOverride(KeySelectorWidth)
			[
				SNew(SPropertyKeySelector, KeyHandle)
				.Font(Font)
			]
		];

	// Two slots are added per modifier, so the finished row has 1 + 4 * 2 = 9 slots.
	for (const TCHAR* ModifierName : ModifierNames)
	{
		const TSharedRef<IPropertyHandle> ModifierHandle = GetChildHandleChecked(InStructPropertyHandle, ModifierName);
		Row->AddSlot()
			.AutoWidth()
			.Padding(PartPadding)
			.HAlign(HAlign_Left)
			.VAlign(VAlign_Center)
			[
				ModifierHandle->CreatePropertyNameWidget()
			];
		Row->AddSlot()
			.AutoWidth()
			.Padding(PartPadding)
			.HAlign(HAlign_Left)
			.VAlign(VAlign_Center)
			[
				SNew(SPropertyTriStateCheckBox, ModifierHandle)
			];
	}

	InHeaderRow
		.NameContent()
		[
			InStructPropertyHandle->CreatePropertyNameWidget()
		]
		.ValueContent()
		.MaxDesiredWidth(ValueMaxDesiredWidth)
		[
			Row
		];
}

// Adding child rows here would show the fields a second time, below the header.
void FImGuiKeyInfoCustomization::CustomizeChildren(TSharedRef<IPropertyHandle> InStructPropertyHandle, IDetailChildrenBuilder& InChildBuilder,
	IPropertyTypeCustomizationUtils& InStructCustomizationUtils)
{
}
