/*
 * Puts a frame and padding around an SEditableText, which does the editing. The arguments for
 * text, font and events go straight to that inner widget; this one adds the frame and passes focus
 * on when the padding is pressed.
 */
#include "Widgets/Input/SEditableTextBox.h"

#include "InputCoreTypes.h"
#include "Widgets/WidgetDrawing.h"

SEditableTextBox::SEditableTextBox() = default;

void SEditableTextBox::Construct(const FArguments& InArgs)
{
	ChildSlot.Padding(InArgs._Padding).VAlign(VAlign_Center);
	ChildSlot
	[
		SAssignNew(EditableText, SEditableText)
		.Text(InArgs._Text)
		.HintText(InArgs._HintText)
		.Font(InArgs._Font)
		.SelectAllTextWhenFocused(InArgs._SelectAllTextWhenFocused)
		.ClearKeyboardFocusOnCommit(InArgs._ClearKeyboardFocusOnCommit)
		.MinDesiredWidth(InArgs._MinDesiredWidth)
		.OnTextCommitted(InArgs._OnTextCommitted)
		.OnTextChanged(InArgs._OnTextChanged)
		.OnIsTypedCharValid(InArgs._OnIsTypedCharValid)
	];
}

FReply SEditableTextBox::OnMouseButtonDown(const FGeometry&, const FPointerEvent& MouseEvent)
{
	// During an edit the inner text already has the focus, so a press on the frame has nothing to
	// start and is left to others.
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !IsEnabled() || EditableText->IsEditing())
	{
		return FReply::Unhandled();
	}
	return FReply::Handled().SetUserFocus(EditableText.ToSharedRef(), EFocusCause::Mouse);
}

int32 SEditableTextBox::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
	FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	// The outline follows the inner text's edit, not this widget's own focus, because the focus is
	// given to the inner text.
	const FLinearColor Outline = EditableText->IsEditing() ? SlateWidgetDrawing::FocusColor
		: IsHovered() && ShouldBeEnabled(bParentEnabled) ? FLinearColor(0.35f, 0.35f, 0.35f, 1.0f)
		: SlateWidgetDrawing::OutlineColor;
	SlateWidgetDrawing::DrawFrame(OutDrawElements, LayerId, AllottedGeometry, SlateWidgetDrawing::FieldColor, Outline);
	return SCompoundWidget::OnPaint(Args, AllottedGeometry, MyCullingRect, OutDrawElements, LayerId, InWidgetStyle, bParentEnabled);
}
