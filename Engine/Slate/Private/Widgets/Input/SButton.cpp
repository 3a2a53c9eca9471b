/*
 * Turns mouse and key input into calls of one click handler, around a single child. A left press
 * sets bIsPressed and captures the mouse; the release clears the flag and clicks only if the
 * cursor is still over the button. Enter and the space bar reach the same Click() when the key
 * comes up. Painting reads the flag together with hover, focus and the enabled state to choose
 * colours.
 */
#include "Widgets/Input/SButton.h"

#include "InputCoreTypes.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/WidgetDrawing.h"

SButton::SButton() : bIsFocusable(true), bDrawFrame(true), bIsPressed(false) {}

void SButton::Construct(const FArguments& InArgs)
{
	OnClicked = InArgs._OnClicked;
	bIsFocusable = InArgs._IsFocusable;
	bDrawFrame = InArgs._bDrawFrame;
	TSharedRef<SWidget> Content = InArgs._Content.Widget;
	// Text is the fallback for an empty content slot. A bound text gets its block even when it
	// reads empty now, because it may have something to show later.
	if (Content == SNullWidget::NullWidget && (InArgs._Text.IsBound() || !InArgs._Text.Get().IsEmpty()))
	{
		Content = SNew(STextBlock).Text(InArgs._Text).Font(InArgs._Font);
	}
	ChildSlot.HAlign(InArgs._HAlign).VAlign(InArgs._VAlign).Padding(InArgs._ContentPadding);
	ChildSlot[Content];
}

FReply SButton::OnMouseButtonDown(const FGeometry&, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !IsEnabled())
	{
		return FReply::Unhandled();
	}
	bIsPressed = true;
	// With the capture, the release comes here even when the cursor has left the button, so the
	// press can be ended there.
	return FReply::Handled().CaptureMouse(SharedThis(this));
}

FReply SButton::OnMouseButtonDoubleClick(const FGeometry& InMyGeometry, const FPointerEvent& InMouseEvent)
{
	// The second press of a quick pair arrives as a double click; unless it counts as a press, its
	// release would find bIsPressed false and do nothing.
	return OnMouseButtonDown(InMyGeometry, InMouseEvent);
}

FReply SButton::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !bIsPressed)
	{
		return FReply::Unhandled();
	}
	// Cleared before Click(), so the handler runs with the press already over.
	bIsPressed = false;
	FReply Reply = MyGeometry.IsUnderLocation(MouseEvent.GetScreenSpacePosition()) ? Click() : FReply::Handled();
	return Reply.ReleaseMouseCapture();
}

FReply SButton::OnKeyUp(const FGeometry&, const FKeyEvent& InKeyEvent)
{
	if ((InKeyEvent.GetKey() == EKeys::Enter || InKeyEvent.GetKey() == EKeys::SpaceBar) && IsEnabled())
	{
		return Click();
	}
	return FReply::Unhandled();
}

void SButton::OnMouseCaptureLost(const FCaptureLostEvent&)
{
	bIsPressed = false;
}

FReply SButton::Click()
{
	// The handler's reply carries its own requests (focus, capture); a click is handled either way.
	FReply Reply = OnClicked.IsBound() ? OnClicked.Execute() : FReply::Handled();
	return Reply.IsEventHandled() ? Reply : FReply::Handled();
}

int32 SButton::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
	FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	const bool bEnabled = ShouldBeEnabled(bParentEnabled);
	// Disabled is tested first, so a disabled button shows neither press nor hover.
	const FLinearColor Fill = !bEnabled ? SlateWidgetDrawing::ButtonColor
		: bIsPressed ? SlateWidgetDrawing::PressedColor
		: IsHovered() ? SlateWidgetDrawing::HoveredColor
		: SlateWidgetDrawing::ButtonColor;
	if (bDrawFrame)
	{
		SlateWidgetDrawing::DrawFrame(OutDrawElements, LayerId, AllottedGeometry, Fill,
			HasKeyboardFocus() ? SlateWidgetDrawing::FocusColor : SlateWidgetDrawing::OutlineColor);
	}
	else if (bEnabled && (bIsPressed || IsHovered()))
	{
		SlateWidgetDrawing::DrawFill(OutDrawElements, LayerId, AllottedGeometry, bIsPressed ? SlateWidgetDrawing::SelectionColor : SlateWidgetDrawing::HoveredColor);
	}
	return SCompoundWidget::OnPaint(Args, AllottedGeometry, MyCullingRect, OutDrawElements, LayerId, InWidgetStyle, bParentEnabled);
}
