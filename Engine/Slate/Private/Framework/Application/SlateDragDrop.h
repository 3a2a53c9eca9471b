// FSlateDragDrop: drag detection (a widget asked to be told when the pointer pressed on it travels
// far enough) and the drag-and-drop operation that runs until the button is released or the
// operation is cancelled. Owned by FSlateApplication.
#pragma once

#include "Framework/Application/SlateApplication.h"

class FSlateDragDrop
{
public:
	FSlateDragDrop(FSlateApplication& InApplication, FSlatePointerCapture& InPointerCapture, FSlateHoverTracker& InHoverTracker);

	// The widget at the leaf of the path is told once the pointer travelled the trigger distance
	// from StartLocation with TriggerButton held.
	void DetectDrag(const FWidgetPath& DetectorPath, const FVector2D& StartLocation, const FKey& TriggerButton,
		uint32 PointerIndex);
	// The pointer moved: tells the detecting widget once it travelled far enough, and carries out
	// its reply.
	void OnPointerMoved(const FPointerEvent& InMouseEvent, const FWidgetPath& WidgetsUnderCursor);
	// The pointer was released before it travelled far enough: no drag.
	void OnPointerReleased(uint32 PointerIndex);

	bool IsDragDropping() const { return DragDropContent.IsValid(); }
	const TSharedPtr<FDragDropOperation>& GetContent() const { return DragDropContent; }
	// The hovered widgets see the mouse leave and the drag enter in its place.
	void StartDragDrop(const TSharedRef<FDragDropOperation>& Operation, const FPointerEvent& PointerEvent);
	// The running drag moved over the widgets under the cursor; true when one handled it.
	bool DragOver(const FPointerEvent& InMouseEvent, const FWidgetPath& WidgetsUnderCursor);
	// The running drag ends with a drop on the widgets under the cursor; true when one took it.
	bool Drop(const FPointerEvent& InMouseEvent, const FWidgetPath& WidgetsUnderCursor);
	// The running drag ends with no drop.
	void CancelDragDrop();

private:
	struct FDragDetector
	{
		FWeakWidgetPath DetectDragForWidget;
		FVector2D StartLocation = FVector2D::ZeroVector;
		FKey TriggerButton;
		uint32 PointerIndex = 0;
		bool IsActive() const { return DetectDragForWidget.IsValid(); }
	};

	FSlateApplication& Application;
	FSlatePointerCapture& PointerCapture;
	FSlateHoverTracker& HoverTracker;
	FDragDetector DragDetector;
	TSharedPtr<FDragDropOperation> DragDropContent;
};
