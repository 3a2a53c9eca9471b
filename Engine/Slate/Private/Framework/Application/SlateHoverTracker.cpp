/*
 * Keeps the path of hovered widgets and the current cursor shape up to date as the pointer, the
 * capture or a drag changes. UpdateHover compares the stored path with the new one, notifies the
 * widgets that differ and then stores the new path; UpdateCursor asks for a shape and keeps the
 * first answer. The Send functions notify the stored path without changing it, which lets a
 * starting drag swap mouse hover for drag hover. The path is held weakly, so hovering does not
 * keep a widget alive.
 */
#include "SlateHoverTracker.h"

#include "SlateApplicationRouting.h"
#include "SlatePointerCapture.h"

using namespace SlateApplicationRouting;

FSlateHoverTracker::FSlateHoverTracker(const FSlatePointerCapture& InPointerCapture)
	: PointerCapture(InPointerCapture)
{
}

void FSlateHoverTracker::UpdateHover(const FWidgetPath& WidgetsUnderCursor, const FPointerEvent& PointerEvent,
	const TSharedPtr<FDragDropOperation>& Operation)
{
	// While a widget holds the capture it and its ancestors stay hovered, and nothing else is.
	FWidgetPath CaptorPath;
	// A drag disregards the capture here, so that the widgets under the cursor can be entered as
	// drop targets.
	const bool bCaptured = !Operation.IsValid() && PointerCapture.GetCaptorPath(PointerEvent.GetPointerIndex(), CaptorPath);
	const FWidgetPath& NewHover = bCaptured ? CaptorPath : WidgetsUnderCursor;
	const int32 HoverCount = NewHover.Widgets.Num();

	auto IsInNewPath = [&](const SWidget* Widget)
	{
		for (int32 Index = 0; Index < HoverCount; ++Index)
		{
			if (NewHover.Widgets[Index].GetWidgetPtr() == Widget)
			{
				return true;
			}
		}
		return false;
	};

	// A copy: a widget told of the drag may end it.
	const TSharedPtr<FDragDropOperation> HeldOperation = Operation;
	// Leaves first, deepest first, so that a widget sees its children leave before itself.
	for (int32 Index = HoveredPath.Widgets.Num() - 1; Index >= 0; --Index)
	{
		// A widget destroyed since the last update pins to null and is passed over.
		const TSharedPtr<SWidget> OldWidget = HoveredPath.Widgets[Index].Pin();
		if (OldWidget.IsValid() && !IsInNewPath(OldWidget.Get()))
		{
			if (HeldOperation.IsValid())
			{
				OldWidget->OnDragLeave(FDragDropEvent(PointerEvent, HeldOperation));
			}
			else
			{
				OldWidget->OnMouseLeave(PointerEvent);
			}
		}
	}
	// Enters run from the root down, against the still unchanged old path. Going from Window >
	// Panel > Button to Window > List, Button and then Panel leave, List enters, and Window, being
	// in both paths, hears nothing.
	for (int32 Index = 0; Index < HoverCount; ++Index)
	{
		const FArrangedWidget& Arranged = NewHover.Widgets[Index];
		if (!WeakPathContains(HoveredPath, Arranged.GetWidgetPtr()))
		{
			if (HeldOperation.IsValid())
			{
				Arranged.Widget->OnDragEnter(Arranged.Geometry, FDragDropEvent(PointerEvent, HeldOperation));
			}
			else
			{
				Arranged.Widget->OnMouseEnter(Arranged.Geometry, PointerEvent);
			}
		}
	}

	HoveredPath.Widgets.Reset();
	for (int32 Index = 0; Index < HoverCount; ++Index)
	{
		HoveredPath.Widgets.Add(TWeakPtr<SWidget>(NewHover.Widgets[Index].Widget));
	}
	HoveredPath.Window = NewHover.TopLevelWindow;
}

void FSlateHoverTracker::UpdateCursor(const FWidgetPath& WidgetsUnderCursor, const FPointerEvent& PointerEvent,
	const TSharedPtr<FDragDropOperation>& Operation)
{
	if (Operation.IsValid())
	{
		const FCursorReply OperationCursor = Operation->OnCursorQuery();
		// An operation that leaves the query unhandled lets the widgets below decide.
		if (OperationCursor.IsEventHandled())
		{
			CurrentCursor = OperationCursor.GetCursorType();
			return;
		}
	}

	FWidgetPath CaptorPath;
	// The captor's path is used here even during a drag, unlike in UpdateHover.
	const FWidgetPath& QueryPath =
		PointerCapture.GetCaptorPath(PointerEvent.GetPointerIndex(), CaptorPath) ? CaptorPath : WidgetsUnderCursor;
	for (int32 Index = QueryPath.Widgets.Num() - 1; Index >= 0; --Index)
	{
		const FArrangedWidget& Arranged = QueryPath.Widgets[Index];
		// At each widget the answer to the query comes before its fixed cursor, and either one at
		// a deeper widget beats both at its ancestors.
		const FCursorReply Reply = Arranged.Widget->OnCursorQuery(Arranged.Geometry, PointerEvent);
		if (Reply.IsEventHandled())
		{
			CurrentCursor = Reply.GetCursorType();
			return;
		}
		const TOptional<EMouseCursor::Type> WidgetCursor = Arranged.Widget->GetCursor();
		if (WidgetCursor.IsSet())
		{
			CurrentCursor = WidgetCursor.GetValue();
			return;
		}
	}
	// Without this the shape of the widget last left would stay on.
	CurrentCursor = EMouseCursor::Default;
}

void FSlateHoverTracker::SendMouseLeave(const FPointerEvent& PointerEvent)
{
	for (int32 Index = HoveredPath.Widgets.Num() - 1; Index >= 0; --Index)
	{
		if (const TSharedPtr<SWidget> Widget = HoveredPath.Widgets[Index].Pin())
		{
			Widget->OnMouseLeave(PointerEvent);
		}
	}
}

void FSlateHoverTracker::SendDragLeave(const FDragDropEvent& DragDropEvent)
{
	for (int32 Index = HoveredPath.Widgets.Num() - 1; Index >= 0; --Index)
	{
		if (const TSharedPtr<SWidget> Widget = HoveredPath.Widgets[Index].Pin())
		{
			Widget->OnDragLeave(DragDropEvent);
		}
	}
}

void FSlateHoverTracker::SendDragEnter(const FDragDropEvent& DragDropEvent)
{
	FWidgetPath HoveredNow;
	// OnDragEnter needs geometry, which the weak path does not hold, so it is turned back into an
	// arranged path; if that fails, nobody is told.
	if (HoveredPath.ToWidgetPath(HoveredNow))
	{
		for (const FArrangedWidget& Arranged : HoveredNow.Widgets)
		{
			Arranged.Widget->OnDragEnter(Arranged.Geometry, DragDropEvent);
		}
	}
}

void FSlateHoverTracker::ForgetWindow(const TSharedRef<SWindow>& Window)
{
	if (HoveredPath.Window.Pin() == Window)
	{
		// The path is dropped without leave events to its widgets.
		HoveredPath.Reset();
	}
}

bool FSlateHoverTracker::IsWidgetDirectlyHovered(const SWidget* Widget) const
{
	const TSharedPtr<SWidget> Deepest = HoveredPath.GetLastWidget();
	// True for the deepest hovered widget alone, not for its ancestors. The null test keeps a null
	// argument from matching when there is no deepest widget.
	return Widget != nullptr && Deepest.Get() == Widget;
}

void FSlateHoverTracker::ShowCursor()
{
	// Shapes other than None are kept, and the next UpdateCursor may choose None again.
	if (CurrentCursor == EMouseCursor::None)
	{
		CurrentCursor = EMouseCursor::Default;
	}
}
