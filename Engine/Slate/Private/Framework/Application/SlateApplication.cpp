#include "Framework/Application/SlateApplication.h"

#include "HAL/PlatformTime.h"
#include "InputKeyManager.h"
#include "Input/DragAndDrop.h"
#include "Layout/ArrangedChildren.h"
#include "Logging/LogMacros.h"
#include "Misc/AssertionMacros.h"
#include "Rendering/SlateRenderer.h"
#include "Styling/WidgetStyle.h"
#include "Types/PaintArgs.h"
#include "Types/SlateConstants.h"
#include "Widgets/SWidget.h"
#include "Widgets/SWindow.h"

DEFINE_LOG_CATEGORY_STATIC(LogSlate, Log, All);

TUniquePtr<FSlateApplication> FSlateApplication::CurrentApplication;

namespace
{
	// The pointer index the mouse cursor's events carry.
	constexpr uint32 CursorPointerIndex = SlateConstants::CursorPointerIndex;

	FKey KeyOfMouseButton(EMouseButtons::Type Button)
	{
		switch (Button)
		{
		case EMouseButtons::Left: return EKeys::LeftMouseButton;
		case EMouseButtons::Middle: return EKeys::MiddleMouseButton;
		case EMouseButtons::Right: return EKeys::RightMouseButton;
		case EMouseButtons::Thumb01: return EKeys::ThumbMouseButton;
		case EMouseButtons::Thumb02: return EKeys::ThumbMouseButton2;
		default: return EKeys::Invalid;
		}
	}

	// Calls Handler on each widget of the path from FirstIndex up towards the root, to LastIndex,
	// until one handles the event; the handling widget is recorded in the reply.
	template <typename HandlerType>
	FReply BubbleBetween(const FWidgetPath& Path, int32 FirstIndex, int32 LastIndex, HandlerType&& Handler)
	{
		for (int32 Index = FirstIndex; Index >= LastIndex; --Index)
		{
			const FArrangedWidget& Arranged = Path.Widgets[Index];
			FReply Reply = Handler(Arranged);
			if (Reply.IsEventHandled())
			{
				Reply.SetHandler(Arranged.Widget);
				return Reply;
			}
		}
		return FReply::Unhandled();
	}

	template <typename HandlerType>
	FReply Bubble(const FWidgetPath& Path, HandlerType&& Handler)
	{
		return BubbleBetween(Path, Path.Widgets.Num() - 1, 0, Handler);
	}

	// Calls Handler on each widget from the root down to the leaf until one handles the event.
	template <typename HandlerType>
	FReply Tunnel(const FWidgetPath& Path, HandlerType&& Handler)
	{
		for (int32 Index = 0; Index < Path.Widgets.Num(); ++Index)
		{
			const FArrangedWidget& Arranged = Path.Widgets[Index];
			FReply Reply = Handler(Arranged);
			if (Reply.IsEventHandled())
			{
				Reply.SetHandler(Arranged.Widget);
				return Reply;
			}
		}
		return FReply::Unhandled();
	}

	using FPointerHandler = FReply (SWidget::*)(const FGeometry&, const FPointerEvent&);

	// A touch goes to the widget's touch handler first; a touch it leaves unhandled reaches it as
	// the mouse event it stands for.
	FReply TouchThenMouse(const FArrangedWidget& Arranged, const FPointerEvent& Event, FPointerHandler OnTouch,
		FPointerHandler OnMouse)
	{
		SWidget& Widget = Arranged.Widget.Get();
		if (Event.IsTouchEvent())
		{
			FReply TouchReply = (Widget.*OnTouch)(Arranged.Geometry, Event);
			if (TouchReply.IsEventHandled())
			{
				return TouchReply;
			}
		}
		return (Widget.*OnMouse)(Arranged.Geometry, Event);
	}

	// Releases and moves go to the widgets from FirstIndex up to LastIndex until one handles them.
	// Unlike a bubbled event, the reply of the last widget asked stands even when it did not handle
	// the event, and its requests are carried out.
	FReply RoutePointerBetween(const FWidgetPath& Path, int32 FirstIndex, int32 LastIndex, const FPointerEvent& Event,
		FPointerHandler OnTouch, FPointerHandler OnMouse)
	{
		FReply Reply = FReply::Unhandled();
		for (int32 Index = FirstIndex; Index >= LastIndex && !Reply.IsEventHandled(); --Index)
		{
			const FArrangedWidget& Arranged = Path.Widgets[Index];
			Reply = TouchThenMouse(Arranged, Event, OnTouch, OnMouse);
			if (Reply.IsEventHandled())
			{
				Reply.SetHandler(Arranged.Widget);
			}
		}
		return Reply;
	}

	// The deepest hit-testable widget under the point, with every widget above it on the way.
	// Children are tried topmost first (the last arranged is painted last, on top).
	bool HitTestRecursive(const FArrangedWidget& Arranged, const FVector2D& Point, TArray<FArrangedWidget>& OutPath)
	{
		const EVisibility Visibility = Arranged.Widget->GetVisibility();
		if (!Visibility.IsVisible())
		{
			return false;
		}
		const bool bUnderPoint = Arranged.Geometry.IsUnderLocation(Point);
		if (!bUnderPoint && Arranged.Widget->GetClipping() != EWidgetClipping::Inherit)
		{
			// What a clipping widget's children draw outside of it is not there to be hit.
			return false;
		}

		OutPath.Add(Arranged);
		if (Visibility.AreChildrenHitTestVisible())
		{
			FArrangedChildren Children(EVisibility::Visible);
			Arranged.Widget->ArrangeChildren(Arranged.Geometry, Children);
			for (int32 ChildIndex = Children.Num() - 1; ChildIndex >= 0; --ChildIndex)
			{
				if (HitTestRecursive(Children[ChildIndex], Point, OutPath))
				{
					return true;
				}
			}
		}
		if (bUnderPoint && Visibility.IsHitTestVisible())
		{
			return true;
		}
		OutPath.Pop();
		return false;
	}

	bool FindPathRecursive(const FArrangedWidget& Arranged, const SWidget* Wanted, TArray<FArrangedWidget>& OutPath)
	{
		OutPath.Add(Arranged);
		if (Arranged.GetWidgetPtr() == Wanted)
		{
			return true;
		}
		FArrangedChildren Children(EVisibility::Visible);
		Arranged.Widget->ArrangeChildren(Arranged.Geometry, Children);
		for (const FArrangedWidget& Child : Children)
		{
			if (FindPathRecursive(Child, Wanted, OutPath))
			{
				return true;
			}
		}
		OutPath.Pop();
		return false;
	}

	// The widgets of the weak path as they are now, leaf last, skipping the dead ones.
	bool WeakPathContains(const FWeakWidgetPath& Path, const SWidget* Widget)
	{
		return Widget != nullptr && Path.ContainsWidget(Widget);
	}
}

// --- Life ----------------------------------------------------------------------------------------

void FSlateApplication::Create(const TSharedPtr<FSlateRenderer>& InRenderer, const TSharedPtr<GenericApplication>& InPlatformApplication)
{
	checkf(!CurrentApplication.IsValid(), TEXT("FSlateApplication::Create called twice (%d windows open)"),
		CurrentApplication.IsValid() ? CurrentApplication->Windows.Num() : 0);
	CurrentApplication = TUniquePtr<FSlateApplication>(new FSlateApplication(InRenderer, InPlatformApplication));
	SetCurrentApplication(CurrentApplication.Get());
}

void FSlateApplication::Shutdown()
{
	if (CurrentApplication.IsValid())
	{
		CurrentApplication->ResetToDefaultPointerInputSettings();
		CurrentApplication->ClearAllUserFocus(EFocusCause::Cleared);
		while (CurrentApplication->Windows.Num() > 0)
		{
			// A copy: destroying the window removes the array's element that a reference would name.
			const TSharedRef<SWindow> Window = CurrentApplication->Windows.Last();
			CurrentApplication->DestroyWindowImmediately(Window);
		}
		SetCurrentApplication(nullptr);
		CurrentApplication.Reset();
	}
}

bool FSlateApplication::IsInitialized()
{
	return CurrentApplication.IsValid();
}

FSlateApplication& FSlateApplication::Get()
{
	checkf(CurrentApplication.IsValid(), TEXT("FSlateApplication::Get called before FSlateApplication::Create"));
	return *CurrentApplication;
}

FSlateApplication::FSlateApplication(const TSharedPtr<FSlateRenderer>& InRenderer, const TSharedPtr<GenericApplication>& InPlatformApplication)
	: DragTriggerDistance(SlateConstants::DragTriggerDistance)
{
	Renderer = InRenderer;
	PlatformApplication = InPlatformApplication.IsValid() ? InPlatformApplication : MakeShared<GenericApplication>();
	LastTickTime = FPlatformTime::Seconds();
}

FSlateApplication::~FSlateApplication() = default;

void FSlateApplication::SetRenderer(const TSharedPtr<FSlateRenderer>& InRenderer)
{
	Renderer = InRenderer;
	LastPaintedBuffer = nullptr;
	if (Renderer.IsValid())
	{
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
	Windows.Add(InSlateWindow);
	if (Renderer.IsValid())
	{
		Renderer->CreateViewport(InSlateWindow);
	}
	// Laid out at once, so that input can be routed into it before its first frame.
	InSlateWindow->SlatePrepass(1.0f);
	if (bShowImmediately)
	{
		OnWindowActivationChanged(InSlateWindow, EWindowActivation::Activate);
	}
	return InSlateWindow;
}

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

void FSlateApplication::DeactivateWindow(const TSharedRef<SWindow>& Window)
{
	if (ActiveTopLevelWindow.Pin() == Window)
	{
		ActiveTopLevelWindow.Reset();
	}
	ReleasePointersInWindow(Window);
}

void FSlateApplication::ReleasePointersInWindow(const TSharedRef<SWindow>& Window)
{
	// Told only once every capture is gone, so a captor that reacts by asking for the mouse again
	// does not change the map under the loop.
	TArray<TPair<uint32, TSharedPtr<SWidget>>, TInlineAllocator<4>> Released;
	for (auto It = PointerCaptors.CreateIterator(); It; ++It)
	{
		if (It->Value.Window.Pin() == Window)
		{
			Released.Add(TPair<uint32, TSharedPtr<SWidget>>(It->Key, It->Value.GetLastWidget()));
			It.RemoveCurrent();
		}
	}
	for (const TPair<uint32, TSharedPtr<SWidget>>& Entry : Released)
	{
		if (Entry.Value.IsValid())
		{
			Entry.Value->OnMouseCaptureLost(FCaptureLostEvent(GetUserIndexForMouse(), Entry.Key));
		}
	}
	if (const TSharedPtr<SWidget> LockWidget = MouseLockWidget.Pin())
	{
		FWidgetPath LockPath;
		if (!FindPathToWidget(LockWidget.ToSharedRef(), LockPath) || LockPath.GetWindow() == Window)
		{
			MouseLockWidget.Reset();
			MouseLockRect.Reset();
		}
	}
}

void FSlateApplication::DestroyWindowImmediately(const TSharedRef<SWindow>& WindowToDestroy)
{
	const int32 Index = Windows.Find(WindowToDestroy);
	if (Index == INDEX_NONE)
	{
		return;
	}

	for (int32 UserIndex = 0; UserIndex < Users.Num(); ++UserIndex)
	{
		if (Users[UserIndex].FocusPath.Window.Pin() == WindowToDestroy)
		{
			ClearUserFocus(UserIndex, EFocusCause::Cleared);
		}
	}
	ReleasePointersInWindow(WindowToDestroy);
	if (ActiveTopLevelWindow.Pin() == WindowToDestroy)
	{
		ActiveTopLevelWindow.Reset();
	}
	if (HoveredPath.Window.Pin() == WindowToDestroy)
	{
		HoveredPath.Reset();
	}

	Windows.RemoveAt(Index);
	if (Renderer.IsValid())
	{
		Renderer->OnWindowDestroyed(WindowToDestroy);
	}
}

// --- Frame ---------------------------------------------------------------------------------------

void FSlateApplication::Tick()
{
	const double Now = FPlatformTime::Seconds();
	DeltaTime = FixedDeltaTime.IsSet() ? FixedDeltaTime.GetValue() : static_cast<float>(Now - LastTickTime);
	LastTickTime = Now;
	CurrentTime += DeltaTime;

	PreTickEvent.Broadcast(DeltaTime);

	// The layout may have moved widgets under a resting cursor, and the lock follows its widget.
	RefreshMouseLockRect();
	if (Windows.Num() > 0)
	{
		LocateWidgetsUnderPoint(CursorPosition, ScratchPath);
		const FPointerEvent CursorEvent = MakeCursorEvent(EKeys::Invalid, 0.0f);
		if (!IsDragDropping())
		{
			UpdateHover(ScratchPath, CursorEvent);
		}
		UpdateCursor(ScratchPath, CursorEvent);
	}

	PaintWindows();

	PostTickEvent.Broadcast(DeltaTime);
}

FSlateDrawBuffer& FSlateApplication::GetDrawBuffer()
{
	if (LastPaintedBuffer)
	{
		return *LastPaintedBuffer;
	}
	return Renderer.IsValid() ? Renderer->GetDrawBuffer() : OwnDrawBuffer;
}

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
	DrawBuffer.ClearBuffer();
	LastPaintedBuffer = &DrawBuffer;

	for (const TSharedRef<SWindow>& Window : Windows)
	{
		Window->SlatePrepass(1.0f);
		if (!Window->GetVisibility().IsVisible())
		{
			continue;
		}

		FSlateWindowElementList& ElementList = DrawBuffer.AddWindowElementList(Window);
		const FGeometry WindowGeometry = Window->GetWindowGeometryInWindow();
		const FSlateRect CullingRect(FVector2D(0.0f, 0.0f), Window->GetSizeInScreen());
		HittestGrid.Clear(Window->GetPositionInScreen());
		const FPaintArgs PaintArgs(&Window.Get(), &HittestGrid, Window->GetPositionInScreen(), CurrentTime, DeltaTime);
		Window->Paint(PaintArgs, WindowGeometry, CullingRect, ElementList, 0, FWidgetStyle(), true);
	}

	if (Renderer.IsValid())
	{
		Renderer->DrawWindows(DrawBuffer);
	}
}

// --- Cursor and modifiers ------------------------------------------------------------------------

void FSlateApplication::SetCursorPos(const FVector2D& MouseCoordinate)
{
	CursorPosition = ClampToMouseLock(MouseCoordinate);
}

FModifierKeysState FSlateApplication::GetModifierKeys() const
{
	return FModifierKeysState(bLeftShiftDown, bRightShiftDown, bLeftControlDown, bRightControlDown, bLeftAltDown,
		bRightAltDown, bLeftCommandDown, bRightCommandDown, bCapsLocked);
}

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

FPointerEvent FSlateApplication::MakeCursorEvent(FKey EffectingButton, float WheelDelta) const
{
	return FPointerEvent(GetUserIndexForMouse(), CursorPointerIndex, CursorPosition, LastCursorPosition,
		PressedMouseButtons, EffectingButton, WheelDelta, GetModifierKeys());
}

// --- Platform entry points -----------------------------------------------------------------------

bool FSlateApplication::OnKeyDown(const int32 KeyCode, const uint32 CharacterCode, const bool bIsRepeat)
{
	const FKey Key = FInputKeyManager::Get().GetKeyFromCodes(static_cast<uint32>(KeyCode), CharacterCode);
	UpdateModifierKey(Key, true);
	const FKeyEvent KeyEvent(Key, GetModifierKeys(), GetUserIndexForKeyboard(), bIsRepeat, CharacterCode, static_cast<uint32>(KeyCode));
	return ProcessKeyDownEvent(KeyEvent);
}

bool FSlateApplication::OnKeyUp(const int32 KeyCode, const uint32 CharacterCode, const bool bIsRepeat)
{
	const FKey Key = FInputKeyManager::Get().GetKeyFromCodes(static_cast<uint32>(KeyCode), CharacterCode);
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
	LastCursorPosition = CursorPosition;
	SetCursorPos(CursorPos);
	const FKey Key = KeyOfMouseButton(Button);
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
	const FPointerEvent WheelEvent(GetUserIndexForMouse(), CursorPointerIndex, CursorPos, CursorPos, PressedMouseButtons,
		EKeys::Invalid, Delta, GetModifierKeys());
	return ProcessMouseWheelEvent(WheelEvent);
}

bool FSlateApplication::OnMouseMove()
{
	if (CursorPosition == LastCursorPosition)
	{
		return false;
	}
	const FPointerEvent MouseEvent = MakeCursorEvent(EKeys::Invalid, 0.0f);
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
	const FPointerEvent MouseEvent(GetUserIndexForMouse(), CursorPointerIndex, CursorPosition, LastCursorPosition,
		FVector2D(static_cast<float>(X), static_cast<float>(Y)), PressedMouseButtons, GetModifierKeys());
	return ProcessMouseMoveEvent(MouseEvent);
}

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

bool FSlateApplication::OnTouchStarted(const TSharedPtr<SWindow>& Window, const FVector2D& Location, float Force,
	int32 TouchIndex, int32 ControllerId)
{
	const FPointerEvent TouchEvent(GetUserIndexForController(ControllerId), static_cast<uint32>(TouchIndex), Location,
		Location, Force, true, false, false, GetModifierKeys());
	return ProcessTouchStartedEvent(Window, TouchEvent);
}

bool FSlateApplication::OnTouchMoved(const FVector2D& Location, float Force, int32 TouchIndex, int32 ControllerId)
{
	const FPointerEvent TouchEvent(GetUserIndexForController(ControllerId), static_cast<uint32>(TouchIndex), Location,
		Location, Force, true, false, false, GetModifierKeys());
	return ProcessTouchMovedEvent(TouchEvent);
}

bool FSlateApplication::OnTouchEnded(const FVector2D& Location, int32 TouchIndex, int32 ControllerId)
{
	const FPointerEvent TouchEvent(GetUserIndexForController(ControllerId), static_cast<uint32>(TouchIndex), Location,
		Location, 0.0f, true, false, false, GetModifierKeys());
	return ProcessTouchEndedEvent(TouchEvent);
}

// --- Keys ----------------------------------------------------------------------------------------

template <typename RouteType>
bool FSlateApplication::RouteAlongUserFocus(uint32 UserIndex, RouteType&& Route)
{
	const FUserFocus* User = FindUser(UserIndex);
	FWidgetPath FocusPath;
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
		Result.Widgets.Reset();
	}
}

bool FSlateApplication::FindPathToWidget(const TSharedRef<const SWidget>& InWidget, FWidgetPath& OutWidgetPath) const
{
	OutWidgetPath.Reset();
	for (const TSharedRef<SWindow>& Window : Windows)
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

bool FSlateApplication::GetCaptorPath(uint32 PointerIndex, FWidgetPath& OutPath) const
{
	const FWeakWidgetPath* Captor = PointerCaptors.Find(PointerIndex);
	return Captor != nullptr && Captor->ToWidgetPath(OutPath);
}

bool FSlateApplication::ProcessMouseButtonDownEvent(const TSharedPtr<SWindow>& Window, const FPointerEvent& InMouseEvent)
{
	(void)Window;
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

bool FSlateApplication::RoutePointerDown(const FPointerEvent& InMouseEvent, bool bDoubleClick)
{
	const uint32 UserIndex = InMouseEvent.GetUserIndex();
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
	const int32 LastIndex = bCaptured ? FirstIndex : 0;

	FReply Reply = FReply::Unhandled();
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
	ProcessReply(RoutePath, Reply, &WidgetsUnderCursor, &InMouseEvent, UserIndex);

	// A press that changed no focus gives it to the deepest focusable widget under the cursor.
	const bool bFocusChanged = GetUserFocusedWidget(UserIndex) != PreviouslyFocused;
	if (!bFocusChanged && !Reply.GetUserFocusRecipient().IsValid() && !bCaptured)
	{
		for (int32 Index = WidgetsUnderCursor.Widgets.Num() - 1; Index >= 0; --Index)
		{
			const TSharedRef<SWidget>& Candidate = WidgetsUnderCursor.Widgets[Index].Widget;
			if (Candidate->SupportsKeyboardFocus())
			{
				if (Candidate != PreviouslyFocused)
				{
					FWidgetPath FocusPath = WidgetsUnderCursor;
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

	if (DragDetector.IsActive() && DragDetector.PointerIndex == InMouseEvent.GetPointerIndex())
	{
		// Released before the pointer travelled far enough: no drag.
		DragDetector.DetectDragForWidget.Reset();
	}

	if (IsDragDropping() && !InMouseEvent.IsTouchEvent())
	{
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
		if (Distance > DragTriggerDistance)
		{
			FWidgetPath DetectorPath;
			const bool bDetectorArranged = DragDetector.DetectDragForWidget.ToWidgetPath(DetectorPath);
			const FKey TriggerButton = DragDetector.TriggerButton;
			DragDetector.DetectDragForWidget.Reset();
			if (bDetectorArranged)
			{
				const FPointerEvent DragEvent(UserIndex, InMouseEvent.GetPointerIndex(), InMouseEvent.GetScreenSpacePosition(),
					InMouseEvent.GetLastScreenSpacePosition(), InMouseEvent.GetPressedButtons(), TriggerButton,
					0.0f, InMouseEvent.GetModifierKeys());
				const FArrangedWidget& Detector = DetectorPath.GetLastArrangedWidget();
				FReply Reply = Detector.Widget->OnDragDetected(Detector.Geometry, DragEvent);
				if (Reply.IsEventHandled())
				{
					Reply.SetHandler(Detector.Widget);
				}
				ProcessReply(DetectorPath, Reply, &WidgetsUnderCursor, &InMouseEvent, UserIndex);
			}
		}
	}

	if (IsDragDropping() && !InMouseEvent.IsTouchEvent())
	{
		const FDragDropEvent DragDropEvent(InMouseEvent, DragDropContent);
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
	UpdateHover(WidgetsUnderCursor, InMouseEvent);

	const FWidgetPath& RoutePath = bCaptured ? CaptorPath : WidgetsUnderCursor;
	FReply Reply = FReply::Unhandled();
	if (RoutePath.IsValid())
	{
		const int32 FirstIndex = RoutePath.Widgets.Num() - 1;
		const int32 LastIndex = bCaptured ? FirstIndex : 0;
		Reply = RoutePointerBetween(RoutePath, FirstIndex, LastIndex, InMouseEvent, &SWidget::OnTouchMoved,
			&SWidget::OnMouseMove);
		ProcessReply(RoutePath, Reply, &WidgetsUnderCursor, &InMouseEvent, UserIndex);
	}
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

	HoveredPath.Widgets.Reset();
	for (int32 Index = 0; Index < HoverCount; ++Index)
	{
		HoveredPath.Widgets.Add(TWeakPtr<SWidget>(NewHover.Widgets[Index].Widget));
	}
	HoveredPath.Window = NewHover.TopLevelWindow;
}

void FSlateApplication::UpdateCursor(const FWidgetPath& WidgetsUnderCursor, const FPointerEvent& PointerEvent)
{
	if (IsDragDropping())
	{
		const FCursorReply OperationCursor = DragDropContent->OnCursorQuery();
		if (OperationCursor.IsEventHandled())
		{
			CurrentCursor = OperationCursor.GetCursorType();
			return;
		}
	}

	FWidgetPath CaptorPath;
	const FWidgetPath& QueryPath =
		GetCaptorPath(PointerEvent.GetPointerIndex(), CaptorPath) ? CaptorPath : WidgetsUnderCursor;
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
	return Widget != nullptr && Deepest.Get() == Widget;
}

// --- Replies -------------------------------------------------------------------------------------

void FSlateApplication::ProcessReply(const FWidgetPath& CurrentEventPath, const FReply& TheReply,
	const FWidgetPath* WidgetsUnderMouse, const FPointerEvent* InMouseEvent, const uint32 UserIndex)
{
	(void)WidgetsUnderMouse;
	const uint32 PointerIndex = InMouseEvent != nullptr ? InMouseEvent->GetPointerIndex() : CursorPointerIndex;

	// A path to a widget the reply names: along the event's path if it is there, else searched.
	auto PathTo = [this, &CurrentEventPath](const TSharedRef<SWidget>& Widget, FWidgetPath& OutPath)
	{
		const int32 Index = CurrentEventPath.IndexOfWidget(&Widget.Get());
		if (Index != INDEX_NONE)
		{
			OutPath = CurrentEventPath;
			OutPath.TruncateAfter(Index);
			return true;
		}
		return FindPathToWidget(Widget, OutPath);
	};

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

	if (TheReply.GetRequestedMousePos().IsSet())
	{
		const FIntPoint& Requested = TheReply.GetRequestedMousePos().GetValue();
		SetCursorPos(FVector2D(static_cast<float>(Requested.X), static_cast<float>(Requested.Y)));
	}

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
		if (PathTo(DetectDragFor.ToSharedRef(), DetectorPath))
		{
			DragDetector.DetectDragForWidget.Assign(DetectorPath);
			DragDetector.StartLocation = InMouseEvent != nullptr ? InMouseEvent->GetScreenSpacePosition() : CursorPosition;
			DragDetector.TriggerButton = TheReply.GetDetectDragRequestButton();
			DragDetector.PointerIndex = PointerIndex;
		}
	}

	if (TheReply.ShouldEndDragDrop())
	{
		CancelDragDrop();
	}
	if (const TSharedPtr<FDragDropOperation>& Operation = TheReply.GetDragDropContent())
	{
		StartDragDrop(Operation.ToSharedRef(), InMouseEvent);
	}

	if (TheReply.ShouldSetUserFocus())
	{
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

// --- Capture and lock ----------------------------------------------------------------------------

void FSlateApplication::SetCaptor(uint32 PointerIndex, const FWidgetPath& CaptorPath, uint32 UserIndex)
{
	(void)UserIndex;
	FWeakWidgetPath& Entry = PointerCaptors.FindOrAdd(PointerIndex);
	const TSharedPtr<SWidget> Previous = Entry.GetLastWidget();
	const TSharedRef<SWidget> NewCaptor = CaptorPath.GetLastWidget();
	if (Previous.IsValid() && Previous != NewCaptor)
	{
		Previous->OnMouseCaptureLost(FCaptureLostEvent(GetUserIndexForMouse(), PointerIndex));
	}
	Entry.Assign(CaptorPath);
}

void FSlateApplication::ReleaseCaptor(uint32 PointerIndex)
{
	FWeakWidgetPath* Entry = PointerCaptors.Find(PointerIndex);
	if (Entry == nullptr)
	{
		return;
	}
	const TSharedPtr<SWidget> Previous = Entry->GetLastWidget();
	PointerCaptors.Remove(PointerIndex);
	if (Previous.IsValid())
	{
		Previous->OnMouseCaptureLost(FCaptureLostEvent(GetUserIndexForMouse(), PointerIndex));
	}
}

bool FSlateApplication::DoesWidgetHaveMouseCapture(const SWidget* Widget) const
{
	if (Widget == nullptr)
	{
		return false;
	}
	for (const auto& Pair : PointerCaptors)
	{
		if (Pair.Value.GetLastWidget().Get() == Widget)
		{
			return true;
		}
	}
	return false;
}

bool FSlateApplication::DoesWidgetHaveMouseCaptureByUser(const SWidget* Widget, int32 UserIndex, TOptional<int32> PointerIndex) const
{
	// Every pointer here belongs to the mouse's user or to touches of controller users; captures
	// are kept per pointer.
	(void)UserIndex;
	if (PointerIndex.IsSet())
	{
		const FWeakWidgetPath* Entry = PointerCaptors.Find(static_cast<uint32>(PointerIndex.GetValue()));
		return Widget != nullptr && Entry != nullptr && Entry->GetLastWidget().Get() == Widget;
	}
	return DoesWidgetHaveMouseCapture(Widget);
}

bool FSlateApplication::HasAnyMouseCaptor() const
{
	for (const auto& Pair : PointerCaptors)
	{
		if (Pair.Value.GetLastWidget().IsValid())
		{
			return true;
		}
	}
	return false;
}

TSharedPtr<SWidget> FSlateApplication::GetMouseCaptor() const
{
	const FWeakWidgetPath* Entry = PointerCaptors.Find(CursorPointerIndex);
	return Entry != nullptr ? Entry->GetLastWidget() : TSharedPtr<SWidget>();
}

void FSlateApplication::ReleaseMouseCapture()
{
	ReleaseCaptor(CursorPointerIndex);
}

void FSlateApplication::ReleaseAllPointerCapture()
{
	while (PointerCaptors.Num() > 0)
	{
		uint32 PointerIndex = 0;
		for (const auto& Pair : PointerCaptors)
		{
			PointerIndex = Pair.Key;
			break;
		}
		ReleaseCaptor(PointerIndex);
	}
}

void FSlateApplication::SetMouseLock(const TSharedRef<SWidget>& LockWidget, const FWidgetPath& EventPath)
{
	MouseLockWidget = LockWidget;
	const int32 Index = EventPath.IndexOfWidget(&LockWidget.Get());
	if (Index != INDEX_NONE)
	{
		MouseLockRect = EventPath.Widgets[Index].Geometry.GetRenderBoundingRect();
	}
	else
	{
		RefreshMouseLockRect();
	}
	if (MouseLockRect.IsSet())
	{
		CursorPosition = ClampToMouseLock(CursorPosition);
	}
}

void FSlateApplication::RefreshMouseLockRect()
{
	const TSharedPtr<SWidget> LockWidget = MouseLockWidget.Pin();
	if (!LockWidget.IsValid())
	{
		MouseLockWidget.Reset();
		MouseLockRect.Reset();
		return;
	}
	FWidgetPath LockPath;
	if (FindPathToWidget(LockWidget.ToSharedRef(), LockPath))
	{
		MouseLockRect = LockPath.GetLastArrangedWidget().Geometry.GetRenderBoundingRect();
	}
	else
	{
		// The widget left the windows: nothing to hold the cursor to.
		MouseLockWidget.Reset();
		MouseLockRect.Reset();
	}
}

FVector2D FSlateApplication::ClampToMouseLock(const FVector2D& Position) const
{
	if (!MouseLockRect.IsSet())
	{
		return Position;
	}
	const FSlateRect& Rect = MouseLockRect.GetValue();
	// Right and bottom edges are outside the widget's pixels.
	return FVector2D(FMath::Clamp(Position.X, Rect.Left, FMath::Max(Rect.Left, Rect.Right - 1.0f)),
		FMath::Clamp(Position.Y, Rect.Top, FMath::Max(Rect.Top, Rect.Bottom - 1.0f)));
}

void FSlateApplication::ResetToDefaultPointerInputSettings()
{
	ReleaseAllPointerCapture();
	MouseLockWidget.Reset();
	MouseLockRect.Reset();
	if (CurrentCursor == EMouseCursor::None)
	{
		CurrentCursor = EMouseCursor::Default;
	}
}

// --- Drag and drop -------------------------------------------------------------------------------

void FSlateApplication::StartDragDrop(const TSharedRef<FDragDropOperation>& Operation, const FPointerEvent* InMouseEvent)
{
	const FPointerEvent PointerEvent = InMouseEvent != nullptr ? *InMouseEvent : MakeCursorEvent(EKeys::Invalid, 0.0f);
	DragDetector.DetectDragForWidget.Reset();

	// The hovered widgets see the mouse leave and the drag enter in its place.
	for (int32 Index = HoveredPath.Widgets.Num() - 1; Index >= 0; --Index)
	{
		if (const TSharedPtr<SWidget> Widget = HoveredPath.Widgets[Index].Pin())
		{
			Widget->OnMouseLeave(PointerEvent);
		}
	}
	DragDropContent = Operation;
	FWidgetPath HoveredNow;
	if (HoveredPath.ToWidgetPath(HoveredNow))
	{
		const FDragDropEvent DragDropEvent(PointerEvent, Operation);
		for (const FArrangedWidget& Arranged : HoveredNow.Widgets)
		{
			Arranged.Widget->OnDragEnter(Arranged.Geometry, DragDropEvent);
		}
	}
}

void FSlateApplication::CancelDragDrop()
{
	if (!DragDropContent.IsValid())
	{
		return;
	}
	const TSharedPtr<FDragDropOperation> Operation = DragDropContent;
	DragDropContent.Reset();
	const FPointerEvent PointerEvent = MakeCursorEvent(EKeys::Invalid, 0.0f);
	const FDragDropEvent DragDropEvent(PointerEvent, Operation);
	for (int32 Index = HoveredPath.Widgets.Num() - 1; Index >= 0; --Index)
	{
		if (const TSharedPtr<SWidget> Widget = HoveredPath.Widgets[Index].Pin())
		{
			Widget->OnDragLeave(DragDropEvent);
		}
	}
	HoveredPath.Reset();
	Operation->OnDrop(false, PointerEvent);
}

// --- Focus ---------------------------------------------------------------------------------------

FSlateApplication::FUserFocus& FSlateApplication::GetOrCreateUser(uint32 UserIndex)
{
	checkf(UserIndex < 64, TEXT("Slate user index %u out of range"), UserIndex);
	while (Users.Num() <= static_cast<int32>(UserIndex))
	{
		Users.AddDefaulted();
	}
	return Users[UserIndex];
}

const FSlateApplication::FUserFocus* FSlateApplication::FindUser(uint32 UserIndex) const
{
	return Users.IsValidIndex(static_cast<int32>(UserIndex)) ? &Users[UserIndex] : nullptr;
}

bool FSlateApplication::SetKeyboardFocus(const TSharedPtr<SWidget>& OptionalWidgetToFocus, EFocusCause ReasonFocusIsChanging)
{
	return SetUserFocus(GetUserIndexForKeyboard(), OptionalWidgetToFocus, ReasonFocusIsChanging);
}

bool FSlateApplication::SetUserFocus(uint32 InUserIndex, const TSharedPtr<SWidget>& WidgetToFocus, EFocusCause ReasonFocusIsChanging)
{
	if (!WidgetToFocus.IsValid())
	{
		ClearUserFocus(InUserIndex, ReasonFocusIsChanging);
		return true;
	}
	if (!WidgetToFocus->SupportsKeyboardFocus())
	{
		return false;
	}
	FWidgetPath NewFocusPath;
	if (!FindPathToWidget(WidgetToFocus.ToSharedRef(), NewFocusPath))
	{
		UE_LOG(LogSlate, Verbose, TEXT("Focus refused: %s is not in any window"), *WidgetToFocus->ToString());
		return false;
	}
	return SetUserFocusToPath(InUserIndex, NewFocusPath, ReasonFocusIsChanging);
}

bool FSlateApplication::SetUserFocusToPath(uint32 UserIndex, const FWidgetPath& NewFocusPath, EFocusCause Cause)
{
	FUserFocus& User = GetOrCreateUser(UserIndex);
	const TSharedPtr<SWidget> OldFocused = User.FocusPath.GetLastWidget();
	const TSharedPtr<SWidget> NewFocused = NewFocusPath.IsValid() ? TSharedPtr<SWidget>(NewFocusPath.GetLastWidget()) : TSharedPtr<SWidget>();
	if (OldFocused == NewFocused && NewFocused.IsValid())
	{
		User.FocusCause = Cause;
		return true;
	}

	const FFocusEvent FocusEvent(Cause, UserIndex);
	User.FocusPath.Assign(NewFocusPath);
	User.FocusCause = Cause;

	// The old widget already answers HasKeyboardFocus false when told it lost it.
	if (OldFocused.IsValid())
	{
		OldFocused->OnFocusLost(FocusEvent);
	}
	if (NewFocused.IsValid())
	{
		const FArrangedWidget& Arranged = NewFocusPath.GetLastArrangedWidget();
		FReply Reply = Arranged.Widget->OnFocusReceived(Arranged.Geometry, FocusEvent);
		if (Reply.IsEventHandled())
		{
			Reply.SetHandler(Arranged.Widget);
			// A widget that hands the focus straight on again must not loop back into itself.
			if (Reply.GetUserFocusRecipient() == NewFocused)
			{
				Reply = FReply::Handled();
			}
			ProcessReply(NewFocusPath, Reply, nullptr, nullptr, UserIndex);
		}
	}
	return true;
}

void FSlateApplication::SetAllUserFocus(const TSharedPtr<SWidget>& WidgetToFocus, EFocusCause ReasonFocusIsChanging)
{
	const int32 NumUsers = FMath::Max(Users.Num(), 1);
	for (int32 UserIndex = 0; UserIndex < NumUsers; ++UserIndex)
	{
		SetUserFocus(UserIndex, WidgetToFocus, ReasonFocusIsChanging);
	}
}

void FSlateApplication::ClearKeyboardFocus(EFocusCause ReasonFocusIsChanging)
{
	ClearUserFocus(GetUserIndexForKeyboard(), ReasonFocusIsChanging);
}

void FSlateApplication::ClearUserFocus(uint32 InUserIndex, EFocusCause ReasonFocusIsChanging)
{
	if (!Users.IsValidIndex(static_cast<int32>(InUserIndex)))
	{
		return;
	}
	SetUserFocusToPath(InUserIndex, FWidgetPath(), ReasonFocusIsChanging);
}

void FSlateApplication::ClearAllUserFocus(EFocusCause ReasonFocusIsChanging)
{
	for (int32 UserIndex = 0; UserIndex < Users.Num(); ++UserIndex)
	{
		ClearUserFocus(UserIndex, ReasonFocusIsChanging);
	}
}

TSharedPtr<SWidget> FSlateApplication::GetUserFocusedWidget(uint32 UserIndex) const
{
	const FUserFocus* User = FindUser(UserIndex);
	return User != nullptr ? User->FocusPath.GetLastWidget() : TSharedPtr<SWidget>();
}

TOptional<EFocusCause> FSlateApplication::HasUserFocus(const SWidget* Widget, int32 UserIndex) const
{
	const FUserFocus* User = FindUser(static_cast<uint32>(UserIndex));
	if (Widget != nullptr && User != nullptr && User->FocusPath.GetLastWidget().Get() == Widget)
	{
		return User->FocusCause;
	}
	return TOptional<EFocusCause>();
}

TOptional<EFocusCause> FSlateApplication::HasAnyUserFocus(const SWidget* Widget) const
{
	for (int32 UserIndex = 0; UserIndex < Users.Num(); ++UserIndex)
	{
		const TOptional<EFocusCause> Cause = HasUserFocus(Widget, UserIndex);
		if (Cause.IsSet())
		{
			return Cause;
		}
	}
	return TOptional<EFocusCause>();
}

bool FSlateApplication::HasFocusedDescendants(const SWidget* Widget) const
{
	for (int32 UserIndex = 0; UserIndex < Users.Num(); ++UserIndex)
	{
		if (HasUserFocusedDescendants(Widget, UserIndex))
		{
			return true;
		}
	}
	return false;
}

bool FSlateApplication::HasUserFocusedDescendants(const SWidget* Widget, int32 UserIndex) const
{
	const FUserFocus* User = FindUser(static_cast<uint32>(UserIndex));
	if (Widget == nullptr || User == nullptr)
	{
		return false;
	}
	const TSharedPtr<SWidget> Focused = User->FocusPath.GetLastWidget();
	return Focused.IsValid() && Focused.Get() != Widget && User->FocusPath.ContainsWidget(Widget);
}
