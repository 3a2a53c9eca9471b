/*
 * Picks the widgets that receive an input event, calls their handlers in order and carries out
 * what the resulting reply asks for. Key events follow the user's focus path; pointer events
 * follow the captor's path if there is one, else the path under the cursor, unless a running drag
 * takes them over. Each route ends in ProcessReply, the one place where replies change capture,
 * mouse lock, drag and focus. Handlers can therefore alter the state that the next step reads,
 * which is why the order of the steps matters: a route is chosen before handlers run, while focus
 * and cursor are looked at after.
 */
#include "SlateInputRouter.h"

#include "SlateDragDrop.h"
#include "SlateHoverTracker.h"
#include "SlatePointerCapture.h"
#include "SlateUserFocus.h"

using namespace SlateApplicationRouting;

DEFINE_LOG_CATEGORY_STATIC(LogSlate, Log, All);

FSlateInputRouter::FSlateInputRouter(FSlateApplication& InApplication, FSlateUserFocus& InUserFocus,
	FSlatePointerCapture& InPointerCapture, FSlateHoverTracker& InHoverTracker, FSlateDragDrop& InDragDrop)
	: Application(InApplication)
	, UserFocus(InUserFocus)
	, PointerCapture(InPointerCapture)
	, HoverTracker(InHoverTracker)
	, DragDrop(InDragDrop)
{
}

// --- Keys ----------------------------------------------------------------------------------------

template <typename RouteType>
bool FSlateInputRouter::RouteAlongUserFocus(uint32 UserIndex, RouteType&& Route)
{
	FWidgetPath FocusPath;
	// A user without a focus path has nobody to send to, so the event counts as unhandled and
	// Route is not called.
	if (!UserFocus.GetFocusPath(UserIndex, FocusPath))
	{
		return false;
	}
	const FReply Reply = Route(FocusPath);
	// The null pointers say that no pointer event is behind this reply; ProcessReply then falls
	// back on the cursor's pointer index and position.
	ProcessReply(FocusPath, Reply, nullptr, nullptr, UserIndex);
	return Reply.IsEventHandled();
}

bool FSlateInputRouter::RouteKeyDown(const FKeyEvent& InKeyEvent)
{
	return RouteAlongUserFocus(InKeyEvent.GetUserIndex(), [&InKeyEvent](const FWidgetPath& FocusPath)
		{
			// The preview pass runs from the window down to the focused widget, so an ancestor can
			// take a key before its descendants. Only if no widget takes it does the second pass
			// run from the focused widget up.
			FReply Reply = Tunnel(FocusPath, [&InKeyEvent](const FArrangedWidget& Arranged)
				{ return Arranged.Widget->OnPreviewKeyDown(Arranged.Geometry, InKeyEvent); });
			if (!Reply.IsEventHandled())
			{
				Reply = Bubble(FocusPath, [&InKeyEvent](const FArrangedWidget& Arranged)
					{ return Arranged.Widget->OnKeyDown(Arranged.Geometry, InKeyEvent); });
			}
			return Reply;
		});
}

// There is no preview pass here, nor for characters and analog values: these only bubble up from
// the focused widget.
bool FSlateInputRouter::RouteKeyUp(const FKeyEvent& InKeyEvent)
{
	return RouteAlongUserFocus(InKeyEvent.GetUserIndex(), [&InKeyEvent](const FWidgetPath& FocusPath)
		{
			return Bubble(FocusPath, [&InKeyEvent](const FArrangedWidget& Arranged)
				{ return Arranged.Widget->OnKeyUp(Arranged.Geometry, InKeyEvent); });
		});
}

bool FSlateInputRouter::RouteKeyChar(const FCharacterEvent& InCharacterEvent)
{
	return RouteAlongUserFocus(InCharacterEvent.GetUserIndex(), [&InCharacterEvent](const FWidgetPath& FocusPath)
		{
			return Bubble(FocusPath, [&InCharacterEvent](const FArrangedWidget& Arranged)
				{ return Arranged.Widget->OnKeyChar(Arranged.Geometry, InCharacterEvent); });
		});
}

bool FSlateInputRouter::RouteAnalogInput(const FAnalogInputEvent& InAnalogInputEvent)
{
	return RouteAlongUserFocus(InAnalogInputEvent.GetUserIndex(), [&InAnalogInputEvent](const FWidgetPath& FocusPath)
		{
			return Bubble(FocusPath, [&InAnalogInputEvent](const FArrangedWidget& Arranged)
				{ return Arranged.Widget->OnAnalogValueChanged(Arranged.Geometry, InAnalogInputEvent); });
		});
}

// --- Pointer -------------------------------------------------------------------------------------

bool FSlateInputRouter::RoutePointerDown(const FPointerEvent& InMouseEvent, bool bDoubleClick)
{
	const uint32 UserIndex = InMouseEvent.GetUserIndex();
	// Remembered before any handler runs, so that the end of the function can tell whether the
	// press moved the focus.
	const TSharedPtr<SWidget> PreviouslyFocused = UserFocus.GetFocusedWidget(UserIndex);
	const FWidgetPath WidgetsUnderCursor = Application.LocateWindowUnderMouse(InMouseEvent.GetScreenSpacePosition());

	FWidgetPath CaptorPath;
	bool bCaptured = false;
	// RoutePath refers to one of the two local paths and is not a copy, so both must outlive it.
	const FWidgetPath& RoutePath = ChooseRoute(InMouseEvent, WidgetsUnderCursor, CaptorPath, bCaptured);
	if (!RoutePath.IsValid())
	{
		return false;
	}
	// A captor alone gets the event; it does not bubble up from it.
	const int32 FirstIndex = RoutePath.Widgets.Num() - 1;
	// Both bounds are inclusive. With four widgets in the path an ordinary press goes from index 3
	// up to 0, a captured one from 3 to 3, the captor alone.
	const int32 LastIndex = bCaptured ? FirstIndex : 0;

	FReply Reply = FReply::Unhandled();
	// Previews are for ancestors to step in first, so a captured press has none; touches skip them
	// too.
	if (!bCaptured && !InMouseEvent.IsTouchEvent())
	{
		Reply = Tunnel(RoutePath, [&InMouseEvent](const FArrangedWidget& Arranged)
			{ return Arranged.Widget->OnPreviewMouseButtonDown(Arranged.Geometry, InMouseEvent); });
	}
	if (!Reply.IsEventHandled() && bDoubleClick)
	{
		Reply = BubbleBetween(RoutePath, FirstIndex, LastIndex, [&InMouseEvent](const FArrangedWidget& Arranged)
			{ return Arranged.Widget->OnMouseButtonDoubleClick(Arranged.Geometry, InMouseEvent); });
	}
	if (!Reply.IsEventHandled())
	{
		// A double click nobody wanted is a press; a touch nobody took as a touch is a press too.
		Reply = BubbleBetween(RoutePath, FirstIndex, LastIndex, [&InMouseEvent](const FArrangedWidget& Arranged)
			{ return TouchThenMouse(Arranged, InMouseEvent, &SWidget::OnTouchStarted, &SWidget::OnMouseButtonDown); });
	}
	// Has to run before the focus test below, since the reply itself may move the focus.
	ProcessReply(RoutePath, Reply, &WidgetsUnderCursor, &InMouseEvent, UserIndex);

	// A press that changed no focus gives it to the deepest focusable widget under the cursor.
	const bool bFocusChanged = UserFocus.GetFocusedWidget(UserIndex) != PreviouslyFocused;
	// The press also leaves focus alone when its reply names a recipient, even one that already
	// had the focus, and when it was captured. Whether the press was handled plays no part: a
	// button that takes the press can still gain focus here.
	if (!bFocusChanged && !Reply.GetUserFocusRecipient().IsValid() && !bCaptured)
	{
		for (int32 Index = WidgetsUnderCursor.Widgets.Num() - 1; Index >= 0; --Index)
		{
			const TSharedRef<SWidget>& Candidate = WidgetsUnderCursor.Widgets[Index].Widget;
			if (Candidate->SupportsKeyboardFocus())
			{
				// The deepest focusable widget ends the search even if it already has the focus;
				// going on would hand the focus to one of its ancestors.
				if (Candidate != PreviouslyFocused)
				{
					FWidgetPath FocusPath = WidgetsUnderCursor;
					// Cuts the path so that it ends at the candidate: for index 2 in a path of
					// five widgets, indices 0 to 2 remain.
					FocusPath.TruncateAfter(Index);
					UserFocus.SetFocusToPath(UserIndex, FocusPath, EFocusCause::Mouse);
				}
				break;
			}
		}
	}
	return Reply.IsEventHandled();
}

bool FSlateInputRouter::RoutePointerUp(const FPointerEvent& InMouseEvent)
{
	const FWidgetPath WidgetsUnderCursor = Application.LocateWindowUnderMouse(InMouseEvent.GetScreenSpacePosition());
	// Comes before the branches below, so a pending detection ends with the release whether it
	// turns out to be a drop, a captured release or an ordinary one.
	DragDrop.OnPointerReleased(InMouseEvent.GetPointerIndex());
	// A drop goes past any captor to the widgets under the cursor. Touch releases take the
	// ordinary route even while a drag runs.
	if (DragDrop.IsDragDropping() && !InMouseEvent.IsTouchEvent())
	{
		return DragDrop.Drop(InMouseEvent, WidgetsUnderCursor);
	}

	FWidgetPath CaptorPath;
	bool bCaptured = false;
	const FWidgetPath& RoutePath = ChooseRoute(InMouseEvent, WidgetsUnderCursor, CaptorPath, bCaptured);
	return RouteReleaseOrMove(RoutePath, bCaptured, WidgetsUnderCursor, InMouseEvent, &SWidget::OnTouchEnded,
		&SWidget::OnMouseButtonUp);
}

bool FSlateInputRouter::RoutePointerMove(const FWidgetPath& WidgetsUnderCursor, const FPointerEvent& InMouseEvent,
	bool bIsSynthetic)
{
	if (!bIsSynthetic)
	{
		// Comes before the drag test because it may start a drag; this same move is then already
		// delivered as the first DragOver.
		DragDrop.OnPointerMoved(InMouseEvent, WidgetsUnderCursor);
	}
	if (DragDrop.IsDragDropping() && !InMouseEvent.IsTouchEvent())
	{
		return DragDrop.DragOver(InMouseEvent, WidgetsUnderCursor);
	}

	// The captor is the one of the move's start: hover handlers may take or release the capture.
	FWidgetPath CaptorPath;
	bool bCaptured = false;
	const FWidgetPath& RoutePath = ChooseRoute(InMouseEvent, WidgetsUnderCursor, CaptorPath, bCaptured);
	HoverTracker.UpdateHover(WidgetsUnderCursor, InMouseEvent, DragDrop.GetContent());
	const bool bHandled = RouteReleaseOrMove(RoutePath, bCaptured, WidgetsUnderCursor, InMouseEvent, &SWidget::OnTouchMoved,
		&SWidget::OnMouseMove);
	// Comes last because the handlers may have changed the capture, and UpdateCursor looks the
	// captor up again.
	HoverTracker.UpdateCursor(WidgetsUnderCursor, InMouseEvent, DragDrop.GetContent());
	return bHandled;
}

const FWidgetPath& FSlateInputRouter::ChooseRoute(const FPointerEvent& InMouseEvent, const FWidgetPath& WidgetsUnderCursor,
	FWidgetPath& OutCaptorPath, bool& bOutCaptured) const
{
	// The result refers to one of the two paths passed in, so the caller must keep both alive
	// while using it. The flag is what tells the caller to restrict delivery to the captor, as the
	// path also holds the captor's ancestors.
	bOutCaptured = PointerCapture.GetCaptorPath(InMouseEvent.GetPointerIndex(), OutCaptorPath);
	return bOutCaptured ? OutCaptorPath : WidgetsUnderCursor;
}

bool FSlateInputRouter::RouteReleaseOrMove(const FWidgetPath& RoutePath, bool bCaptured, const FWidgetPath& WidgetsUnderCursor,
	const FPointerEvent& InMouseEvent, FPointerHandler OnTouch, FPointerHandler OnMouse)
{
	// No captor and no widget under the cursor: there is no leaf to start from.
	if (!RoutePath.IsValid())
	{
		return false;
	}
	const int32 FirstIndex = RoutePath.Widgets.Num() - 1;
	const int32 LastIndex = bCaptured ? FirstIndex : 0;
	// The two member pointers are all that sets a release apart from a move here: OnTouchEnded
	// with OnMouseButtonUp, or OnTouchMoved with OnMouseMove.
	const FReply Reply = RoutePointerBetween(RoutePath, FirstIndex, LastIndex, InMouseEvent, OnTouch, OnMouse);
	ProcessReply(RoutePath, Reply, &WidgetsUnderCursor, &InMouseEvent, InMouseEvent.GetUserIndex());
	return Reply.IsEventHandled();
}

bool FSlateInputRouter::RouteMouseWheel(const FPointerEvent& InWheelEvent)
{
	const FWidgetPath WidgetsUnderCursor = Application.LocateWindowUnderMouse(InWheelEvent.GetScreenSpacePosition());
	FWidgetPath CaptorPath;
	// Filled in because ChooseRoute requires it, and not read afterwards.
	bool bCaptured = false;
	const FWidgetPath& RoutePath = ChooseRoute(InWheelEvent, WidgetsUnderCursor, CaptorPath, bCaptured);
	if (!RoutePath.IsValid())
	{
		return false;
	}
	// The wheel bubbles up from the captor too: scrolling is for whoever wants it.
	const FReply Reply = Bubble(RoutePath, [&InWheelEvent](const FArrangedWidget& Arranged)
		{ return Arranged.Widget->OnMouseWheel(Arranged.Geometry, InWheelEvent); });
	ProcessReply(RoutePath, Reply, &WidgetsUnderCursor, &InWheelEvent, InWheelEvent.GetUserIndex());
	return Reply.IsEventHandled();
}

void FSlateInputRouter::UpdatePointerAtRest()
{
	LocateWidgetsUnderPoint(Application.GetCursorPos(), ScratchPath);
	const FPointerEvent CursorEvent = MakeCursorEvent(Application, EKeys::Invalid, 0.0f);
	// During a drag, hover is left to DragOver, which sends the enter and leave events along with
	// the real moves. The cursor shape is refreshed in either case.
	if (!DragDrop.IsDragDropping())
	{
		HoverTracker.UpdateHover(ScratchPath, CursorEvent, DragDrop.GetContent());
	}
	HoverTracker.UpdateCursor(ScratchPath, CursorEvent, DragDrop.GetContent());
}

// --- Paths ---------------------------------------------------------------------------------------

void FSlateInputRouter::LocateWidgetsUnderPoint(const FVector2D& ScreenspaceMouseCoordinate, FWidgetPath& Result) const
{
	Result.Reset();
	const TArray<TSharedRef<SWindow>>& Windows = Application.GetTopLevelWindows();
	// Goes from the last window to the first, so where windows overlap the later one in the list
	// wins.
	for (int32 WindowIndex = Windows.Num() - 1; WindowIndex >= 0; --WindowIndex)
	{
		const TSharedRef<SWindow>& Window = Windows[WindowIndex];
		const FArrangedWidget Root(Window, Window->GetWindowGeometryInScreen());
		if (!Root.Geometry.IsUnderLocation(ScreenspaceMouseCoordinate))
		{
			continue;
		}
		// A window that contains the point but yields no hit does not block the search; the
		// windows before it in the list still get their turn.
		if (HitTestRecursive(Root, ScreenspaceMouseCoordinate, Result.Widgets))
		{
			Result.TopLevelWindow = Window;
			return;
		}
		// Clears whatever the failed test may have added, so that a path never mixes widgets of
		// two windows. If no window is hit, the result stays empty.
		Result.Widgets.Reset();
	}
}

// Searches by identity, wherever the widget lies on screen, and may walk the trees of all visible
// windows. A widget found in none of them gives false and an empty path.
bool FSlateInputRouter::FindPathToWidget(const TSharedRef<const SWidget>& InWidget, FWidgetPath& OutWidgetPath) const
{
	OutWidgetPath.Reset();
	for (const TSharedRef<SWindow>& Window : Application.GetTopLevelWindows())
	{
		if (!Window->GetVisibility().IsVisible())
		{
			continue;
		}
		const FArrangedWidget Root(Window, Window->GetWindowGeometryInScreen());
		if (FindPathRecursive(Root, &InWidget.Get(), OutWidgetPath.Widgets))
		{
			OutWidgetPath.TopLevelWindow = Window;
			return true;
		}
		OutWidgetPath.Widgets.Reset();
	}
	return false;
}

// --- Replies -------------------------------------------------------------------------------------

void FSlateInputRouter::ProcessReply(const FWidgetPath& CurrentEventPath, const FReply& TheReply,
	const FWidgetPath* WidgetsUnderMouse, const FPointerEvent* InMouseEvent, const uint32 UserIndex)
{
	(void)WidgetsUnderMouse;
	// Replies to keys come without a pointer event, so a capture they request or release is that
	// of the cursor.
	const uint32 PointerIndex = InMouseEvent != nullptr ? InMouseEvent->GetPointerIndex() : CursorPointerIndex;

	// A path to a widget the reply names: along the event's path if it is there, else searched.
	auto PathTo = [this, &CurrentEventPath](const TSharedRef<SWidget>& Widget, FWidgetPath& OutPath)
	{
		// Looking in the event's path first spares a search through the windows in the common case
		// where a handler names itself or an ancestor.
		const int32 Index = CurrentEventPath.IndexOfWidget(&Widget.Get());
		if (Index != INDEX_NONE)
		{
			OutPath = CurrentEventPath;
			OutPath.TruncateAfter(Index);
			return true;
		}
		return FindPathToWidget(Widget, OutPath);
	};

	// Releasing precedes capturing, so a reply that asks for both leaves the new captor in place.
	if (TheReply.ShouldReleaseMouse())
	{
		PointerCapture.ReleaseCaptor(PointerIndex);
	}
	if (const TSharedPtr<SWidget>& Captor = TheReply.GetMouseCaptor())
	{
		FWidgetPath CaptorPath;
		if (PathTo(Captor.ToSharedRef(), CaptorPath))
		{
			PointerCapture.SetCaptor(PointerIndex, CaptorPath, UserIndex);
			// High precision is tied to a capture that succeeded and to the cursor's own pointer;
			// a captor for another pointer index does not switch it on.
			if (TheReply.ShouldUseHighPrecisionMouse() && PointerIndex == CursorPointerIndex)
			{
				PointerCapture.UseHighPrecisionMouse();
			}
		}
		else
		{
			UE_LOG(LogSlate, Warning, TEXT("Mouse capture refused: %s is not in any window"), *Captor->ToString());
		}
	}

	if (TheReply.GetRequestedMousePos().IsSet())
	{
		const FIntPoint& Requested = TheReply.GetRequestedMousePos().GetValue();
		Application.SetCursorPos(FVector2D(static_cast<float>(Requested.X), static_cast<float>(Requested.Y)));
	}

	// Same order as for the capture: the old lock goes first, so a lock requested by the same
	// reply survives.
	if (TheReply.ShouldReleaseMouseLock())
	{
		PointerCapture.ReleaseMouseLock();
	}
	if (const TSharedPtr<SWidget>& LockWidget = TheReply.GetMouseLockWidget())
	{
		PointerCapture.SetMouseLock(LockWidget.ToSharedRef(), CurrentEventPath);
	}

	if (const TSharedPtr<SWidget>& DetectDragFor = TheReply.GetDetectDragRequest())
	{
		FWidgetPath DetectorPath;
		// A widget that cannot be found has its request dropped without a log entry, unlike a
		// refused capture.
		if (PathTo(DetectDragFor.ToSharedRef(), DetectorPath))
		{
			// Travel is measured from the event that asked for detection, or from the cursor's
			// present position if the reply came from a key.
			DragDrop.DetectDrag(DetectorPath,
				InMouseEvent != nullptr ? InMouseEvent->GetScreenSpacePosition() : Application.GetCursorPos(),
				TheReply.GetDetectDragRequestButton(), PointerIndex);
		}
	}

	// Ending comes before starting, so a reply with both requests cancels the running operation
	// and then begins its own.
	if (TheReply.ShouldEndDragDrop())
	{
		DragDrop.CancelDragDrop();
	}
	if (const TSharedPtr<FDragDropOperation>& Operation = TheReply.GetDragDropContent())
	{
		// StartDragDrop disarms the detector, so if one reply asks for detection and also brings
		// an operation, only the operation remains.
		DragDrop.StartDragDrop(Operation.ToSharedRef(),
			InMouseEvent != nullptr ? *InMouseEvent : MakeCursorEvent(Application, EKeys::Invalid, 0.0f));
	}

	// Setting the focus wins over releasing it when a reply asks for both. In either branch the
	// request reaches all users or only the one whose event was routed.
	if (TheReply.ShouldSetUserFocus())
	{
		const TSharedPtr<SWidget>& Recipient = TheReply.GetUserFocusRecipient();
		if (TheReply.AffectsAllUsers())
		{
			UserFocus.SetAllFocus(Recipient, TheReply.GetFocusCause());
		}
		else
		{
			UserFocus.SetFocus(UserIndex, Recipient, TheReply.GetFocusCause());
		}
	}
	else if (TheReply.ShouldReleaseUserFocus())
	{
		if (TheReply.AffectsAllUsers())
		{
			UserFocus.ClearAllFocus(TheReply.GetFocusCause());
		}
		else
		{
			UserFocus.ClearFocus(UserIndex, TheReply.GetFocusCause());
		}
	}
}
