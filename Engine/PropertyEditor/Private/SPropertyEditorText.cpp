/*
 * Shows a string or name property in an editable text box and writes committed text back through
 * the property handle. The box is bound to GetValueText rather than given a fixed text, so it
 * follows the property's current value, and OnTextCommitted picks the write overload by the
 * property's type.
 */
#include "SPropertyEditorText.h"

#include "EditorStyleSet.h"
#include "PropertyHandle.h"
#include "UObject/UnrealType.h"
#include "Widgets/Input/SEditableTextBox.h"

void SPropertyEditorText::Construct(const FArguments&, const TSharedRef<IPropertyHandle>& InPropertyHandle)
{
	PropertyHandle = InPropertyHandle;
	ChildSlot
	[
		SAssignNew(TextBox, SEditableTextBox)
		.Font(FEditorStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont")))
		.Text_Raw(this, &SPropertyEditorText::GetValueText)
		.HintText(NSLOCTEXT("PropertyEditor", "MultipleValues", "Multiple Values"))
		.MinDesiredWidth(60.0f)
		.OnTextCommitted_Raw(this, &SPropertyEditorText::OnTextCommitted)
	];
}

FText SPropertyEditorText::GetValueText() const
{
	FString Value;
	if (PropertyHandle->GetValue(Value) == FPropertyAccess::Success)
	{
		return FText::FromString(Value);
	}
	// Typed reads fail on a property of another type, so a name property gets past the string read
	// and is read here.
	FName Name;
	if (PropertyHandle->GetValue(Name) == FPropertyAccess::Success)
	{
		return FText::FromName(Name);
	}
	// Several objects with different values: the field stays empty and shows the hint.
	return FText::GetEmpty();
}

void SPropertyEditorText::OnTextCommitted(const FText& NewText, ETextCommit::Type)
{
	if (CastField<FNameProperty>(PropertyHandle->GetProperty()))
	{
		PropertyHandle->SetValue(FName(*NewText.ToString()));
	}
	else
	{
		PropertyHandle->SetValue(NewText.ToString());
	}
}
