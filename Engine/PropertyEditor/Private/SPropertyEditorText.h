// SPropertyEditorText: the text entry that edits a string or name property. Enter or moving
// the focus away writes the edited text through the handle; Escape leaves the value as it was.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class IPropertyHandle;
class SEditableTextBox;

class SPropertyEditorText : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SPropertyEditorText) {}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs, const TSharedRef<IPropertyHandle>& InPropertyHandle);

	TSharedRef<SEditableTextBox> GetTextBox() const { return TextBox.ToSharedRef(); }

private:
	FText GetValueText() const;
	void OnTextCommitted(const FText& NewText, ETextCommit::Type CommitType);

	TSharedPtr<IPropertyHandle> PropertyHandle;
	TSharedPtr<SEditableTextBox> TextBox;
};
