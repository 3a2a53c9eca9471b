/*
 * Turns a press followed by enough travel into a drag, then runs that drag until a drop or a
 * cancel. A widget's reply arms DragDetector through DetectDrag; OnPointerMoved measures the
 * travel and asks that widget for a further reply, whose processing may call StartDragDrop. From
 * then on DragDropContent is set, which is the whole of the dragging state, and moves go to
 * DragOver until Drop or CancelDragDrop clears it. The hover tracker is told at each change,
 * because it decides whether widgets see mouse or drag events.
 */
#include "SlateDragDrop.h"

#include "SlateApplicationRouting.h"
#include "SlateHoverTracker.h"
#include "SlatePointerCapture.h"

using namespace SlateApplicationRouting;

FSlateDragDrop::FSlateDragDrop(FSlateApplication& InApplication, FSlatePointerCapture& InPointerCapture,
	FSlateHoverTracker& InHoverTracker)
	: Application(InApplication)
	, PointerCapture(InPointerCapture)
	, HoverTracker(InHoverTracker)
{
}

// --- Detection -----------------------------------------------------------------------------------

void FSlateDragDrop::DetectDrag(const FWidgetPath& DetectorPath, const FVector2D& StartLocation, const FKey& TriggerButton,
	uint32 PointerIndex)
{
	// There is one detector for all pointers, so a new request replaces a pending one, even one
	// made for another pointer.
	DragDetector.DetectDragForWidget.Assign(DetectorPath);
	DragDetector.StartLocation = StartLocation;
	DragDetector.TriggerButton = TriggerButton;
	DragDetector.PointerIndex = PointerIndex;
}

void FSlateDragDrop::OnPointerMoved(const FPointerEvent& InMouseEvent, const FWidgetPath& WidgetsUnderCursor)
{
	if (!DragDetector.IsActive() || DragDetector.PointerIndex != InMouseEvent.GetPointerIndex())
	{
		return;
	}
	const float Distance = (InMouseEvent.GetScreenSpacePosition() - DragDetector.StartLocation).Size();
	// The comparison is strict: with a trigger distance of 5, a move from (100, 100) to (103, 104)
	// travels exactly 5 and does not start a drag yet.
	const bool bFarEnough = Distance > Application.GetDragTriggerDistance();
	if (!bFarEnough)
	{
		return;
	}
	FWidgetPath DetectorPath;
	const bool bDetectorArranged = DragDetector.DetectDragForWidget.ToWidgetPath(DetectorPath);
	const FKey TriggerButton = DragDetector.TriggerButton;
	// Disarmed before the widget is called, so the gesture is reported once and a detection
	// requested by the reply below is not wiped. The path and the button are read out first for
	// that reason.
	DragDetector.DetectDragForWidget.Reset();
	if (bDetectorArranged)
	{
		const uint32 UserIndex = InMouseEvent.GetUserIndex();
		// The event names the button that armed the detector as its cause, since the move event
		// itself was not caused by that button.
		const FPointerEvent DragEvent(UserIndex, InMouseEvent.GetPointerIndex(), InMouseEvent.GetScreenSpacePosition(),
			InMouseEvent.GetLastScreenSpacePosition(), InMouseEvent.GetPressedButtons(), TriggerButton, 0.0f,
			InMouseEvent.GetModifierKeys());
		const FArrangedWidget& Detector = DetectorPath.GetLastArrangedWidget();
		FReply Reply = Detector.Widget->OnDragDetected(Detector.Geometry, DragEvent);
		if (Reply.IsEventHandled())
		{
			Reply.SetHandler(Detector.Widget);
		}
		Application.ProcessReply(DetectorPath, Reply, &WidgetsUnderCursor, &InMouseEvent, UserIndex);
	}
}

void FSlateDragDrop::OnPointerReleased(uint32 PointerIndex)
{
	if (DragDetector.IsActive() && DragDetector.PointerIndex == PointerIndex)
	{
		DragDetector.DetectDragForWidget.Reset();
	}
}

// --- The operation -------------------------------------------------------------------------------

void FSlateDragDrop::StartDragDrop(const TSharedRef<FDragDropOperation>& Operation, const FPointerEvent& PointerEvent)
{
	DragDetector.DetectDragForWidget.Reset();
	// The mouse leave goes out while DragDropContent is still unset, the drag enter once it is
	// set. The hover path stays as it is between the two, so the same widgets get both and the
	// next DragOver enters only newcomers.
	HoverTracker.SendMouseLeave(PointerEvent);
	DragDropContent = Operation;
	HoverTracker.SendDragEnter(FDragDropEvent(PointerEvent, Operation));
}

// Needs a running operation, which it dereferences; RoutePointerMove asks IsDragDropping first.
bool FSlateDragDrop::DragOver(const FPointerEvent& InMouseEvent, const FWidgetPath& WidgetsUnderCursor)
{
	const FDragDropEvent DragDropEvent(InMouseEvent, DragDropContent);
	HoverTracker.UpdateHover(WidgetsUnderCursor, InMouseEvent, DragDropContent);
	DragDropContent->OnDragged(DragDropEvent);
	const FReply Reply = Bubble(WidgetsUnderCursor, [&DragDropEvent](const FArrangedWidget& Arranged)
		{ return Arranged.Widget->OnDragOver(Arranged.Geometry, DragDropEvent); });
	Application.ProcessReply(WidgetsUnderCursor, Reply, &WidgetsUnderCursor, &InMouseEvent, InMouseEvent.GetUserIndex());
	// Comes after the reply, which may have ended the drag; the content is then null and the
	// widgets alone choose the cursor.
	HoverTracker.UpdateCursor(WidgetsUnderCursor, InMouseEvent, DragDropContent);
	return Reply.IsEventHandled();
}

bool FSlateDragDrop::Drop(const FPointerEvent& InMouseEvent, const FWidgetPath& WidgetsUnderCursor)
{
	// This reference keeps the operation alive through the calls below, while the cleared member
	// makes IsDragDropping false for the handlers.
	const TSharedPtr<FDragDropOperation> Operation = DragDropContent;
	const FDragDropEvent DragDropEvent(InMouseEvent, Operation);
	DragDropContent.Reset();
	const FReply Reply = Bubble(WidgetsUnderCursor, [&DragDropEvent](const FArrangedWidget& Arranged)
		{ return Arranged.Widget->OnDrop(Arranged.Geometry, DragDropEvent); });
	// The widgets that saw the drag enter now see it leave.
	for (int32 Index = WidgetsUnderCursor.Widgets.Num() - 1; Index >= 0; --Index)
	{
		WidgetsUnderCursor.Widgets[Index].Widget->OnDragLeave(DragDropEvent);
	}
	// The operation hears of the outcome after the widgets, and before the reply's requests are
	// carried out.
	Operation->OnDrop(Reply.IsEventHandled(), InMouseEvent);
	Application.ProcessReply(WidgetsUnderCursor, Reply, &WidgetsUnderCursor, &InMouseEvent, InMouseEvent.GetUserIndex());
	// The drag ends with the button: no widget keeps the pointer.
	PointerCapture.ReleaseCaptor(InMouseEvent.GetPointerIndex());
	// Hover resumes with the widgets under the cursor, entered afresh.
	HoverTracker.Reset();
	HoverTracker.UpdateHover(WidgetsUnderCursor, InMouseEvent, DragDropContent);
	return Reply.IsEventHandled();
}

void FSlateDragDrop::CancelDragDrop()
{
	// With no drag running this does nothing, so ProcessReply can call it without a check.
	if (!DragDropContent.IsValid())
	{
		return;
	}
	const TSharedPtr<FDragDropOperation> Operation = DragDropContent;
	DragDropContent.Reset();
	const FPointerEvent PointerEvent = MakeCursorEvent(Application, EKeys::Invalid, 0.0f);
	// Must precede the Reset below, which empties the path that SendDragLeave walks.
	HoverTracker.SendDragLeave(FDragDropEvent(PointerEvent, Operation));
	HoverTracker.Reset();
	Operation->OnDrop(false, PointerEvent);
}
