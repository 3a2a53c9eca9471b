// FSlateApplication: the one application object that owns the windows, turns platform input into
// widget events and ticks and paints the widget trees every frame.
//
// Input arrives through the platform entry points (OnKeyDown, OnMouseDown, OnMouseMove, ...) that
// the host's event pump and scripted input call, or through the Process*Event functions with a
// ready-made event. Routing follows the widget trees:
//   - keys, characters and analog values go along the focus path of their user, from the focused
//     widget up to its window, until a widget handles them;
//   - pointer events go along the path of hit-testable widgets under the cursor, deepest first,
//     until one handles them; a mouse captor receives them instead while it holds the capture;
//   - while a drag-and-drop runs, moves become drag-over events and the release becomes a drop.
// Every reply's requests (capture, lock, high-precision mouse, focus, drag) are carried out in
// ProcessReply.
//
// When what lies under a still cursor may have changed (a window appeared, the wheel scrolled or
// zoomed something), the application synthesises a mouse move at the next ticks: a move event
// marked synthetic, at the cursor, with no delta, routed as any move is.
#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "GenericPlatform/GenericApplication.h"
#include "GenericPlatform/GenericApplicationMessageHandler.h"
#include "GenericPlatform/ICursor.h"
#include "Input/Events.h"
#include "Input/Reply.h"
#include "InputCoreTypes.h"
#include "Layout/SlateRect.h"
#include "Layout/WidgetPath.h"
#include "Math/Vector2D.h"
#include "Misc/Optional.h"
#include "Templates/SharedPointer.h"
#include "Templates/UniquePtr.h"
#include "Types/SlateEnums.h"
#include "Application/SlateApplicationBase.h"
#include "Rendering/DrawElements.h"
#include "Input/HittestGrid.h"

class FDragDropOperation;
class FSlateDragDrop;
class FSlateHoverTracker;
class FSlateInputRouter;
class FSlatePointerCapture;
class FSlateRenderer;
class FSlateUserFocus;
class SWidget;
class SWindow;

class SLATE_API FSlateApplication : public FSlateApplicationBase
{
public:
	// Raised once per Tick with the frame's delta time: before widgets tick, and after painting.
	DECLARE_EVENT_OneParam(FSlateApplication, FSlateTickEvent, float);

	// --- Life --------------------------------------------------------------------------------------

	// Creates the application. Without a renderer the application still ticks, lays out and paints
	// into the windows' element lists; nothing draws them. Without a platform application a plain
	// one is made (no gamepad attached until the host says so).
	static void Create(const TSharedPtr<FSlateRenderer>& InRenderer = nullptr,
		const TSharedPtr<GenericApplication>& InPlatformApplication = nullptr);
	static void Shutdown();
	static bool IsInitialized();
	// The application; fatal when it was not created.
	static FSlateApplication& Get();

	~FSlateApplication() override;

	void SetRenderer(const TSharedPtr<FSlateRenderer>& InRenderer);

	// --- Windows -----------------------------------------------------------------------------------

	// Adds a top-level window (the last added is in front) and lays it out. Shown at once, it
	// becomes the active window, as the platform activates a window it shows.
	TSharedRef<SWindow> AddWindow(TSharedRef<SWindow> InSlateWindow, const bool bShowImmediately = true);
	// Removes the window at once: focus, capture and hover inside it are dropped.
	void DestroyWindowImmediately(const TSharedRef<SWindow>& WindowToDestroy);
	// The window the platform last activated (the one in front of the user), or null when none is.
	TSharedPtr<SWindow> GetActiveTopLevelWindow() const { return ActiveTopLevelWindow.Pin(); }
	void RequestDestroyWindow(const TSharedRef<SWindow>& WindowToDestroy) { DestroyWindowImmediately(WindowToDestroy); }
	const TArray<TSharedRef<SWindow>>& GetTopLevelWindows() const { return Windows; }
	// The windows that take input: every visible top-level window, front last.
	const TArray<TSharedRef<SWindow>>& GetInteractiveTopLevelWindows() const { return Windows; }

	// --- Frame -------------------------------------------------------------------------------------

	// One frame: pre-tick event, layout, widget ticks, paint of every window, the renderer's draw,
	// post-tick event.
	void Tick();
	// Frames use this delta instead of the measured time (tests and scripted runs); unset to measure.
	void SetFixedDeltaTime(TOptional<float> InFixedDeltaTime) { FixedDeltaTime = InFixedDeltaTime; }
	float GetDeltaTime() const override { return DeltaTime; }
	double GetCurrentTime() const override { return CurrentTime; }
	// The element lists painted by the last Tick (the renderer's buffer when there is one).
	FSlateDrawBuffer& GetDrawBuffer();
	// The list painted for the window by the last Tick, or null.
	const FSlateWindowElementList* FindWindowElementList(const SWindow& Window);

	FSlateTickEvent& OnPreTick() { return PreTickEvent; }
	FSlateTickEvent& OnPostTick() { return PostTickEvent; }

	// --- Cursor and buttons ------------------------------------------------------------------------

	FVector2D GetCursorPos() const override { return CursorPosition; }
	FVector2D GetLastCursorPos() const { return LastCursorPosition; }
	// Moves the cursor (kept inside the mouse lock, if any). No event is sent: the platform reports
	// the move through OnMouseMove.
	void SetCursorPos(const FVector2D& MouseCoordinate);
	const TSet<FKey>& GetPressedMouseButtons() const { return PressedMouseButtons; }
	FModifierKeysState GetModifierKeys() const;

	// The cursor the widgets under the pointer ask for (None when hidden, and always None in
	// high-precision mouse mode).
	EMouseCursor::Type GetCurrentCursor() const;
	bool IsCursorVisible() const { return GetCurrentCursor() != EMouseCursor::None; }
	float GetDragTriggerDistance() const { return DragTriggerDistance; }
	void SetDragTriggerDistance(float InDistance) { DragTriggerDistance = InDistance; }

	// --- Platform entry points ---------------------------------------------------------------------
	// Each returns whether a widget handled the input.

	bool OnKeyDown(const int32 KeyCode, const uint32 CharacterCode, const bool bIsRepeat);
	bool OnKeyUp(const int32 KeyCode, const uint32 CharacterCode, const bool bIsRepeat);
	bool OnKeyChar(const TCHAR Character, const bool bIsRepeat);
	// Button presses at the current cursor position, or at CursorPos (which moves the cursor first).
	bool OnMouseDown(const TSharedPtr<SWindow>& Window, const EMouseButtons::Type Button);
	bool OnMouseDown(const TSharedPtr<SWindow>& Window, const EMouseButtons::Type Button, const FVector2D CursorPos);
	bool OnMouseUp(const EMouseButtons::Type Button);
	bool OnMouseUp(const EMouseButtons::Type Button, const FVector2D CursorPos);
	bool OnMouseDoubleClick(const TSharedPtr<SWindow>& Window, const EMouseButtons::Type Button);
	bool OnMouseDoubleClick(const TSharedPtr<SWindow>& Window, const EMouseButtons::Type Button, const FVector2D CursorPos);
	bool OnMouseWheel(const float Delta);
	bool OnMouseWheel(const float Delta, const FVector2D CursorPos);
	// The cursor moved to where SetCursorPos last put it.
	bool OnMouseMove();
	// A relative move, as the platform reports the mouse in high-precision mode: the cursor stays
	// where it is and the event carries the delta.
	bool OnRawMouseMove(const int32 X, const int32 Y);
	bool OnControllerButtonPressed(const FKey& Button, const int32 ControllerId, const bool bIsRepeat);
	bool OnControllerButtonReleased(const FKey& Button, const int32 ControllerId, const bool bIsRepeat);
	bool OnControllerAnalog(const FKey& Axis, const int32 ControllerId, const float AnalogValue);
	bool OnTouchStarted(const TSharedPtr<SWindow>& Window, const FVector2D& Location, float Force, int32 TouchIndex,
		int32 ControllerId);
	bool OnTouchMoved(const FVector2D& Location, float Force, int32 TouchIndex, int32 ControllerId);
	bool OnTouchEnded(const FVector2D& Location, int32 TouchIndex, int32 ControllerId);
	// The platform activated or deactivated a window. Activating one deactivates the window active
	// before. Slate focus stays where it is: a widget keeps its focus in a window in the back. A
	// window that leaves the front loses the mouse: pointer captures and the mouse lock inside it
	// are released. False for a window the application does not have.
	bool OnWindowActivationChanged(const TSharedRef<SWindow>& Window, const EWindowActivation ActivationType);

	// --- Routing of ready-made events --------------------------------------------------------------

	bool ProcessKeyDownEvent(const FKeyEvent& InKeyEvent);
	bool ProcessKeyUpEvent(const FKeyEvent& InKeyEvent);
	bool ProcessKeyCharEvent(const FCharacterEvent& InCharacterEvent);
	bool ProcessAnalogInputEvent(const FAnalogInputEvent& InAnalogInputEvent);
	bool ProcessMouseButtonDownEvent(const TSharedPtr<SWindow>& Window, const FPointerEvent& InMouseEvent);
	bool ProcessMouseButtonUpEvent(const FPointerEvent& InMouseEvent);
	bool ProcessMouseButtonDoubleClickEvent(const TSharedPtr<SWindow>& Window, const FPointerEvent& InMouseEvent);
	bool ProcessMouseMoveEvent(const FPointerEvent& InMouseEvent, bool bIsSynthetic = false);
	bool ProcessMouseWheelEvent(const FPointerEvent& InWheelEvent);
	bool ProcessTouchStartedEvent(const TSharedPtr<SWindow>& Window, const FPointerEvent& InTouchEvent);
	bool ProcessTouchMovedEvent(const FPointerEvent& InTouchEvent);
	bool ProcessTouchEndedEvent(const FPointerEvent& InTouchEvent);

	// Routes a move along the given widgets under the pointer (or to the captor); a synthetic move
	// is marked so in the event and detects no drag.
	bool RoutePointerMoveEvent(const FWidgetPath& WidgetsUnderPointer, const FPointerEvent& PointerEvent, bool bIsSynthetic);

	// A mouse move is synthesised at the cursor at the next ticks (after their layout), so that
	// the widgets under a still cursor see it. Nothing allocates until it is asked for.
	void QueueSynthesizedMouseMove();

	// Carries out a reply's requests. CurrentEventPath is the path the event travelled (the
	// requested widgets are found on it first); WidgetsUnderMouse and InMouseEvent are given for
	// pointer events (drag detection starts at the event's position).
	void ProcessReply(const FWidgetPath& CurrentEventPath, const FReply& TheReply, const FWidgetPath* WidgetsUnderMouse,
		const FPointerEvent* InMouseEvent, const uint32 UserIndex = 0);

	// --- Focus, per user ---------------------------------------------------------------------------
	// A widget that does not support keyboard focus, or that is not arranged visible in a window,
	// is refused: the call returns false and focus stays where it was.

	bool SetKeyboardFocus(const TSharedPtr<SWidget>& OptionalWidgetToFocus, EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly);
	bool SetUserFocus(uint32 InUserIndex, const TSharedPtr<SWidget>& WidgetToFocus, EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly);
	void SetAllUserFocus(const TSharedPtr<SWidget>& WidgetToFocus, EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly);
	void ClearKeyboardFocus(EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly);
	void ClearUserFocus(uint32 InUserIndex, EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly);
	void ClearAllUserFocus(EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly);

	TSharedPtr<SWidget> GetKeyboardFocusedWidget() const { return GetUserFocusedWidget(GetUserIndexForKeyboard()); }
	TSharedPtr<SWidget> GetUserFocusedWidget(uint32 UserIndex) const;
	// The keyboard and the mouse belong to user 0; controller N belongs to user N.
	int32 GetUserIndexForKeyboard() const override { return 0; }
	int32 GetUserIndexForMouse() const { return 0; }
	int32 GetUserIndexForController(int32 ControllerId) const { return ControllerId; }

	// Why the user's focus is on the widget, if it is.
	TOptional<EFocusCause> HasUserFocus(const SWidget* Widget, int32 UserIndex) const override;
	TOptional<EFocusCause> HasAnyUserFocus(const SWidget* Widget) const override;
	// Some user's focus is on a widget below this one (not on the widget itself).
	bool HasFocusedDescendants(const SWidget* Widget) const override;
	bool HasUserFocusedDescendants(const SWidget* Widget, int32 UserIndex) const override;

	// --- Capture, lock, hover, drag ----------------------------------------------------------------

	bool HasMouseCapture(const TSharedPtr<const SWidget>& Widget) const { return DoesWidgetHaveMouseCapture(Widget.Get()); }
	bool DoesWidgetHaveMouseCapture(const SWidget* Widget) const override;
	bool DoesWidgetHaveMouseCaptureByUser(const SWidget* Widget, int32 UserIndex, TOptional<int32> PointerIndex) const override;
	bool HasAnyMouseCaptor() const;
	// The captor of the mouse cursor, or null.
	TSharedPtr<SWidget> GetMouseCaptor() const;
	void ReleaseMouseCapture();
	// The captor lost the capture to the application (for example a window went away).
	void ReleaseAllPointerCapture();

	// The rectangle (screen space) the cursor is kept in while locked.
	const TOptional<FSlateRect>& GetMouseLockRect() const;
	TSharedPtr<SWidget> GetMouseLockWidget() const;

	// Whether the platform is in high-precision mouse mode, which a reply asked for with
	// UseHighPrecisionMouseMovement: the cursor's captor gets raw deltas, the cursor is hidden and
	// stays put. It ends with the cursor's capture.
	bool IsUsingHighPrecisionMouseMovment() const;

	// Captures, the lock and high-precision mode released, the cursor shown again.
	void ResetToDefaultPointerInputSettings();

	bool IsWidgetDirectlyHovered(const SWidget* Widget) const override;
	bool IsDragDropping() const;
	TSharedPtr<FDragDropOperation> GetDragDroppingContent() const;
	void CancelDragDrop();

	// --- Paths -------------------------------------------------------------------------------------

	// The path from a window to the widget through visible widgets; false when it is not found.
	bool FindPathToWidget(const TSharedRef<const SWidget>& InWidget, FWidgetPath& OutWidgetPath) const;
	// The hit-testable path under a screen-space point: deepest widget last.
	FWidgetPath LocateWindowUnderMouse(const FVector2D& ScreenspaceMouseCoordinate) const;

private:
	FSlateApplication(const TSharedPtr<FSlateRenderer>& InRenderer, const TSharedPtr<GenericApplication>& InPlatformApplication);

	void DeactivateWindow(const TSharedRef<SWindow>& Window);
	// The queued synthetic move, if one is due.
	void SynthesizeMouseMove();
	void PaintWindows();
	void UpdateModifierKey(const FKey& Key, bool bIsDown);

	static TUniquePtr<FSlateApplication> CurrentApplication;

	TArray<TSharedRef<SWindow>> Windows;
	TWeakPtr<SWindow> ActiveTopLevelWindow;

	FSlateTickEvent PreTickEvent;
	FSlateTickEvent PostTickEvent;
	TOptional<float> FixedDeltaTime;
	double LastTickTime = 0.0;
	double CurrentTime = 0.0;
	float DeltaTime = 0.0f;

	FVector2D CursorPosition = FVector2D::ZeroVector;
	FVector2D LastCursorPosition = FVector2D::ZeroVector;
	TSet<FKey> PressedMouseButtons;
	bool bLeftShiftDown = false;
	bool bRightShiftDown = false;
	bool bLeftControlDown = false;
	bool bRightControlDown = false;
	bool bLeftAltDown = false;
	bool bRightAltDown = false;
	bool bLeftCommandDown = false;
	bool bRightCommandDown = false;
	bool bCapsLocked = false;
	float DragTriggerDistance;
	// Ticks that still synthesise a mouse move: two, so that a layout that settles over a frame
	// (a new window's content) is seen too.
	int32 SynthesizeMouseMovePending = 0;

	// The concerns of input, each in a class of its own (declared in this module's Private/ folder).
	// Made once with the application, so that no event or frame allocates them.
	TUniquePtr<FSlateUserFocus> UserFocus;
	TUniquePtr<FSlatePointerCapture> PointerCapture;
	TUniquePtr<FSlateHoverTracker> HoverTracker;
	TUniquePtr<FSlateDragDrop> DragDrop;
	TUniquePtr<FSlateInputRouter> InputRouter;

	// Painted into when there is no renderer.
	FSlateDrawBuffer OwnDrawBuffer;
	// The buffer of the last PaintWindows, whose lists FindWindowElementList looks in.
	FSlateDrawBuffer* LastPaintedBuffer = nullptr;
	FHittestGrid HittestGrid;
};
