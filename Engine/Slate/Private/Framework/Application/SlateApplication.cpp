// FSlateApplication: its life, its windows, the frame (tick and paint) and the platform's input,
// which it turns into events. What becomes of an event is the business of the classes it owns:
// FSlateInputRouter routes events and carries out replies, FSlateUserFocus keeps each user's
// focus, FSlatePointerCapture the pointer captures and the mouse lock, FSlateHoverTracker hover
// and the cursor shape, FSlateDragDrop drag detection and drag and drop.
#include "Framework/Application/SlateApplication.h"

#include "SlateApplicationRouting.h"
#include "SlateDragDrop.h"
#include "SlateHoverTracker.h"
#include "SlateInputRouter.h"
#include "SlatePointerCapture.h"
#include "SlateUserFocus.h"

using namespace SlateApplicationRouting;

// Runs the single UI application: platform callbacks bring the modifier, button and cursor state
// up to date, build an event from it and pass it to the matching Process method, which hands it to
// the router. Tick refreshes pointer state, sends any queued synthetic mouse move and then lays
// out and paints the windows, so hover changes show in the same frame. Windows is the shared list
// that activation, layout, painting and teardown work from. Create must run before Get, and
// Shutdown ends the life that Create began. The focus, capture, hover and drag methods mostly
// forward to the owned parts.
TUniquePtr<FSlateApplication> FSlateApplication::CurrentApplication;

// --- Life ----------------------------------------------------------------------------------------

void FSlateApplication::Create(const TSharedPtr<FSlateRenderer>& InRenderer, const TSharedPtr<GenericApplication>& InPlatformApplication)
{
	checkf(!CurrentApplication.IsValid(), TEXT("FSlateApplication::Create called twice (%d windows open)"),
		CurrentApplication.IsValid() ? CurrentApplication->Windows.Num() : 0);
	CurrentApplication = TUniquePtr<FSlateApplication>(new FSlateApplication(InRenderer, InPlatformApplication));
	// A raw pointer is registered next to the owning one, so Shutdown has to clear it before the
	// object is destroyed.
	SetCurrentApplication(CurrentApplication.Get());
}

// Does nothing when no application exists, so a second call is harmless. Captures, mouse lock and
// focus are let go first, while the windows they refer to are still listed.
void FSlateApplication::Shutdown()
{
	if (CurrentApplication.IsValid())
	{
		CurrentApplication->ResetToDefaultPointerInputSettings();
		CurrentApplication->ClearAllUserFocus(EFocusCause::Cleared);
		// Ends because each pass removes one entry from Windows. The last window added goes first.
		while (CurrentApplication->Windows.Num() > 0)
		{
			// A copy: destroying the window removes the array's element that a reference would name.
			const TSharedRef<SWindow> Window = CurrentApplication->Windows.Last();
			CurrentApplication->DestroyWindowImmediately(Window);
		}
		// Cleared only after the windows are gone, so code that runs during their teardown can
		// still reach the application.
		SetCurrentApplication(nullptr);
		CurrentApplication.Reset();
	}
}

// The question to ask before Get when the application may not have been created yet or has already
// been shut down, since Get asserts in both cases.
bool FSlateApplication::IsInitialized()
{
	return CurrentApplication.IsValid();
}

FSlateApplication& FSlateApplication::Get()
{
	checkf(CurrentApplication.IsValid(), TEXT("FSlateApplication::Get called before FSlateApplication::Create"));
	return *CurrentApplication;
}

// Members are initialized in the order the class declares them, not in the order of this list. The
// declarations must therefore keep PointerCapture before HoverTracker, both before DragDrop, and
// InputRouter last, because each part receives references to earlier ones. The parts also receive
// the application before Renderer and PlatformApplication are assigned in the body, so their
// constructors cannot rely on either.
FSlateApplication::FSlateApplication(const TSharedPtr<FSlateRenderer>& InRenderer, const TSharedPtr<GenericApplication>& InPlatformApplication)
	: DragTriggerDistance(SlateConstants::DragTriggerDistance)
	, UserFocus(MakeUnique<FSlateUserFocus>(*this))
	, PointerCapture(MakeUnique<FSlatePointerCapture>(*this))
	, HoverTracker(MakeUnique<FSlateHoverTracker>(*PointerCapture))
	, DragDrop(MakeUnique<FSlateDragDrop>(*this, *PointerCapture, *HoverTracker))
	, InputRouter(MakeUnique<FSlateInputRouter>(*this, *UserFocus, *PointerCapture, *HoverTracker, *DragDrop))
{
	Renderer = InRenderer;
	// A plain GenericApplication stands in for a missing platform, so PlatformApplication is never
	// null after construction and the high-precision queries can dereference it without a check.
	PlatformApplication = InPlatformApplication.IsValid() ? InPlatformApplication : MakeShared<GenericApplication>();
	// Makes the first Tick measure the time since construction instead of the whole reading of the
	// platform clock.
	LastTickTime = FPlatformTime::Seconds();
}

// Defined here, where the headers of the owned parts are included: deleting through a TUniquePtr
// needs the complete type.
FSlateApplication::~FSlateApplication() = default;

// Swaps the renderer while windows may already be open. A null renderer is allowed; painting then
// goes into OwnDrawBuffer and nothing is drawn.
void FSlateApplication::SetRenderer(const TSharedPtr<FSlateRenderer>& InRenderer)
{
	Renderer = InRenderer;
	// The buffer may belong to the renderer just replaced. Until the next paint,
	// FindWindowElementList returns null.
	LastPaintedBuffer = nullptr;
	if (Renderer.IsValid())
	{
		// Windows opened earlier had viewports only in the old renderer, if there was one. Those
		// added later get theirs in AddWindow.
		for (const TSharedRef<SWindow>& Window : Windows)
		{
			Renderer->CreateViewport(Window);
		}
	}
}

// --- Windows -------------------------------------------------------------------------------------

TSharedRef<SWindow> FSlateApplication::AddWindow(TSharedRef<SWindow> InSlateWindow, const bool bShowImmediately)
{
	(void)bShowImmediately;
	// Listed before the activation below, because OnWindowActivationChanged refuses a window that
	// is not in Windows.
	Windows.Add(InSlateWindow);
	if (Renderer.IsValid())
	{
		Renderer->CreateViewport(InSlateWindow);
	}
	// Laid out at once, so that input can be routed into it before its first frame.
	InSlateWindow->SlatePrepass(InSlateWindow->GetDPIScaleFactor());
	// Without this flag the window is still listed, laid out and painted if visible, but the
	// active window stays as it was.
	if (bShowImmediately)
	{
		OnWindowActivationChanged(InSlateWindow, EWindowActivation::Activate);
	}
	// The window may have appeared under a cursor that does not move.
	QueueSynthesizedMouseMove();
	return InSlateWindow;
}

// Records which window is active; every type other than Deactivate counts as activation. With A
// active and B activated, A is deactivated and loses its pointers before B is recorded. Activating
// the window that is already active releases nothing. Returns false for a window that is not
// listed.
bool FSlateApplication::OnWindowActivationChanged(const TSharedRef<SWindow>& Window, const EWindowActivation ActivationType)
{
	if (Windows.Find(Window) == INDEX_NONE)
	{
		return false;
	}
	if (ActivationType == EWindowActivation::Deactivate)
	{
		DeactivateWindow(Window);
		return true;
	}
	const TSharedPtr<SWindow> Previous = ActiveTopLevelWindow.Pin();
	if (Previous.IsValid() && Previous != Window)
	{
		DeactivateWindow(Previous.ToSharedRef());
	}
	ActiveTopLevelWindow = Window;
	return true;
}

// Resets the active window only if it is this one, so a late deactivation of A, arriving after B
// became active, leaves B active. The pointers held in A are released either way. User focus is
// not cleared here, as it is when a window is destroyed.
void FSlateApplication::DeactivateWindow(const TSharedRef<SWindow>& Window)
{
	if (ActiveTopLevelWindow.Pin() == Window)
	{
		ActiveTopLevelWindow.Reset();
	}
	PointerCapture->ReleasePointersInWindow(Window);
}

// Detaches a window from everything that may refer to its widgets, then drops it from the list. A
// window that is not listed, for example one already destroyed, is ignored.
void FSlateApplication::DestroyWindowImmediately(const TSharedRef<SWindow>& WindowToDestroy)
{
	const int32 Index = Windows.Find(WindowToDestroy);
	if (Index == INDEX_NONE)
	{
		return;
	}

	// Focus, pointers, activation and hover are cleared before the window leaves the list, so none
	// of them goes on naming a window that is no longer painted.
	UserFocus->ClearFocusInWindow(WindowToDestroy, EFocusCause::Cleared);
	PointerCapture->ReleasePointersInWindow(WindowToDestroy);
	if (ActiveTopLevelWindow.Pin() == WindowToDestroy)
	{
		ActiveTopLevelWindow.Reset();
	}
	HoverTracker->ForgetWindow(WindowToDestroy);

	Windows.RemoveAt(Index);
	if (Renderer.IsValid())
	{
		// The counterpart of the CreateViewport call in AddWindow or SetRenderer.
		Renderer->OnWindowDestroyed(WindowToDestroy);
	}
}

// --- Frame ---------------------------------------------------------------------------------------

void FSlateApplication::Tick()
{
	const double Now = FPlatformTime::Seconds();
	// A fixed step replaces the measured time: with 0.1 set, CurrentTime advances by 0.1 per tick
	// however long the frame took. LastTickTime is updated even then, so the first measured step
	// after the fixed one is lifted covers one frame and not the whole fixed period.
	DeltaTime = FixedDeltaTime.IsSet() ? FixedDeltaTime.GetValue() : static_cast<float>(Now - LastTickTime);
	LastTickTime = Now;
	CurrentTime += DeltaTime;

	// Sent before layout and painting, so what listeners change shows in this frame.
	PreTickEvent.Broadcast(DeltaTime);

	// The layout may have moved widgets under a resting cursor, and the lock follows its widget.
	PointerCapture->RefreshMouseLockRect();
	if (Windows.Num() > 0)
	{
		InputRouter->UpdatePointerAtRest();
	}
	SynthesizeMouseMove();

	PaintWindows();

	// Sent after painting, so listeners can already find this frame's lists through
	// FindWindowElementList.
	PostTickEvent.Broadcast(DeltaTime);
}

// Prefers the buffer painted last, because asking the renderer again may hand out a different one.
// The fallback serves callers before the first paint and after a change of renderer.
FSlateDrawBuffer& FSlateApplication::GetDrawBuffer()
{
	if (LastPaintedBuffer)
	{
		return *LastPaintedBuffer;
	}
	return Renderer.IsValid() ? Renderer->GetDrawBuffer() : OwnDrawBuffer;
}

// Matches by the window's address. The result is null before the first paint and for a window that
// was hidden when the last frame was painted, since PaintWindows adds no list for it.
const FSlateWindowElementList* FSlateApplication::FindWindowElementList(const SWindow& Window)
{
	// The renderer may hand out another buffer for the next frame: look in the one painted last.
	if (!LastPaintedBuffer)
	{
		return nullptr;
	}
	for (const FSlateWindowElementList* List : LastPaintedBuffer->GetWindowElementLists())
	{
		if (List->GetPaintWindow() == &Window)
		{
			return List;
		}
	}
	return nullptr;
}

void FSlateApplication::PaintWindows()
{
	// The renderer hands out a buffer that no frame in flight still draws from.
	FSlateDrawBuffer& DrawBuffer = Renderer.IsValid() ? Renderer->GetDrawBuffer() : OwnDrawBuffer;
	// Without a renderer the same OwnDrawBuffer serves every frame, so last frame's elements have
	// to go before new ones are added.
	DrawBuffer.ClearBuffer();
	// Set before the windows paint, so GetDrawBuffer called from within a widget's painting
	// returns this frame's buffer.
	LastPaintedBuffer = &DrawBuffer;

	// Walks the live list, so painting must not add or destroy windows. Windows are painted in the
	// order they were added.
	for (const TSharedRef<SWindow>& Window : Windows)
	{
		// Runs before the visibility test, so hidden windows are laid out as well.
		Window->SlatePrepass(Window->GetDPIScaleFactor());
		if (!Window->GetVisibility().IsVisible())
		{
			continue;
		}

		FSlateWindowElementList& ElementList = DrawBuffer.AddWindowElementList(Window);
		const FGeometry WindowGeometry = Window->GetWindowGeometryInWindow();
		// Window space, not screen space: a window of 800 by 600 placed at (300, 200) is culled to
		// (0, 0)-(800, 600). Its place on the screen travels separately in the paint arguments.
		const FSlateRect CullingRect(FVector2D(0.0f, 0.0f), Window->GetSizeInScreen());
		// One grid serves all the windows, so it is cleared and given a new origin for each of
		// them.
		HittestGrid.Clear(Window->GetPositionInScreen());
		const FPaintArgs PaintArgs(&Window.Get(), &HittestGrid, Window->GetPositionInScreen(), CurrentTime, DeltaTime);
		// Each window starts at layer 0 with a default style and as enabled, having no parent to
		// take these from.
		Window->Paint(PaintArgs, WindowGeometry, CullingRect, ElementList, 0, FWidgetStyle(), true);
	}

	if (Renderer.IsValid())
	{
		// Called once, after all windows have filled their lists, so the renderer receives the
		// whole frame.
		Renderer->DrawWindows(DrawBuffer);
	}
}

// --- Cursor and modifiers ------------------------------------------------------------------------

namespace
{
	// A platform may hand over any float; no pixel of any desktop lies at NaN, infinity or beyond
	// this, and widgets turn positions into whole pixels.
	bool IsScreenPosition(const FVector2D& Position)
	{
		// Below the largest int32, 2147483647, so a coordinate that passes still fits when turned
		// into a whole pixel. Exactly 1.0e9 is refused.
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
		// Clamped before it is stored, so later events already carry the locked position.
		// LastCursorPosition is left alone, which is how the next OnMouseMove notices the
		// movement.
		CursorPosition = PointerCapture->ClampToMouseLock(MouseCoordinate);
	}
}

FModifierKeysState FSlateApplication::GetModifierKeys() const
{
	return FModifierKeysState(bLeftShiftDown, bRightShiftDown, bLeftControlDown, bRightControlDown, bLeftAltDown,
		bRightAltDown, bLeftCommandDown, bRightCommandDown, bCapsLocked);
}

// Left and right keys are tracked apart, so letting go of one Shift while the other is held still
// counts as Shift down. Caps Lock is a toggle: a press flips it and a release changes nothing.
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

// --- Platform entry points -----------------------------------------------------------------------

bool FSlateApplication::OnKeyDown(const int32 KeyCode, const uint32 CharacterCode, const bool bIsRepeat)
{
	const FKey Key = FInputKeyManager::Get().GetKeyFromCodes(static_cast<uint32>(KeyCode), CharacterCode);
	// Comes before the event is built, so the press of a Shift key already reports Shift as down.
	// Ready-made events given to ProcessKeyDownEvent skip this step and leave the tracked
	// modifiers unchanged.
	UpdateModifierKey(Key, true);
	const FKeyEvent KeyEvent(Key, GetModifierKeys(), GetUserIndexForKeyboard(), bIsRepeat, CharacterCode, static_cast<uint32>(KeyCode));
	return ProcessKeyDownEvent(KeyEvent);
}

bool FSlateApplication::OnKeyUp(const int32 KeyCode, const uint32 CharacterCode, const bool bIsRepeat)
{
	const FKey Key = FInputKeyManager::Get().GetKeyFromCodes(static_cast<uint32>(KeyCode), CharacterCode);
	// Likewise before the event, so the release of the last held Shift key reports Shift as up.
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
	// Presses where the cursor already is, so the event's last and current positions agree unless
	// the mouse lock moves the cursor.
	return OnMouseDown(Window, Button, CursorPosition);
}

bool FSlateApplication::OnMouseDown(const TSharedPtr<SWindow>& Window, const EMouseButtons::Type Button, const FVector2D CursorPos)
{
	// Saved before the cursor moves, so the event carries both places. With the cursor at (10, 10)
	// and a press at (12, 10), the last position is (10, 10). It stays so after the press, and the
	// next OnMouseMove still routes a move to (12, 10).
	LastCursorPosition = CursorPosition;
	SetCursorPos(CursorPos);
	const FKey Key = KeyOfMouseButton(Button);
	// Added before the event is made, so handlers of the press see the button among the pressed
	// ones.
	PressedMouseButtons.Add(Key);
	const FPointerEvent MouseEvent = MakeCursorEvent(*this, Key, 0.0f);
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
	const FPointerEvent MouseEvent = MakeCursorEvent(*this, Key, 0.0f);
	return ProcessMouseButtonUpEvent(MouseEvent);
}

bool FSlateApplication::OnMouseDoubleClick(const TSharedPtr<SWindow>& Window, const EMouseButtons::Type Button)
{
	return OnMouseDoubleClick(Window, Button, CursorPosition);
}

// Stands for the second press of a double click, so the button is recorded as pressed here too and
// a later OnMouseUp takes it out again.
bool FSlateApplication::OnMouseDoubleClick(const TSharedPtr<SWindow>& Window, const EMouseButtons::Type Button, const FVector2D CursorPos)
{
	LastCursorPosition = CursorPosition;
	SetCursorPos(CursorPos);
	const FKey Key = KeyOfMouseButton(Button);
	PressedMouseButtons.Add(Key);
	const FPointerEvent MouseEvent = MakeCursorEvent(*this, Key, 0.0f);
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
	// The same place is given as current and last, so the event reports no cursor movement.
	const FPointerEvent WheelEvent(GetUserIndexForMouse(), CursorPointerIndex, Where, Where, PressedMouseButtons,
		EKeys::Invalid, Delta, GetModifierKeys());
	const bool bHandled = ProcessMouseWheelEvent(WheelEvent);
	// What the wheel scrolled or zoomed has moved under the cursor.
	if (bHandled)
	{
		QueueSynthesizedMouseMove();
	}
	return bHandled;
}

// Reports a move that SetCursorPos has already made. Returns false, routing nothing, when the
// cursor is still where the last reported move left it.
bool FSlateApplication::OnMouseMove()
{
	if (CursorPosition == LastCursorPosition)
	{
		return false;
	}
	// Must be built before LastCursorPosition is overwritten, since MakeCursorEvent reads it; the
	// other way round, each move would have zero length.
	const FPointerEvent MouseEvent = MakeCursorEvent(*this, EKeys::Invalid, 0.0f);
	// Updated before routing, so if a handler moves the cursor, the next OnMouseMove sees that as
	// a new move.
	LastCursorPosition = CursorPosition;
	return ProcessMouseMoveEvent(MouseEvent);
}

bool FSlateApplication::OnRawMouseMove(const int32 X, const int32 Y)
{
	if (X == 0 && Y == 0)
	{
		return false;
	}
	// The cursor stays where it is (hidden, in high-precision mode); only the delta travels.
	const FPointerEvent MouseEvent(GetUserIndexForMouse(), CursorPointerIndex, CursorPosition, LastCursorPosition,
		FVector2D(static_cast<float>(X), static_cast<float>(Y)), PressedMouseButtons, GetModifierKeys());
	return ProcessMouseMoveEvent(MouseEvent);
}

// Controller buttons travel as key events, with both key codes 0 and the keyboard's current
// modifiers. The controller's id is mapped to a user, whose index the event carries.
bool FSlateApplication::OnControllerButtonPressed(const FKey& Button, const int32 ControllerId, const bool bIsRepeat)
{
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

// Touches do not go through SetCursorPos, so the mouse cursor stays where it is. The touch index
// serves as the pointer index, which keeps several fingers apart.
bool FSlateApplication::OnTouchStarted(const TSharedPtr<SWindow>& Window, const FVector2D& Location, float Force,
	int32 TouchIndex, int32 ControllerId)
{
	// A touch that is no place on the desktop is no touch.
	if (!IsScreenPosition(Location))
	{
		return false;
	}
	const FPointerEvent TouchEvent(GetUserIndexForController(ControllerId), static_cast<uint32>(TouchIndex), Location,
		Location, Force, true, false, false, GetModifierKeys());
	return ProcessTouchStartedEvent(Window, TouchEvent);
}

bool FSlateApplication::OnTouchMoved(const FVector2D& Location, float Force, int32 TouchIndex, int32 ControllerId)
{
	// An unusable position drops only this move; the touch itself goes on and can still move or
	// end later.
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
	const FPointerEvent TouchEvent(GetUserIndexForController(ControllerId), static_cast<uint32>(TouchIndex), Where,
		Where, 0.0f, true, false, false, GetModifierKeys());
	return ProcessTouchEndedEvent(TouchEvent);
}

// --- Routing of ready-made events --------------------------------------------------------------

bool FSlateApplication::ProcessKeyDownEvent(const FKeyEvent& InKeyEvent)
{
	return InputRouter->RouteKeyDown(InKeyEvent);
}

bool FSlateApplication::ProcessKeyUpEvent(const FKeyEvent& InKeyEvent)
{
	return InputRouter->RouteKeyUp(InKeyEvent);
}

bool FSlateApplication::ProcessKeyCharEvent(const FCharacterEvent& InCharacterEvent)
{
	return InputRouter->RouteKeyChar(InCharacterEvent);
}

bool FSlateApplication::ProcessAnalogInputEvent(const FAnalogInputEvent& InAnalogInputEvent)
{
	return InputRouter->RouteAnalogInput(InAnalogInputEvent);
}

bool FSlateApplication::ProcessMouseButtonDownEvent(const TSharedPtr<SWindow>& Window, const FPointerEvent& InMouseEvent)
{
	(void)Window;
	// The router receives the event without the window named by the platform. The flag tells a
	// plain press from a double click.
	return InputRouter->RoutePointerDown(InMouseEvent, false);
}

bool FSlateApplication::ProcessMouseButtonUpEvent(const FPointerEvent& InMouseEvent)
{
	return InputRouter->RoutePointerUp(InMouseEvent);
}

bool FSlateApplication::ProcessMouseButtonDoubleClickEvent(const TSharedPtr<SWindow>& Window, const FPointerEvent& InMouseEvent)
{
	(void)Window;
	return InputRouter->RoutePointerDown(InMouseEvent, true);
}

// Looks up the widgets under the event's own position, which need not be the cursor's, as touch
// moves come through here too.
bool FSlateApplication::ProcessMouseMoveEvent(const FPointerEvent& InMouseEvent, bool bIsSynthetic)
{
	const FWidgetPath WidgetsUnderCursor = LocateWindowUnderMouse(InMouseEvent.GetScreenSpacePosition());
	return RoutePointerMoveEvent(WidgetsUnderCursor, InMouseEvent, bIsSynthetic);
}

bool FSlateApplication::RoutePointerMoveEvent(const FWidgetPath& WidgetsUnderPointer, const FPointerEvent& PointerEvent,
	bool bIsSynthetic)
{
	// The given event is const, so a copy is marked. Widgets that look at the event and the router
	// that looks at the flag then agree that the move is synthetic.
	if (bIsSynthetic && !PointerEvent.IsSynthetic())
	{
		FPointerEvent SyntheticEvent(PointerEvent);
		SyntheticEvent.SetIsSynthetic(true);
		return InputRouter->RoutePointerMove(WidgetsUnderPointer, SyntheticEvent, true);
	}
	return InputRouter->RoutePointerMove(WidgetsUnderPointer, PointerEvent, bIsSynthetic);
}

// Asks for a move in each of the next two ticks. Tick sends it before PaintWindows lays the
// windows out again, so the first move may still meet the old layout; the second one meets the
// new.
void FSlateApplication::QueueSynthesizedMouseMove()
{
	SynthesizeMouseMovePending = 2;
}

void FSlateApplication::SynthesizeMouseMove()
{
	if (SynthesizeMouseMovePending <= 0)
	{
		return;
	}
	// Counted down before routing, so a handler that queues again gets its full two moves. A tick
	// that sends nothing because of the checks below uses up its turn as well.
	--SynthesizeMouseMovePending;
	// A hidden high-precision cursor points at nothing; touches have no cursor to stand still.
	if (Windows.Num() == 0 || IsUsingHighPrecisionMouseMovment())
	{
		return;
	}
	FPointerEvent MouseEvent(GetUserIndexForMouse(), CursorPointerIndex, CursorPosition, CursorPosition, PressedMouseButtons,
		EKeys::Invalid, 0.0f, GetModifierKeys());
	MouseEvent.SetIsSynthetic(true);
	ProcessMouseMoveEvent(MouseEvent, true);
}

bool FSlateApplication::ProcessMouseWheelEvent(const FPointerEvent& InWheelEvent)
{
	return InputRouter->RouteMouseWheel(InWheelEvent);
}

bool FSlateApplication::ProcessTouchStartedEvent(const TSharedPtr<SWindow>& Window, const FPointerEvent& InTouchEvent)
{
	(void)Window;
	return InputRouter->RoutePointerDown(InTouchEvent, false);
}

// A moving touch takes the same way as a mouse move, including the search for the widgets beneath
// it.
bool FSlateApplication::ProcessTouchMovedEvent(const FPointerEvent& InTouchEvent)
{
	return ProcessMouseMoveEvent(InTouchEvent);
}

bool FSlateApplication::ProcessTouchEndedEvent(const FPointerEvent& InTouchEvent)
{
	return InputRouter->RoutePointerUp(InTouchEvent);
}

void FSlateApplication::ProcessReply(const FWidgetPath& CurrentEventPath, const FReply& TheReply,
	const FWidgetPath* WidgetsUnderMouse, const FPointerEvent* InMouseEvent, const uint32 UserIndex)
{
	InputRouter->ProcessReply(CurrentEventPath, TheReply, WidgetsUnderMouse, InMouseEvent, UserIndex);
}

// --- Focus ---------------------------------------------------------------------------------------

bool FSlateApplication::SetKeyboardFocus(const TSharedPtr<SWidget>& OptionalWidgetToFocus, EFocusCause ReasonFocusIsChanging)
{
	// Keyboard focus is simply the focus of the user the keyboard belongs to, so this and
	// SetUserFocus with that user's index do the same.
	return UserFocus->SetFocus(GetUserIndexForKeyboard(), OptionalWidgetToFocus, ReasonFocusIsChanging);
}

bool FSlateApplication::SetUserFocus(uint32 InUserIndex, const TSharedPtr<SWidget>& WidgetToFocus, EFocusCause ReasonFocusIsChanging)
{
	return UserFocus->SetFocus(InUserIndex, WidgetToFocus, ReasonFocusIsChanging);
}

void FSlateApplication::SetAllUserFocus(const TSharedPtr<SWidget>& WidgetToFocus, EFocusCause ReasonFocusIsChanging)
{
	UserFocus->SetAllFocus(WidgetToFocus, ReasonFocusIsChanging);
}

void FSlateApplication::ClearKeyboardFocus(EFocusCause ReasonFocusIsChanging)
{
	UserFocus->ClearFocus(GetUserIndexForKeyboard(), ReasonFocusIsChanging);
}

void FSlateApplication::ClearUserFocus(uint32 InUserIndex, EFocusCause ReasonFocusIsChanging)
{
	UserFocus->ClearFocus(InUserIndex, ReasonFocusIsChanging);
}

void FSlateApplication::ClearAllUserFocus(EFocusCause ReasonFocusIsChanging)
{
	UserFocus->ClearAllFocus(ReasonFocusIsChanging);
}

TSharedPtr<SWidget> FSlateApplication::GetUserFocusedWidget(uint32 UserIndex) const
{
	return UserFocus->GetFocusedWidget(UserIndex);
}

// The answer carries the cause of the focus, so it is tested with IsSet and not read as a plain
// bool.
TOptional<EFocusCause> FSlateApplication::HasUserFocus(const SWidget* Widget, int32 UserIndex) const
{
	return UserFocus->HasUserFocus(Widget, UserIndex);
}

TOptional<EFocusCause> FSlateApplication::HasAnyUserFocus(const SWidget* Widget) const
{
	return UserFocus->HasAnyUserFocus(Widget);
}

bool FSlateApplication::HasFocusedDescendants(const SWidget* Widget) const
{
	return UserFocus->HasFocusedDescendants(Widget);
}

bool FSlateApplication::HasUserFocusedDescendants(const SWidget* Widget, int32 UserIndex) const
{
	return UserFocus->HasUserFocusedDescendants(Widget, UserIndex);
}

// --- Capture, lock, hover, drag ------------------------------------------------------------------

bool FSlateApplication::DoesWidgetHaveMouseCapture(const SWidget* Widget) const
{
	return PointerCapture->DoesWidgetHaveMouseCapture(Widget);
}

bool FSlateApplication::DoesWidgetHaveMouseCaptureByUser(const SWidget* Widget, int32 UserIndex, TOptional<int32> PointerIndex) const
{
	return PointerCapture->DoesWidgetHaveMouseCaptureByUser(Widget, UserIndex, PointerIndex);
}

bool FSlateApplication::HasAnyMouseCaptor() const
{
	return PointerCapture->HasAnyMouseCaptor();
}

TSharedPtr<SWidget> FSlateApplication::GetMouseCaptor() const
{
	return PointerCapture->GetMouseCaptor();
}

// Releases only what the mouse cursor has captured; captures by touches need
// ReleaseAllPointerCapture.
void FSlateApplication::ReleaseMouseCapture()
{
	PointerCapture->ReleaseCaptor(CursorPointerIndex);
}

void FSlateApplication::ReleaseAllPointerCapture()
{
	PointerCapture->ReleaseAllCaptors();
}

// Returns a reference, and Tick refreshes the rectangle as the locking widget moves, so copy it if
// the value has to outlast the frame.
const TOptional<FSlateRect>& FSlateApplication::GetMouseLockRect() const
{
	return PointerCapture->GetMouseLockRect();
}

TSharedPtr<SWidget> FSlateApplication::GetMouseLockWidget() const
{
	return PointerCapture->GetMouseLockWidget();
}

bool FSlateApplication::IsUsingHighPrecisionMouseMovment() const
{
	return PlatformApplication->IsUsingHighPrecisionMouseMode();
}

// Puts the pointer back to its plain state: no captures, no lock, no high-precision mode and a
// visible cursor. User focus is not cleared here, which is why Shutdown does that separately.
void FSlateApplication::ResetToDefaultPointerInputSettings()
{
	PointerCapture->ReleaseAllCaptors();
	PointerCapture->ReleaseMouseLock();
	if (PlatformApplication->IsUsingHighPrecisionMouseMode())
	{
		PlatformApplication->SetHighPrecisionMouseMode(false);
	}
	HoverTracker->ShowCursor();
}

// High-precision mode hides the cursor, whatever shape the hovered widgets ask for.
EMouseCursor::Type FSlateApplication::GetCurrentCursor() const
{
	return IsUsingHighPrecisionMouseMovment() ? EMouseCursor::None : HoverTracker->GetCurrentCursor();
}

bool FSlateApplication::IsWidgetDirectlyHovered(const SWidget* Widget) const
{
	return HoverTracker->IsWidgetDirectlyHovered(Widget);
}

bool FSlateApplication::IsDragDropping() const
{
	return DragDrop->IsDragDropping();
}

TSharedPtr<FDragDropOperation> FSlateApplication::GetDragDroppingContent() const
{
	return DragDrop->GetContent();
}

void FSlateApplication::CancelDragDrop()
{
	DragDrop->CancelDragDrop();
}

// --- Paths ---------------------------------------------------------------------------------------

bool FSlateApplication::FindPathToWidget(const TSharedRef<const SWidget>& InWidget, FWidgetPath& OutWidgetPath) const
{
	return InputRouter->FindPathToWidget(InWidget, OutWidgetPath);
}

// Returns the whole path of widgets at the point, not just the window. FindPathToWidget answers
// the reverse question, starting from a known widget.
FWidgetPath FSlateApplication::LocateWindowUnderMouse(const FVector2D& ScreenspaceMouseCoordinate) const
{
	FWidgetPath Result;
	InputRouter->LocateWidgetsUnderPoint(ScreenspaceMouseCoordinate, Result);
	return Result;
}
