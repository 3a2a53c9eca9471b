// SEditableText: one line of text that a person edits.
//
// Taking the keyboard focus (a click on it) starts an edit of the current text: typed characters
// go in at the caret (replacing everything when SelectAllTextWhenFocused), Backspace and Delete
// remove, Left, Right, Home and End move the caret, Ctrl+A selects everything. Enter commits the
// edit (OnTextCommitted with OnEnter), and so does moving the focus away (OnUserMovedFocus);
// Escape drops it and leaves the text as it was, committing nothing. A commit gives up the focus
// when ClearKeyboardFocusOnCommit. Characters that OnIsTypedCharValid refuses are not typed.
//
// Outside an edit it shows Text (or HintText when that is empty); the edited text is its own
// until committed, so whoever owns Text decides what the commit changes.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Fonts/SlateFontInfo.h"
#include "Internationalization/Text.h"
#include "Styling/SlateColor.h"
#include "Types/SlateEnums.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

DECLARE_DELEGATE_TwoParams(FOnTextCommitted, const FText&, ETextCommit::Type);
DECLARE_DELEGATE_OneParam(FOnTextChanged, const FText&);
DECLARE_DELEGATE_RetVal_OneParam(bool, FOnIsTypedCharValid, const TCHAR);

class SLATE_API SEditableText : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SEditableText)
		: _Text()
		, _HintText()
		, _Font(FSlateFontInfo())
		, _ColorAndOpacity(FSlateColor(FLinearColor::White))
		, _SelectAllTextWhenFocused(false)
		, _ClearKeyboardFocusOnCommit(true)
		, _MinDesiredWidth(0.0f)
	{
	}
		SLATE_ATTRIBUTE(FText, Text)
		SLATE_ATTRIBUTE(FText, HintText)
		SLATE_ATTRIBUTE(FSlateFontInfo, Font)
		SLATE_ATTRIBUTE(FSlateColor, ColorAndOpacity)
		SLATE_ARGUMENT(bool, SelectAllTextWhenFocused)
		SLATE_ARGUMENT(bool, ClearKeyboardFocusOnCommit)
		SLATE_ARGUMENT(float, MinDesiredWidth)
		SLATE_EVENT(FOnTextCommitted, OnTextCommitted)
		SLATE_EVENT(FOnTextChanged, OnTextChanged)
		SLATE_EVENT(FOnIsTypedCharValid, OnIsTypedCharValid)
	SLATE_END_ARGS()

	SEditableText();
	void Construct(const FArguments& InArgs);

	// What is shown: the edit while editing, else the bound text.
	FText GetText() const;
	void SetText(const TAttribute<FText>& InText) { BoundText = InText; }
	bool IsEditing() const { return bEditing; }
	int32 GetCaretIndex() const { return CaretIndex; }
	bool IsAllTextSelected() const { return bEditing && bAllSelected; }

	bool SupportsKeyboardFocus() const override { return true; }
	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& InFocusEvent) override;
	void OnFocusLost(const FFocusEvent& InFocusEvent) override;
	FReply OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent) override;
	FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
		FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
		bool bParentEnabled) const override;
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;

private:
	void BeginEdit();
	void CommitEdit(ETextCommit::Type CommitType);
	void InsertCharacter(TCHAR Character);
	void DeleteSelectionOrRange(int32 From, int32 To);
	void NotifyTextChanged();
	void UpdateCaretOffset();
	// The caret index nearest a point, in local units from the widget's left edge.
	int32 FindCaretIndexAt(float LocalX) const;

	TAttribute<FText> BoundText;
	TAttribute<FText> HintText;
	TAttribute<FSlateFontInfo> Font;
	TAttribute<FSlateColor> ColorAndOpacity;
	FOnTextCommitted OnTextCommitted;
	FOnTextChanged OnTextChanged;
	FOnIsTypedCharValid OnIsTypedCharValid;
	bool bSelectAllTextWhenFocused;
	bool bClearKeyboardFocusOnCommit;
	float MinDesiredWidth;

	bool bEditing;
	bool bAllSelected;
	FString EditedText;
	int32 CaretIndex;
	// Where the caret is drawn, in local units: measured when it moves, not at every paint.
	float CaretOffset;
};
