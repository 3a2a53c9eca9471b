/*
 * Connects a widget to a viewport object that draws the picture and receives the input, with
 * ordinary widgets hosted on top. The viewport is held weakly, so every use pins it first and has
 * to cope with it being gone. Input handlers pass the event on and return the viewport's reply.
 * Without a viewport the widget still paints its content, and its input replies are Unhandled.
 */
#include "Widgets/SViewport.h"

SViewport::SViewport() = default;

void SViewport::Construct(const FArguments& InArgs)
{
	ViewportInterface = InArgs._ViewportInterface;
	ViewportSize = InArgs._ViewportSize;
	ChildSlot[InArgs._Content.Widget];
}

void SViewport::SetContent(TSharedPtr<SWidget> InContent)
{
	// A null pointer clears the content by putting the null widget in the slot, because a slot
	// takes a shared reference, which cannot be null.
	ChildSlot[InContent.IsValid() ? InContent.ToSharedRef() : SNullWidget::NullWidget];
}

void SViewport::Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime)
{
	// The pinned pointer keeps the viewport alive until the call returns, even if its last other
	// owner lets go of it meanwhile.
	if (const TSharedPtr<ISlateViewport> Viewport = ViewportInterface.Pin())
	{
		Viewport->Tick(AllottedGeometry, InCurrentTime, InDeltaTime);
	}
}

int32 SViewport::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
	FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	if (const TSharedPtr<ISlateViewport> Viewport = ViewportInterface.Pin())
	{
		// The picture goes on LayerId itself. The content starts one layer higher whether or not a
		// viewport drew, so its layers do not shift when the viewport goes away.
		Viewport->OnDrawViewport(AllottedGeometry, MyCullingRect, OutDrawElements, LayerId);
	}
	// The hosted widgets draw over the viewport's picture.
	return SCompoundWidget::OnPaint(Args, AllottedGeometry, MyCullingRect, OutDrawElements, LayerId + 1, InWidgetStyle, bParentEnabled);
}

// Only the configured size counts; the hosted content does not enlarge the widget.
FVector2D SViewport::ComputeDesiredSize(float) const
{
	return ViewportSize.Get();
}

FCursorReply SViewport::OnCursorQuery(const FGeometry& MyGeometry, const FPointerEvent& CursorEvent) const
{
	if (const TSharedPtr<ISlateViewport> Viewport = ViewportInterface.Pin())
	{
		const FCursorReply Reply = Viewport->OnCursorQuery(MyGeometry, CursorEvent);
		// The viewport is asked first. The base class decides the cursor only when the viewport
		// leaves the query unhandled or is gone.
		if (Reply.IsEventHandled())
		{
			return Reply;
		}
	}
	return SCompoundWidget::OnCursorQuery(MyGeometry, CursorEvent);
}

// Every event that reaches the viewport widget (nothing inside handled it) goes to the viewport.
#define FORWARD_TO_VIEWPORT(Call) \
	const TSharedPtr<ISlateViewport> Viewport = ViewportInterface.Pin(); \
	return Viewport.IsValid() ? Viewport->Call : FReply::Unhandled();

// The macro supplies the whole body, return included, so nothing can follow it. An Unhandled
// reply, from the viewport or for want of one, lets the event carry on to the parent widgets.
FReply SViewport::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	FORWARD_TO_VIEWPORT(OnMouseButtonDown(MyGeometry, MouseEvent))
}

FReply SViewport::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	FORWARD_TO_VIEWPORT(OnMouseButtonUp(MyGeometry, MouseEvent))
}

FReply SViewport::OnMouseButtonDoubleClick(const FGeometry& InMyGeometry, const FPointerEvent& InMouseEvent)
{
	FORWARD_TO_VIEWPORT(OnMouseButtonDoubleClick(InMyGeometry, InMouseEvent))
}

FReply SViewport::OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	FORWARD_TO_VIEWPORT(OnMouseMove(MyGeometry, MouseEvent))
}

FReply SViewport::OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	FORWARD_TO_VIEWPORT(OnMouseWheel(MyGeometry, MouseEvent))
}

// Touches keep their own entry points and are not turned into mouse calls here, so the viewport
// can tell the two apart.
FReply SViewport::OnTouchStarted(const FGeometry& MyGeometry, const FPointerEvent& InTouchEvent)
{
	FORWARD_TO_VIEWPORT(OnTouchStarted(MyGeometry, InTouchEvent))
}

FReply SViewport::OnTouchMoved(const FGeometry& MyGeometry, const FPointerEvent& InTouchEvent)
{
	FORWARD_TO_VIEWPORT(OnTouchMoved(MyGeometry, InTouchEvent))
}

FReply SViewport::OnTouchEnded(const FGeometry& MyGeometry, const FPointerEvent& InTouchEvent)
{
	FORWARD_TO_VIEWPORT(OnTouchEnded(MyGeometry, InTouchEvent))
}

// Keys travel along the focus path, so they get here only while this widget or something inside it
// has the user's focus.
FReply SViewport::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	FORWARD_TO_VIEWPORT(OnKeyDown(MyGeometry, InKeyEvent))
}

FReply SViewport::OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	FORWARD_TO_VIEWPORT(OnKeyUp(MyGeometry, InKeyEvent))
}

FReply SViewport::OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent)
{
	FORWARD_TO_VIEWPORT(OnKeyChar(MyGeometry, InCharacterEvent))
}

FReply SViewport::OnAnalogValueChanged(const FGeometry& MyGeometry, const FAnalogInputEvent& InAnalogInputEvent)
{
	FORWARD_TO_VIEWPORT(OnAnalogValueChanged(MyGeometry, InAnalogInputEvent))
}

// The viewport is given the event without the geometry. Its reply is returned like that of any
// input event, so it can make requests such as capturing the mouse.
FReply SViewport::OnFocusReceived(const FGeometry&, const FFocusEvent& InFocusEvent)
{
	FORWARD_TO_VIEWPORT(OnFocusReceived(InFocusEvent))
}

#undef FORWARD_TO_VIEWPORT

// Enter and leave have no reply to return, so the forwarding macro does not fit. The base class is
// called first in both, so its own handling is done before the viewport reacts and happens even
// without a viewport.
void SViewport::OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	SCompoundWidget::OnMouseEnter(MyGeometry, MouseEvent);
	if (const TSharedPtr<ISlateViewport> Viewport = ViewportInterface.Pin())
	{
		Viewport->OnMouseEnter(MyGeometry, MouseEvent);
	}
}

void SViewport::OnMouseLeave(const FPointerEvent& MouseEvent)
{
	SCompoundWidget::OnMouseLeave(MouseEvent);
	if (const TSharedPtr<ISlateViewport> Viewport = ViewportInterface.Pin())
	{
		Viewport->OnMouseLeave(MouseEvent);
	}
}

// Goes to the viewport alone; unlike enter and leave, the base class is not called.
void SViewport::OnFocusLost(const FFocusEvent& InFocusEvent)
{
	if (const TSharedPtr<ISlateViewport> Viewport = ViewportInterface.Pin())
	{
		Viewport->OnFocusLost(InFocusEvent);
	}
}

// The viewport learns only that capture was lost; the event's details are dropped.
void SViewport::OnMouseCaptureLost(const FCaptureLostEvent&)
{
	if (const TSharedPtr<ISlateViewport> Viewport = ViewportInterface.Pin())
	{
		Viewport->OnMouseCaptureLost();
	}
}
