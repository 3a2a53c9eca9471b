// FReply: a widget's answer to an input event.
//
// A reply says whether the widget handled the event (which stops the bubbling) and carries
// requests that the application carries out once routing is done: capture or release the mouse,
// lock the cursor to a widget's rectangle, move user focus, start watching for a drag or begin a
// drag-and-drop. The requests accumulate: each call adds to what earlier calls asked for.
#pragma once

#include "CoreTypes.h"
#include "InputCoreTypes.h"
#include "Math/IntPoint.h"
#include "Misc/Optional.h"
#include "Templates/SharedPointer.h"
#include "Types/SlateEnums.h"

class FDragDropOperation;
class SWidget;

class SLATECORE_API FReply
{
public:
	static FReply Handled() { return FReply(true); }
	static FReply Unhandled() { return FReply(false); }

	bool IsEventHandled() const { return bIsHandled; }

	// --- Requests --------------------------------------------------------------------------------

	// Pointer events go to this widget until capture is released.
	FReply& CaptureMouse(TSharedRef<SWidget> InMouseCaptor);
	FReply& ReleaseMouseCapture();

	// The cursor stays inside this widget's rectangle until the lock is released.
	FReply& LockMouseToWidget(TSharedRef<SWidget> InWidget);
	FReply& ReleaseMouseLock();

	// Gives the user's focus (or every user's) to the widget.
	FReply& SetUserFocus(TSharedRef<SWidget> GiveMeFocus, EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly,
		bool bInAllUsers = false);
	FReply& ClearUserFocus(bool bInAllUsers = false);
	FReply& ClearUserFocus(EFocusCause ReasonFocusIsChanging, bool bInAllUsers = false);

	// Calls OnDragDetected on the widget once the button has moved past the drag trigger distance.
	FReply& DetectDrag(const TSharedRef<SWidget>& DetectDragInMe, FKey MouseButton);
	FReply& BeginDragDrop(TSharedRef<FDragDropOperation> InDragDropContent);
	FReply& EndDragDrop();

	// Moves the cursor to a screen position.
	FReply& SetMousePos(const FIntPoint& NewMousePos);

	// Pointer moves are delivered raw (unaccelerated) to the captor.
	FReply& UseHighPrecisionMouseMovement(TSharedRef<SWidget> InMouseCaptor);

	FReply& PreventThrottling();

	// --- What the application reads --------------------------------------------------------------

	const TSharedPtr<SWidget>& GetMouseCaptor() const { return MouseCaptor; }
	bool ShouldReleaseMouse() const { return bReleaseMouseCapture; }
	bool ShouldUseHighPrecisionMouse() const { return bUseHighPrecisionMouse; }

	const TSharedPtr<SWidget>& GetMouseLockWidget() const { return MouseLockWidget; }
	bool ShouldReleaseMouseLock() const { return bShouldReleaseMouseLock; }

	const TSharedPtr<SWidget>& GetUserFocusRecipient() const { return FocusRecipient; }
	EFocusCause GetFocusCause() const { return FocusChangeReason; }
	bool ShouldSetUserFocus() const { return bSetUserFocus; }
	bool ShouldReleaseUserFocus() const { return bReleaseUserFocus; }
	bool AffectsAllUsers() const { return bAllUsers; }

	const TSharedPtr<SWidget>& GetDetectDragRequest() const { return DetectDragForWidget; }
	FKey GetDetectDragRequestButton() const { return DetectDragForMouseButton; }
	const TSharedPtr<FDragDropOperation>& GetDragDropContent() const { return DragDropContent; }
	bool ShouldEndDragDrop() const { return bEndDragDrop; }

	const TOptional<FIntPoint>& GetRequestedMousePos() const { return RequestedMousePos; }
	bool ShouldThrottle() const { return !bPreventThrottling; }

	// The widget that handled the event; the router records it.
	const TSharedPtr<SWidget>& GetHandler() const { return EventHandler; }
	FReply& SetHandler(const TSharedRef<SWidget>& InHandler);

	// Whether the reply asks for anything beyond handled/unhandled.
	bool HasRequests() const;

private:
	explicit FReply(bool bInIsHandled);

	TSharedPtr<SWidget> EventHandler;
	TSharedPtr<SWidget> MouseCaptor;
	TSharedPtr<SWidget> FocusRecipient;
	TSharedPtr<SWidget> MouseLockWidget;
	TSharedPtr<SWidget> DetectDragForWidget;
	TSharedPtr<FDragDropOperation> DragDropContent;
	TOptional<FIntPoint> RequestedMousePos;
	FKey DetectDragForMouseButton;
	EFocusCause FocusChangeReason;
	bool bIsHandled : 1;
	bool bReleaseMouseCapture : 1;
	bool bUseHighPrecisionMouse : 1;
	bool bSetUserFocus : 1;
	bool bReleaseUserFocus : 1;
	bool bAllUsers : 1;
	bool bShouldReleaseMouseLock : 1;
	bool bEndDragDrop : 1;
	bool bPreventThrottling : 1;
};
