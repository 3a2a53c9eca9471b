// SPropertyEditorNumeric: the numeric entry that edits an integer or floating-point property.
// A committed number is written through the handle in its text form, kept within the property's
// ClampMin and ClampMax metadata and, for integers, within what the property's type holds; text
// that is no number is dropped and the old value stays.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class IPropertyHandle;
class SEditableTextBox;

class SPropertyEditorNumeric : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SPropertyEditorNumeric) {}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs, const TSharedRef<IPropertyHandle>& InPropertyHandle);

	TSharedRef<SEditableTextBox> GetTextBox() const { return TextBox.ToSharedRef(); }

private:
	template <typename NumericType>
	TSharedRef<SWidget> MakeEntryBox();
	// The value through the handle; unset when the objects differ or it cannot be read.
	template <typename NumericType>
	TOptional<NumericType> GetValue() const;
	template <typename NumericType>
	TOptional<NumericType> GetClamp(const TCHAR* MetaDataKey) const;
	template <typename NumericType>
	void CommitValue(NumericType NewValue);

	TSharedPtr<IPropertyHandle> PropertyHandle;
	TSharedPtr<SEditableTextBox> TextBox;
};
