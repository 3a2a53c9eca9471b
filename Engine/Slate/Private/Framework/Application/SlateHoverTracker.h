// FSlateHoverTracker: the widgets under the pointer (the hover path, whose widgets are told when
// the pointer enters and leaves them) and the cursor shape they ask for. Owned by
// FSlateApplication.
//
// While a drag and drop runs, entering and leaving are drag-enter and drag-leave events, and the
// operation chooses the cursor first. While a widget holds the capture, it and its ancestors stay
// hovered and it chooses the cursor.
#pragma once

#include "Framework/Application/SlateApplication.h"
#include "Input/DragAndDrop.h"

class FSlateHoverTracker
{
public:
	explicit FSlateHoverTracker(const FSlatePointerCapture& InPointerCapture);

	// Hover follows the widgets under the cursor (or the captor); Operation is the drag and drop
	// running, if any.
	void UpdateHover(const FWidgetPath& WidgetsUnderCursor, const FPointerEvent& PointerEvent,
		const TSharedPtr<FDragDropOperation>& Operation);
	void UpdateCursor(const FWidgetPath& WidgetsUnderCursor, const FPointerEvent& PointerEvent,
		const TSharedPtr<FDragDropOperation>& Operation);

	// Every hovered widget, deepest first, sees the mouse leave.
	void SendMouseLeave(const FPointerEvent& PointerEvent);
	// Every hovered widget, deepest first, sees the drag leave.
	void SendDragLeave(const FDragDropEvent& DragDropEvent);
	// Every hovered widget still arranged, from the root down, sees the drag enter.
	void SendDragEnter(const FDragDropEvent& DragDropEvent);

	// Nothing is hovered: the widgets under the pointer are entered afresh by the next update.
	void Reset() { HoveredPath.Reset(); }
	// Hover inside the window is dropped.
	void ForgetWindow(const TSharedRef<SWindow>& Window);
	bool IsWidgetDirectlyHovered(const SWidget* Widget) const;

	EMouseCursor::Type GetCurrentCursor() const { return CurrentCursor; }
	// A hidden cursor is shown again.
	void ShowCursor();

private:
	const FSlatePointerCapture& PointerCapture;
	FWeakWidgetPath HoveredPath;
	EMouseCursor::Type CurrentCursor = EMouseCursor::Default;
};
