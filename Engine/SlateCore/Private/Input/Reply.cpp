/*
 * Collects what a widget asks for in answer to an input event. Each setter records a request and
 * returns the same reply so that calls can be chained; nothing is carried out here. Opposite
 * requests cancel each other, so the last call wins.
 */
#include "Input/Reply.h"

#include "Input/DragAndDrop.h"
#include "Widgets/SWidget.h"

FReply::FReply(bool bInIsHandled)
	: FocusChangeReason(EFocusCause::SetDirectly), bIsHandled(bInIsHandled), bReleaseMouseCapture(false),
	  bUseHighPrecisionMouse(false), bSetUserFocus(false), bReleaseUserFocus(false), bAllUsers(false),
	  bShouldReleaseMouseLock(false), bEndDragDrop(false), bPreventThrottling(false)
{
}

FReply& FReply::CaptureMouse(TSharedRef<SWidget> InMouseCaptor)
{
	MouseCaptor = InMouseCaptor;
	bReleaseMouseCapture = false;
	return *this;
}

// High-precision movement ends together with the capture.
FReply& FReply::ReleaseMouseCapture()
{
	MouseCaptor.Reset();
	bReleaseMouseCapture = true;
	bUseHighPrecisionMouse = false;
	return *this;
}

FReply& FReply::LockMouseToWidget(TSharedRef<SWidget> InWidget)
{
	MouseLockWidget = InWidget;
	bShouldReleaseMouseLock = false;
	return *this;
}

FReply& FReply::ReleaseMouseLock()
{
	MouseLockWidget.Reset();
	bShouldReleaseMouseLock = true;
	return *this;
}

FReply& FReply::SetUserFocus(TSharedRef<SWidget> GiveMeFocus, EFocusCause ReasonFocusIsChanging, bool bInAllUsers)
{
	// Recipient, cause and flags are set together, and a pending request to clear the focus is
	// dropped.
	FocusRecipient = GiveMeFocus;
	FocusChangeReason = ReasonFocusIsChanging;
	bSetUserFocus = true;
	bReleaseUserFocus = false;
	bAllUsers = bInAllUsers;
	return *this;
}

FReply& FReply::ClearUserFocus(bool bInAllUsers)
{
	// Without a stated cause, the change counts as set directly.
	return ClearUserFocus(EFocusCause::SetDirectly, bInAllUsers);
}

FReply& FReply::ClearUserFocus(EFocusCause ReasonFocusIsChanging, bool bInAllUsers)
{
	FocusRecipient.Reset();
	FocusChangeReason = ReasonFocusIsChanging;
	bSetUserFocus = false;
	bReleaseUserFocus = true;
	bAllUsers = bInAllUsers;
	return *this;
}

FReply& FReply::DetectDrag(const TSharedRef<SWidget>& DetectDragInMe, FKey MouseButton)
{
	// Widget and button belong together; a second call replaces both.
	DetectDragForWidget = DetectDragInMe;
	DetectDragForMouseButton = MouseButton;
	return *this;
}

FReply& FReply::BeginDragDrop(TSharedRef<FDragDropOperation> InDragDropContent)
{
	DragDropContent = InDragDropContent;
	bEndDragDrop = false;
	return *this;
}

FReply& FReply::EndDragDrop()
{
	// Content set by an earlier BeginDragDrop is dropped, so one reply never asks for both.
	DragDropContent.Reset();
	bEndDragDrop = true;
	return *this;
}

FReply& FReply::SetMousePos(const FIntPoint& NewMousePos)
{
	RequestedMousePos = NewMousePos;
	return *this;
}

// Implies capturing the mouse, so no separate CaptureMouse call is needed.
FReply& FReply::UseHighPrecisionMouseMovement(TSharedRef<SWidget> InMouseCaptor)
{
	MouseCaptor = InMouseCaptor;
	bReleaseMouseCapture = false;
	bUseHighPrecisionMouse = true;
	return *this;
}

FReply& FReply::PreventThrottling()
{
	bPreventThrottling = true;
	return *this;
}

FReply& FReply::SetHandler(const TSharedRef<SWidget>& InHandler)
{
	EventHandler = InHandler;
	return *this;
}

bool FReply::HasRequests() const
{
	// Being handled, having a handler and preventing throttling do not count. High-precision
	// movement has no test of its own, as it is requested along with a captor.
	return MouseCaptor.IsValid() || bReleaseMouseCapture || MouseLockWidget.IsValid() || bShouldReleaseMouseLock
		|| bSetUserFocus || bReleaseUserFocus || DetectDragForWidget.IsValid() || DragDropContent.IsValid()
		|| bEndDragDrop || RequestedMousePos.IsSet();
}
