// SEditableTextBox: an SEditableText in a field's frame, outlined in the accent colour while
// it is being edited. Its arguments are the text's (see SEditableText.h).
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Input/SEditableText.h"
#include "Widgets/SCompoundWidget.h"

class SLATE_API SEditableTextBox : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SEditableTextBox)
		: _Text()
		, _HintText()
		, _Font(FSlateFontInfo())
		, _SelectAllTextWhenFocused(false)
		, _ClearKeyboardFocusOnCommit(true)
		, _MinDesiredWidth(0.0f)
		, _Padding(FMargin(4.0f, 2.0f))
	{
	}
		SLATE_ATTRIBUTE(FText, Text)
		SLATE_ATTRIBUTE(FText, HintText)
		SLATE_ATTRIBUTE(FSlateFontInfo, Font)
		SLATE_ARGUMENT(bool, SelectAllTextWhenFocused)
		SLATE_ARGUMENT(bool, ClearKeyboardFocusOnCommit)
		SLATE_ARGUMENT(float, MinDesiredWidth)
		SLATE_ATTRIBUTE(FMargin, Padding)
		SLATE_EVENT(FOnTextCommitted, OnTextCommitted)
		SLATE_EVENT(FOnTextChanged, OnTextChanged)
		SLATE_EVENT(FOnIsTypedCharValid, OnIsTypedCharValid)
	SLATE_END_ARGS()

	SEditableTextBox();
	void Construct(const FArguments& InArgs);

	TSharedRef<SEditableText> GetEditableText() const { return EditableText.ToSharedRef(); }
	FText GetText() const { return EditableText->GetText(); }
	bool IsEditing() const { return EditableText->IsEditing(); }

	// Clicks on the frame around the text start an edit too.
	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
		FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
		bool bParentEnabled) const override;

private:
	TSharedPtr<SEditableText> EditableText;
};
