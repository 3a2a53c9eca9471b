// FSlateApplication, part two: input routing. The platform entry points make events; keys go
// along the user's focus path, pointer events along the widgets under the cursor (or to the
// captor); hover and cursor follow the pointer, and every reply's requests are carried out.
#include "Framework/Application/SlateApplication.h"

#include "SlateApplicationRouting.h"

using namespace SlateApplicationRouting;

// Turns platform input into widget events and decides which widgets receive them. An entry point
// first updates the cursor, button or modifier state it affects, then builds the event from that
// state and hands it to a Process method; the order matters, since the event reports what the
// state says at that moment. The routing yields one reply, and ProcessReply carries out its
// requests. Those can change the capture, focus, lock or drag by which the next event finds its
// way.
DEFINE_LOG_CATEGORY_STATIC(LogSlate, Log, All);

// --- Cursor and modifiers ------------------------------------------------------------------------

namespace
{
	// A platform may hand over any float; no pixel of any desktop lies at NaN, infinity or beyond
	// this, and widgets turn positions into whole pixels.
	bool IsScreenPosition(const FVector2D& Position)
	{
		// One billion lies below the top of an int32, about 2.1 billion, so an accepted coordinate
		// can become a whole pixel without overflowing.
		const float Limit = 1.0e9f;
		return FMath::IsFinite(Position.X) && FMath::IsFinite(Position.Y) && FMath::Abs(Position.X) < Limit
			&& FMath::Abs(Position.Y) < Limit;
	}
}

void FSlateApplication::SetCursorPos(const FVector2D& MouseCoordinate)
{
	// A position that is no place on the desktop leaves the cursor where it was.
	if (IsScreenPosition(MouseCoordinate))
	{
		// While a lock is set the result is held inside its rectangle, so the cursor may end up
		// elsewhere than asked.
		CursorPosition = ClampToMouseLock(MouseCoordinate);
	}
}

FModifierKeysState FSlateApplication::GetModifierKeys() const
{
	return FModifierKeysState(bLeftShiftDown, bRightShiftDown, bLeftControlDown, bRightControlDown, bLeftAltDown,
		bRightAltDown, bLeftCommandDown, bRightCommandDown, bCapsLocked);
}

// Shift, Control, Alt and Command mirror their keys, left and right apart. Caps Lock flips on the
// press and ignores the release: press, release, press leaves it as it was before.
void FSlateApplication::UpdateModifierKey(const FKey& Key, bool bIsDown)
{
	if (Key == EKeys::LeftShift) { bLeftShiftDown = bIsDown; }
	else if (Key == EKeys::RightShift) { bRightShiftDown = bIsDown; }
	else if (Key == EKeys::LeftControl) { bLeftControlDown = bIsDown; }
	else if (Key == EKeys::RightControl) { bRightControlDown = bIsDown; }
	else if (Key == EKeys::LeftAlt) { bLeftAltDown = bIsDown; }
	else if (Key == EKeys::RightAlt) { bRightAltDown = bIsDown; }
	else if (Key == EKeys::LeftCommand) { bLeftCommandDown = bIsDown; }
	else if (Key == EKeys::RightCommand) { bRightCommandDown = bIsDown; }
	else if (Key == EKeys::CapsLock && bIsDown) { bCapsLocked = !bCapsLocked; }
}

// Reads the present cursor, buttons and modifiers, so callers update those first.
FPointerEvent FSlateApplication::MakeCursorEvent(FKey EffectingButton, float WheelDelta) const
{
	return FPointerEvent(GetUserIndexForMouse(), CursorPointerIndex, CursorPosition, LastCursorPosition,
		PressedMouseButtons, EffectingButton, WheelDelta, GetModifierKeys());
}

// --- Platform entry points -----------------------------------------------------------------------

bool FSlateApplication::OnKeyDown(const int32 KeyCode, const uint32 CharacterCode, const bool bIsRepeat)
{
	const FKey Key = FInputKeyManager::Get().GetKeyFromCodes(static_cast<uint32>(KeyCode), CharacterCode);
	// Done before the event is built, so the press of a Shift key already reports that Shift as
	// down.
	UpdateModifierKey(Key, true);
	const FKeyEvent KeyEvent(Key, GetModifierKeys(), GetUserIndexForKeyboard(), bIsRepeat, CharacterCode, static_cast<uint32>(KeyCode));
	return ProcessKeyDownEvent(KeyEvent);
}

bool FSlateApplication::OnKeyUp(const int32 KeyCode, const uint32 CharacterCode, const bool bIsRepeat)
{
	const FKey Key = FInputKeyManager::Get().GetKeyFromCodes(static_cast<uint32>(KeyCode), CharacterCode);
	// Likewise before the event: the release of a Shift key reports it as up.
	UpdateModifierKey(Key, false);
	const FKeyEvent KeyEvent(Key, GetModifierKeys(), GetUserIndexForKeyboard(), bIsRepeat, CharacterCode, static_cast<uint32>(KeyCode));
	return ProcessKeyUpEvent(KeyEvent);
}

bool FSlateApplication::OnKeyChar(const TCHAR Character, const bool bIsRepeat)
{
	const FCharacterEvent CharacterEvent(Character, GetModifierKeys(), GetUserIndexForKeyboard(), bIsRepeat);
	return ProcessKeyCharEvent(CharacterEvent);
}

bool FSlateApplication::OnMouseDown(const TSharedPtr<SWindow>& Window, const EMouseButtons::Type Button)
{
	return OnMouseDown(Window, Button, CursorPosition);
}

bool FSlateApplication::OnMouseDown(const TSharedPtr<SWindow>& Window, const EMouseButtons::Type Button, const FVector2D CursorPos)
{
	// Kept before the cursor moves, so the event carries both ends of the movement. If
	// SetCursorPos refuses the position, the two are equal.
	LastCursorPosition = CursorPosition;
	SetCursorPos(CursorPos);
	const FKey Key = KeyOfMouseButton(Button);
	// Added before the event is built, so handlers of the press see the button as down.
	PressedMouseButtons.Add(Key);
	const FPointerEvent MouseEvent = MakeCursorEvent(Key, 0.0f);
	return ProcessMouseButtonDownEvent(Window, MouseEvent);
}

bool FSlateApplication::OnMouseUp(const EMouseButtons::Type Button)
{
	return OnMouseUp(Button, CursorPosition);
}

bool FSlateApplication::OnMouseUp(const EMouseButtons::Type Button, const FVector2D CursorPos)
{
	LastCursorPosition = CursorPosition;
	SetCursorPos(CursorPos);
	const FKey Key = KeyOfMouseButton(Button);
	// Handlers of the release already see the button up.
	PressedMouseButtons.Remove(Key);
	const FPointerEvent MouseEvent = MakeCursorEvent(Key, 0.0f);
	return ProcessMouseButtonUpEvent(MouseEvent);
}

bool FSlateApplication::OnMouseDoubleClick(const TSharedPtr<SWindow>& Window, const EMouseButtons::Type Button)
{
	return OnMouseDoubleClick(Window, Button, CursorPosition);
}

bool FSlateApplication::OnMouseDoubleClick(const TSharedPtr<SWindow>& Window, const EMouseButtons::Type Button, const FVector2D CursorPos)
{
	LastCursorPosition = CursorPosition;
	SetCursorPos(CursorPos);
	const FKey Key = KeyOfMouseButton(Button);
	// A double click counts as a press: the button stays in the set until OnMouseUp removes it.
	PressedMouseButtons.Add(Key);
	const FPointerEvent MouseEvent = MakeCursorEvent(Key, 0.0f);
	return ProcessMouseButtonDoubleClickEvent(Window, MouseEvent);
}

bool FSlateApplication::OnMouseWheel(const float Delta)
{
	return OnMouseWheel(Delta, CursorPosition);
}

bool FSlateApplication::OnMouseWheel(const float Delta, const FVector2D CursorPos)
{
	// The wheel does not move the cursor: the position only says where the wheel turned.
	const FVector2D Where = IsScreenPosition(CursorPos) ? CursorPos : CursorPosition;
	// Where is given as both the present and the last position, so the wheel event shows no
	// movement.
	const FPointerEvent WheelEvent(GetUserIndexForMouse(), CursorPointerIndex, Where, Where, PressedMouseButtons,
		EKeys::Invalid, Delta, GetModifierKeys());
	return ProcessMouseWheelEvent(WheelEvent);
}

bool FSlateApplication::OnMouseMove()
{
	// Takes no position of its own: it reports a cursor that was moved through SetCursorPos, and
	// stays silent when the cursor stands where it last did.
	if (CursorPosition == LastCursorPosition)
	{
		return false;
	}
	const FPointerEvent MouseEvent = MakeCursorEvent(EKeys::Invalid, 0.0f);
	// Moved on after the event was built. The event thus spans the whole move, and a second call
	// without movement returns false.
	LastCursorPosition = CursorPosition;
	return ProcessMouseMoveEvent(MouseEvent);
}

bool FSlateApplication::OnRawMouseMove(const int32 X, const int32 Y)
{
	if (X == 0 && Y == 0)
	{
		return false;
	}
	LastCursorPosition = CursorPosition;
	SetCursorPos(CursorPosition + FVector2D(static_cast<float>(X), static_cast<float>(Y)));
	// The raw counts are passed as the delta, whatever became of the cursor. If a lock holds it at
	// 199, a raw move of 30 to the right leaves it at 199 and still reports 30, so a captor can go
	// on turning or scrolling.
	const FPointerEvent MouseEvent(GetUserIndexForMouse(), CursorPointerIndex, CursorPosition, LastCursorPosition,
		FVector2D(static_cast<float>(X), static_cast<float>(Y)), PressedMouseButtons, GetModifierKeys());
	return ProcessMouseMoveEvent(MouseEvent);
}

bool FSlateApplication::OnControllerButtonPressed(const FKey& Button, const int32 ControllerId, const bool bIsRepeat)
{
	// Controller buttons travel as key events along the focus of the controller's user. There is
	// no key code or character behind them, hence the two zeros.
	const FKeyEvent KeyEvent(Button, GetModifierKeys(), GetUserIndexForController(ControllerId), bIsRepeat, 0, 0);
	return ProcessKeyDownEvent(KeyEvent);
}

bool FSlateApplication::OnControllerButtonReleased(const FKey& Button, const int32 ControllerId, const bool bIsRepeat)
{
	const FKeyEvent KeyEvent(Button, GetModifierKeys(), GetUserIndexForController(ControllerId), bIsRepeat, 0, 0);
	return ProcessKeyUpEvent(KeyEvent);
}

bool FSlateApplication::OnControllerAnalog(const FKey& Axis, const int32 ControllerId, const float AnalogValue)
{
	const FAnalogInputEvent AnalogEvent(Axis, GetModifierKeys(), GetUserIndexForController(ControllerId), false, 0, 0, AnalogValue);
	return ProcessAnalogInputEvent(AnalogEvent);
}

bool FSlateApplication::OnTouchStarted(const TSharedPtr<SWindow>& Window, const FVector2D& Location, float Force,
	int32 TouchIndex, int32 ControllerId)
{
	// A touch that is no place on the desktop is no touch.
	if (!IsScreenPosition(Location))
	{
		return false;
	}
	// The touch index becomes the pointer index, under which captures and drag detection are kept,
	// so one finger is told from another. CursorPosition is left alone.
	const FPointerEvent TouchEvent(GetUserIndexForController(ControllerId), static_cast<uint32>(TouchIndex), Location,
		Location, Force, true, false, false, GetModifierKeys());
	return ProcessTouchStartedEvent(Window, TouchEvent);
}

bool FSlateApplication::OnTouchMoved(const FVector2D& Location, float Force, int32 TouchIndex, int32 ControllerId)
{
	if (!IsScreenPosition(Location))
	{
		return false;
	}
	const FPointerEvent TouchEvent(GetUserIndexForController(ControllerId), static_cast<uint32>(TouchIndex), Location,
		Location, Force, true, false, false, GetModifierKeys());
	return ProcessTouchMovedEvent(TouchEvent);
}

bool FSlateApplication::OnTouchEnded(const FVector2D& Location, int32 TouchIndex, int32 ControllerId)
{
	// The end of a touch still arrives when its place is no place on the desktop: at the cursor.
	const FVector2D Where = IsScreenPosition(Location) ? Location : CursorPosition;
	// If the event were dropped instead, a captor would not hear that the touch ended, and a drag
	// detection for it would stay armed.
	const FPointerEvent TouchEvent(GetUserIndexForController(ControllerId), static_cast<uint32>(TouchIndex), Where,
		Where, 0.0f, true, false, false, GetModifierKeys());
	return ProcessTouchEndedEvent(TouchEvent);
}

// --- Keys ----------------------------------------------------------------------------------------

template <typename RouteType>
bool FSlateApplication::RouteAlongUserFocus(uint32 UserIndex, RouteType&& Route)
{
	const FUserFocus* User = FindUser(UserIndex);
	FWidgetPath FocusPath;
	// Fails for a user who has no entry and for one whose stored focus path no longer resolves.
	// The event then reaches no widget and counts as unhandled.
	if (User == nullptr || !User->FocusPath.ToWidgetPath(FocusPath))
	{
		return false;
	}
	const FReply Reply = Route(FocusPath);
	ProcessReply(FocusPath, Reply, nullptr, nullptr, UserIndex);
	return Reply.IsEventHandled();
}

bool FSlateApplication::ProcessKeyDownEvent(const FKeyEvent& InKeyEvent)
{
	// Two passes: the preview tunnels down towards the focused widget, and if nobody handles it,
	// OnKeyDown bubbles up from there. A parent can therefore take a key before the focused child
	// sees it.
	return RouteAlongUserFocus(InKeyEvent.GetUserIndex(), [&InKeyEvent](const FWidgetPath& FocusPath)
		{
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

bool FSlateApplication::ProcessKeyUpEvent(const FKeyEvent& InKeyEvent)
{
	// A release has no preview pass; it bubbles straight up from the focused widget.
	return RouteAlongUserFocus(InKeyEvent.GetUserIndex(), [&InKeyEvent](const FWidgetPath& FocusPath)
		{
			return Bubble(FocusPath, [&InKeyEvent](const FArrangedWidget& Arranged)
				{ return Arranged.Widget->OnKeyUp(Arranged.Geometry, InKeyEvent); });
		});
}

bool FSlateApplication::ProcessKeyCharEvent(const FCharacterEvent& InCharacterEvent)
{
	return RouteAlongUserFocus(InCharacterEvent.GetUserIndex(), [&InCharacterEvent](const FWidgetPath& FocusPath)
		{
			return Bubble(FocusPath, [&InCharacterEvent](const FArrangedWidget& Arranged)
				{ return Arranged.Widget->OnKeyChar(Arranged.Geometry, InCharacterEvent); });
		});
}

bool FSlateApplication::ProcessAnalogInputEvent(const FAnalogInputEvent& InAnalogInputEvent)
{
	return RouteAlongUserFocus(InAnalogInputEvent.GetUserIndex(), [&InAnalogInputEvent](const FWidgetPath& FocusPath)
		{
			return Bubble(FocusPath, [&InAnalogInputEvent](const FArrangedWidget& Arranged)
				{ return Arranged.Widget->OnAnalogValueChanged(Arranged.Geometry, InAnalogInputEvent); });
		});
}

// --- Pointer -------------------------------------------------------------------------------------

FWidgetPath FSlateApplication::LocateWindowUnderMouse(const FVector2D& ScreenspaceMouseCoordinate) const
{
	FWidgetPath Result;
	LocateWidgetsUnderPoint(ScreenspaceMouseCoordinate, Result);
	return Result;
}

void FSlateApplication::LocateWidgetsUnderPoint(const FVector2D& ScreenspaceMouseCoordinate, FWidgetPath& Result) const
{
	Result.Reset();
	// Walked from the back, so where two windows overlap the one added last gets the point. A
	// window whose hit test fails does not stop the search, and the one behind it is tried next.
	for (int32 WindowIndex = Windows.Num() - 1; WindowIndex >= 0; --WindowIndex)
	{
		const TSharedRef<SWindow>& Window = Windows[WindowIndex];
		const FArrangedWidget Root(Window, Window->GetWindowGeometryInScreen());
		if (!Root.Geometry.IsUnderLocation(ScreenspaceMouseCoordinate))
		{
			continue;
		}
		if (HitTestRecursive(Root, ScreenspaceMouseCoordinate, Result.Widgets))
		{
			Result.TopLevelWindow = Window;
			return;
		}
		// Whatever a failed test left behind must not lead the path found in the next window.
		Result.Widgets.Reset();
	}
}

bool FSlateApplication::FindPathToWidget(const TSharedRef<const SWidget>& InWidget, FWidgetPath& OutWidgetPath) const
{
	OutWidgetPath.Reset();
	for (const TSharedRef<SWindow>& Window : Windows)
	{
		// A widget in a hidden window counts as not found, so SetUserFocus refuses it.
		if (!Window->GetVisibility().IsVisible())
		{
			continue;
		}
		// Starting from the window's screen geometry gives the path screen coordinates, the ones
		// the mouse lock compares with the cursor.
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

bool FSlateApplication::GetCaptorPath(uint32 PointerIndex, FWidgetPath& OutPath) const
{
	const FWeakWidgetPath* Captor = PointerCaptors.Find(PointerIndex);
	// False without a capture and also when the captor's path no longer resolves. In both cases
	// the routing falls back to the widgets under the pointer.
	return Captor != nullptr && Captor->ToWidgetPath(OutPath);
}

bool FSlateApplication::ProcessMouseButtonDownEvent(const TSharedPtr<SWindow>& Window, const FPointerEvent& InMouseEvent)
{
	(void)Window;
	// The window the platform names plays no part: the captor or the event's position decides who
	// gets the press.
	return RoutePointerDown(InMouseEvent, false);
}

bool FSlateApplication::ProcessMouseButtonDoubleClickEvent(const TSharedPtr<SWindow>& Window, const FPointerEvent& InMouseEvent)
{
	(void)Window;
	return RoutePointerDown(InMouseEvent, true);
}

bool FSlateApplication::ProcessTouchStartedEvent(const TSharedPtr<SWindow>& Window, const FPointerEvent& InTouchEvent)
{
	(void)Window;
	return RoutePointerDown(InTouchEvent, false);
}

// Tries preview, double click and press in that order, each step only if the ones before left the
// event unhandled. After the reply is carried out, focus may follow the press.
bool FSlateApplication::RoutePointerDown(const FPointerEvent& InMouseEvent, bool bDoubleClick)
{
	const uint32 UserIndex = InMouseEvent.GetUserIndex();
	// Noted before a handler runs, to tell afterwards whether one of them moved the focus.
	const TSharedPtr<SWidget> PreviouslyFocused = GetUserFocusedWidget(UserIndex);
	const FWidgetPath WidgetsUnderCursor = LocateWindowUnderMouse(InMouseEvent.GetScreenSpacePosition());

	FWidgetPath CaptorPath;
	const bool bCaptured = GetCaptorPath(InMouseEvent.GetPointerIndex(), CaptorPath);
	const FWidgetPath& RoutePath = bCaptured ? CaptorPath : WidgetsUnderCursor;
	if (!RoutePath.IsValid())
	{
		return false;
	}
	// A captor alone gets the event; it does not bubble up from it.
	const int32 FirstIndex = RoutePath.Widgets.Num() - 1;
	// An uncaptured path of four widgets bubbles from index 3 to 0; for a captor both ends are the
	// same index, so one widget is asked.
	const int32 LastIndex = bCaptured ? FirstIndex : 0;

	FReply Reply = FReply::Unhandled();
	// Captured presses and touches go without the preview pass.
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
	// Comes before the focus step below, because the reply may set the focus itself.
	ProcessReply(RoutePath, Reply, &WidgetsUnderCursor, &InMouseEvent, UserIndex);

	// A press that changed no focus gives it to the deepest focusable widget under the cursor.
	const bool bFocusChanged = GetUserFocusedWidget(UserIndex) != PreviouslyFocused;
	// The fallback is barred when a handler already moved the focus, when the reply names a widget
	// to focus, even if that was refused, and when a captor took the press.
	if (!bFocusChanged && !Reply.GetUserFocusRecipient().IsValid() && !bCaptured)
	{
		for (int32 Index = WidgetsUnderCursor.Widgets.Num() - 1; Index >= 0; --Index)
		{
			const TSharedRef<SWidget>& Candidate = WidgetsUnderCursor.Widgets[Index].Widget;
			if (Candidate->SupportsKeyboardFocus())
			{
				// If the candidate already has the focus nothing is sent, yet the search still
				// ends here, so the focus does not climb to a focusable parent.
				if (Candidate != PreviouslyFocused)
				{
					FWidgetPath FocusPath = WidgetsUnderCursor;
					// The last widget of a focus path is the focused one. In Window, Panel,
					// Button, Label with Button as the candidate, Index is 2 and Label is cut off.
					FocusPath.TruncateAfter(Index);
					SetUserFocusToPath(UserIndex, FocusPath, EFocusCause::Mouse);
				}
				break;
			}
		}
	}
	return Reply.IsEventHandled();
}

bool FSlateApplication::ProcessMouseButtonUpEvent(const FPointerEvent& InMouseEvent)
{
	return RoutePointerUp(InMouseEvent);
}

bool FSlateApplication::ProcessTouchEndedEvent(const FPointerEvent& InTouchEvent)
{
	return RoutePointerUp(InTouchEvent);
}

bool FSlateApplication::RoutePointerUp(const FPointerEvent& InMouseEvent)
{
	const uint32 UserIndex = InMouseEvent.GetUserIndex();
	const FWidgetPath WidgetsUnderCursor = LocateWindowUnderMouse(InMouseEvent.GetScreenSpacePosition());

	// The release of another pointer leaves the detection armed.
	if (DragDetector.IsActive() && DragDetector.PointerIndex == InMouseEvent.GetPointerIndex())
	{
		// Released before the pointer travelled far enough: no drag.
		DragDetector.DetectDragForWidget.Reset();
	}

	if (IsDragDropping() && !InMouseEvent.IsTouchEvent())
	{
		const TSharedPtr<FDragDropOperation> Operation = DragDropContent;
		const FDragDropEvent DragDropEvent(InMouseEvent, Operation);
		// Emptied before OnDrop goes out, so a reply that asks to end the drag finds nothing to
		// cancel. Operation keeps the object alive for the calls that follow.
		DragDropContent.Reset();
		const FReply Reply = Bubble(WidgetsUnderCursor, [&DragDropEvent](const FArrangedWidget& Arranged)
			{ return Arranged.Widget->OnDrop(Arranged.Geometry, DragDropEvent); });
		// The widgets that saw the drag enter now see it leave.
		for (int32 Index = WidgetsUnderCursor.Widgets.Num() - 1; Index >= 0; --Index)
		{
			WidgetsUnderCursor.Widgets[Index].Widget->OnDragLeave(DragDropEvent);
		}
		// The operation hears of the outcome after the widgets do, since the flag depends on
		// whether one of them handled the drop.
		Operation->OnDrop(Reply.IsEventHandled(), InMouseEvent);
		ProcessReply(WidgetsUnderCursor, Reply, &WidgetsUnderCursor, &InMouseEvent, UserIndex);
		// The drag ends with the button: no widget keeps the pointer.
		ReleaseCaptor(InMouseEvent.GetPointerIndex());
		// Hover resumes with the widgets under the cursor, entered afresh.
		HoveredPath.Reset();
		UpdateHover(WidgetsUnderCursor, InMouseEvent);
		return Reply.IsEventHandled();
	}

	FWidgetPath CaptorPath;
	const bool bCaptured = GetCaptorPath(InMouseEvent.GetPointerIndex(), CaptorPath);
	const FWidgetPath& RoutePath = bCaptured ? CaptorPath : WidgetsUnderCursor;
	if (!RoutePath.IsValid())
	{
		return false;
	}
	const int32 FirstIndex = RoutePath.Widgets.Num() - 1;
	const int32 LastIndex = bCaptured ? FirstIndex : 0;
	const FReply Reply = RoutePointerBetween(RoutePath, FirstIndex, LastIndex, InMouseEvent, &SWidget::OnTouchEnded,
		&SWidget::OnMouseButtonUp);
	// Letting go of the button does not free the capture by itself on this path: the captor keeps
	// the pointer until a reply asks for its release.
	ProcessReply(RoutePath, Reply, &WidgetsUnderCursor, &InMouseEvent, UserIndex);
	return Reply.IsEventHandled();
}

bool FSlateApplication::ProcessMouseMoveEvent(const FPointerEvent& InMouseEvent)
{
	return RoutePointerMove(InMouseEvent);
}

bool FSlateApplication::ProcessTouchMovedEvent(const FPointerEvent& InTouchEvent)
{
	return RoutePointerMove(InTouchEvent);
}

bool FSlateApplication::RoutePointerMove(const FPointerEvent& InMouseEvent)
{
	const uint32 UserIndex = InMouseEvent.GetUserIndex();
	const FWidgetPath WidgetsUnderCursor = LocateWindowUnderMouse(InMouseEvent.GetScreenSpacePosition());

	if (DragDetector.IsActive() && DragDetector.PointerIndex == InMouseEvent.GetPointerIndex())
	{
		const float Distance = (InMouseEvent.GetScreenSpacePosition() - DragDetector.StartLocation).Size();
		// The distance must exceed the limit. With a limit of 5 and a start at (100, 100), the
		// point (103, 104) is exactly 5 away and starts nothing, while (104, 104) is about 5.7
		// away and does.
		if (Distance > DragTriggerDistance)
		{
			FWidgetPath DetectorPath;
			const bool bDetectorArranged = DragDetector.DetectDragForWidget.ToWidgetPath(DetectorPath);
			const FKey TriggerButton = DragDetector.TriggerButton;
			// Disarmed before the handler runs, and also when the widget can no longer be found,
			// so later moves do not detect the same drag again. The path and the button were
			// copied out above.
			DragDetector.DetectDragForWidget.Reset();
			if (bDetectorArranged)
			{
				// Built anew because a move has no effecting button; the widget is to learn which
				// button began the drag.
				const FPointerEvent DragEvent(UserIndex, InMouseEvent.GetPointerIndex(), InMouseEvent.GetScreenSpacePosition(),
					InMouseEvent.GetLastScreenSpacePosition(), InMouseEvent.GetPressedButtons(), TriggerButton,
					0.0f, InMouseEvent.GetModifierKeys());
				const FArrangedWidget& Detector = DetectorPath.GetLastArrangedWidget();
				FReply Reply = Detector.Widget->OnDragDetected(Detector.Geometry, DragEvent);
				if (Reply.IsEventHandled())
				{
					Reply.SetHandler(Detector.Widget);
				}
				// If the reply carries an operation, ProcessReply starts the drag here, and the
				// test below already treats this same move as part of it.
				ProcessReply(DetectorPath, Reply, &WidgetsUnderCursor, &InMouseEvent, UserIndex);
			}
		}
	}

	if (IsDragDropping() && !InMouseEvent.IsTouchEvent())
	{
		const FDragDropEvent DragDropEvent(InMouseEvent, DragDropContent);
		// Hover goes first, so a widget has seen OnDragEnter before its first OnDragOver.
		UpdateHover(WidgetsUnderCursor, InMouseEvent);
		DragDropContent->OnDragged(DragDropEvent);
		const FReply Reply = Bubble(WidgetsUnderCursor, [&DragDropEvent](const FArrangedWidget& Arranged)
			{ return Arranged.Widget->OnDragOver(Arranged.Geometry, DragDropEvent); });
		ProcessReply(WidgetsUnderCursor, Reply, &WidgetsUnderCursor, &InMouseEvent, UserIndex);
		UpdateCursor(WidgetsUnderCursor, InMouseEvent);
		return Reply.IsEventHandled();
	}

	FWidgetPath CaptorPath;
	const bool bCaptured = GetCaptorPath(InMouseEvent.GetPointerIndex(), CaptorPath);
	// Ahead of the move itself, so a newly reached widget gets OnMouseEnter before OnMouseMove.
	UpdateHover(WidgetsUnderCursor, InMouseEvent);

	const FWidgetPath& RoutePath = bCaptured ? CaptorPath : WidgetsUnderCursor;
	FReply Reply = FReply::Unhandled();
	// Outside the windows and without a captor nobody gets the move, but the rest still runs: the
	// widgets left behind were told above, and the cursor falls back to the default below.
	if (RoutePath.IsValid())
	{
		const int32 FirstIndex = RoutePath.Widgets.Num() - 1;
		const int32 LastIndex = bCaptured ? FirstIndex : 0;
		Reply = RoutePointerBetween(RoutePath, FirstIndex, LastIndex, InMouseEvent, &SWidget::OnTouchMoved,
			&SWidget::OnMouseMove);
		ProcessReply(RoutePath, Reply, &WidgetsUnderCursor, &InMouseEvent, UserIndex);
	}
	// Runs after the reply, which may have changed the capture that UpdateCursor asks about.
	UpdateCursor(WidgetsUnderCursor, InMouseEvent);
	return Reply.IsEventHandled();
}

bool FSlateApplication::ProcessMouseWheelEvent(const FPointerEvent& InWheelEvent)
{
	const FWidgetPath WidgetsUnderCursor = LocateWindowUnderMouse(InWheelEvent.GetScreenSpacePosition());
	FWidgetPath CaptorPath;
	const bool bCaptured = GetCaptorPath(InWheelEvent.GetPointerIndex(), CaptorPath);
	const FWidgetPath& RoutePath = bCaptured ? CaptorPath : WidgetsUnderCursor;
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

// --- Hover and cursor ----------------------------------------------------------------------------

void FSlateApplication::UpdateHover(const FWidgetPath& WidgetsUnderCursor, const FPointerEvent& PointerEvent)
{
	// While a widget holds the capture it and its ancestors stay hovered, and nothing else is.
	FWidgetPath CaptorPath;
	// A drag ignores the capture, since otherwise the widgets under the cursor could not be
	// entered as drop targets.
	const bool bCaptured = !IsDragDropping() && GetCaptorPath(PointerEvent.GetPointerIndex(), CaptorPath);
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

	// Read once for both loops, so the leaves and enters are of one kind, drag or mouse, even if a
	// handler ends the drag in between.
	const TSharedPtr<FDragDropOperation> Operation = DragDropContent;
	// Leaves first, deepest first, so that a widget sees its children leave before itself.
	for (int32 Index = HoveredPath.Widgets.Num() - 1; Index >= 0; --Index)
	{
		const TSharedPtr<SWidget> OldWidget = HoveredPath.Widgets[Index].Pin();
		if (OldWidget.IsValid() && !IsInNewPath(OldWidget.Get()))
		{
			if (Operation.IsValid())
			{
				OldWidget->OnDragLeave(FDragDropEvent(PointerEvent, Operation));
			}
			else
			{
				OldWidget->OnMouseLeave(PointerEvent);
			}
		}
	}
	// Enters run from the window down, so a parent is entered before its child. Moving from
	// Window, Panel, A to Window, Panel, B sends a leave to A and an enter to B, and nothing to
	// the two they share.
	for (int32 Index = 0; Index < HoverCount; ++Index)
	{
		const FArrangedWidget& Arranged = NewHover.Widgets[Index];
		if (!WeakPathContains(HoveredPath, Arranged.GetWidgetPtr()))
		{
			if (Operation.IsValid())
			{
				Arranged.Widget->OnDragEnter(Arranged.Geometry, FDragDropEvent(PointerEvent, Operation));
			}
			else
			{
				Arranged.Widget->OnMouseEnter(Arranged.Geometry, PointerEvent);
			}
		}
	}

	// Replaced only now, because both loops compare against the old path. Handlers called from
	// them still find the old path recorded as hovered.
	HoveredPath.Widgets.Reset();
	for (int32 Index = 0; Index < HoverCount; ++Index)
	{
		// Held weakly, so hovering does not keep a widget alive; a dead one is passed over when
		// the leaves are sent.
		HoveredPath.Widgets.Add(TWeakPtr<SWidget>(NewHover.Widgets[Index].Widget));
	}
	HoveredPath.Window = NewHover.TopLevelWindow;
}

void FSlateApplication::UpdateCursor(const FWidgetPath& WidgetsUnderCursor, const FPointerEvent& PointerEvent)
{
	if (IsDragDropping())
	{
		const FCursorReply OperationCursor = DragDropContent->OnCursorQuery();
		// The operation's cursor beats that of the widgets; if it has none to offer, they are
		// asked as usual.
		if (OperationCursor.IsEventHandled())
		{
			CurrentCursor = OperationCursor.GetCursorType();
			return;
		}
	}

	FWidgetPath CaptorPath;
	// The captor's path decides the cursor even while the pointer is over another widget.
	const FWidgetPath& QueryPath =
		GetCaptorPath(PointerEvent.GetPointerIndex(), CaptorPath) ? CaptorPath : WidgetsUnderCursor;
	// Goes from the deepest widget up. Each one's OnCursorQuery comes before its fixed cursor, and
	// both come before its parent, so a child with a fixed cursor hides whatever the parent would
	// answer.
	for (int32 Index = QueryPath.Widgets.Num() - 1; Index >= 0; --Index)
	{
		const FArrangedWidget& Arranged = QueryPath.Widgets[Index];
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
	CurrentCursor = EMouseCursor::Default;
}

bool FSlateApplication::IsWidgetDirectlyHovered(const SWidget* Widget) const
{
	const TSharedPtr<SWidget> Deepest = HoveredPath.GetLastWidget();
	// Ancestors on the hovered path do not match. With nothing hovered Deepest is null, and the
	// first test keeps a null Widget from matching it.
	return Widget != nullptr && Deepest.Get() == Widget;
}

// --- Replies -------------------------------------------------------------------------------------

void FSlateApplication::ProcessReply(const FWidgetPath& CurrentEventPath, const FReply& TheReply,
	const FWidgetPath* WidgetsUnderMouse, const FPointerEvent* InMouseEvent, const uint32 UserIndex)
{
	(void)WidgetsUnderMouse;
	// Replies to keys and focus changes come without a pointer event; their requests then apply to
	// the cursor's pointer.
	const uint32 PointerIndex = InMouseEvent != nullptr ? InMouseEvent->GetPointerIndex() : CursorPointerIndex;

	// A path to a widget the reply names: along the event's path if it is there, else searched.
	auto PathTo = [this, &CurrentEventPath](const TSharedRef<SWidget>& Widget, FWidgetPath& OutPath)
	{
		const int32 Index = CurrentEventPath.IndexOfWidget(&Widget.Get());
		if (Index != INDEX_NONE)
		{
			OutPath = CurrentEventPath;
			// Capture and drag detection take the last widget of a path as the one meant, so the
			// path has to end at the named widget.
			OutPath.TruncateAfter(Index);
			return true;
		}
		return FindPathToWidget(Widget, OutPath);
	};

	// Release comes before capture, so a reply that asks for both ends with the new captor holding
	// the pointer.
	if (TheReply.ShouldReleaseMouse())
	{
		ReleaseCaptor(PointerIndex);
	}
	if (const TSharedPtr<SWidget>& Captor = TheReply.GetMouseCaptor())
	{
		FWidgetPath CaptorPath;
		if (PathTo(Captor.ToSharedRef(), CaptorPath))
		{
			SetCaptor(PointerIndex, CaptorPath, UserIndex);
		}
		else
		{
			UE_LOG(LogSlate, Warning, TEXT("Mouse capture refused: %s is not in any window"), *Captor->ToString());
		}
	}

	// Placed before the lock requests: the position is held to the lock in force until now, and a
	// new lock pulls the cursor in again through SetMouseLock.
	if (TheReply.GetRequestedMousePos().IsSet())
	{
		const FIntPoint& Requested = TheReply.GetRequestedMousePos().GetValue();
		SetCursorPos(FVector2D(static_cast<float>(Requested.X), static_cast<float>(Requested.Y)));
	}

	// As with the capture, the old lock goes before a new one is set.
	if (TheReply.ShouldReleaseMouseLock())
	{
		MouseLockWidget.Reset();
		MouseLockRect.Reset();
	}
	if (const TSharedPtr<SWidget>& LockWidget = TheReply.GetMouseLockWidget())
	{
		SetMouseLock(LockWidget.ToSharedRef(), CurrentEventPath);
	}

	if (const TSharedPtr<SWidget>& DetectDragFor = TheReply.GetDetectDragRequest())
	{
		FWidgetPath DetectorPath;
		// A widget that is not found arms nothing, and a detection armed earlier stays as it was.
		if (PathTo(DetectDragFor.ToSharedRef(), DetectorPath))
		{
			DragDetector.DetectDragForWidget.Assign(DetectorPath);
			// RoutePointerMove measures the distance from this point and compares the pointer
			// index stored below. There is one detector, so a new request replaces the old one.
			DragDetector.StartLocation = InMouseEvent != nullptr ? InMouseEvent->GetScreenSpacePosition() : CursorPosition;
			DragDetector.TriggerButton = TheReply.GetDetectDragRequestButton();
			DragDetector.PointerIndex = PointerIndex;
		}
	}

	// Ending goes before starting, so a reply with both cancels the running operation and then
	// begins its own.
	if (TheReply.ShouldEndDragDrop())
	{
		CancelDragDrop();
	}
	if (const TSharedPtr<FDragDropOperation>& Operation = TheReply.GetDragDropContent())
	{
		StartDragDrop(Operation.ToSharedRef(), InMouseEvent);
	}

	// Focus is last because changing it calls widgets whose replies enter this method again; by
	// then the other requests are done. A reply that asks to set and to release the focus sets it.
	if (TheReply.ShouldSetUserFocus())
	{
		// May be null, in which case the setters below clear the focus.
		const TSharedPtr<SWidget>& Recipient = TheReply.GetUserFocusRecipient();
		if (TheReply.AffectsAllUsers())
		{
			SetAllUserFocus(Recipient, TheReply.GetFocusCause());
		}
		else
		{
			SetUserFocus(UserIndex, Recipient, TheReply.GetFocusCause());
		}
	}
	else if (TheReply.ShouldReleaseUserFocus())
	{
		if (TheReply.AffectsAllUsers())
		{
			ClearAllUserFocus(TheReply.GetFocusCause());
		}
		else
		{
			ClearUserFocus(UserIndex, TheReply.GetFocusCause());
		}
	}
}
