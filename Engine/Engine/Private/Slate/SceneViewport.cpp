#include "Slate/SceneViewport.h"

#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "Layout/WidgetPath.h"
#include "Widgets/SViewport.h"
#include "Widgets/SWindow.h"

FSceneViewport::FSceneViewport(FViewportClient* InViewportClient, TSharedPtr<SViewport> InViewportWidget, FIntPoint InSize)
	: FViewport(InViewportClient), ViewportWidget(InViewportWidget), Size(InSize)
{
}

bool FSceneViewport::IsForegroundWindow() const
{
	TSharedPtr<SViewport> Widget = ViewportWidget.Pin();
	if (!Widget.IsValid() || !FSlateApplication::IsInitialized())
	{
		return true;
	}
	const TSharedPtr<SWindow> ActiveWindow = FSlateApplication::Get().GetActiveTopLevelWindow();
	if (!ActiveWindow.IsValid())
	{
		return false;
	}
	// Asked every frame by widgets over the game: the parents lead to the window without building
	// a path.
	for (TSharedPtr<SWidget> Ancestor = Widget; Ancestor.IsValid(); Ancestor = Ancestor->GetParentWidget())
	{
		if (Ancestor.Get() == ActiveWindow.Get())
		{
			return true;
		}
	}
	return false;
}

bool FSceneViewport::HasMouseCapture() const
{
	const TSharedPtr<SViewport> Widget = ViewportWidget.Pin();
	return Widget.IsValid() && Widget->HasMouseCapture();
}

bool FSceneViewport::HasFocus() const
{
	const TSharedPtr<SViewport> Widget = ViewportWidget.Pin();
	if (!Widget.IsValid() || !FSlateApplication::IsInitialized())
	{
		return false;
	}
	FSlateApplication& Application = FSlateApplication::Get();
	return Application.GetUserFocusedWidget(Application.GetUserIndexForKeyboard()) == Widget;
}

bool FSceneViewport::IsCurrentlyGameViewport() const
{
	const UWorld* World = ViewportClient ? ViewportClient->GetWorld() : nullptr;
	return World != nullptr && World->IsGameWorld();
}

bool FSceneViewport::IsTemporaryCapture(const FKey& Button) const
{
	const EMouseCaptureMode Mode = ViewportClient->CaptureMouseOnClick();
	return Mode == EMouseCaptureMode::CaptureDuringMouseDown
		|| (Mode == EMouseCaptureMode::CaptureDuringRightMouseDown && Button == EKeys::RightMouseButton);
}

bool FSceneViewport::IsPermanentCapture() const
{
	const EMouseCaptureMode Mode = ViewportClient->CaptureMouseOnClick();
	return Mode == EMouseCaptureMode::CapturePermanently || Mode == EMouseCaptureMode::CapturePermanently_IncludingInitialMouseDown;
}

bool FSceneViewport::IsCursorShownByGame(const FVector2D& CursorScreenPosition) const
{
	const TSharedPtr<SViewport> Widget = ViewportWidget.Pin();
	FVector2D Local = CursorScreenPosition;
	if (Widget.IsValid())
	{
		Local = Widget->GetPaintSpaceGeometry().AbsoluteToLocal(CursorScreenPosition);
	}
	return ViewportClient->GetCursor(const_cast<FSceneViewport*>(this), FMath::RoundToInt(Local.X), FMath::RoundToInt(Local.Y))
		!= EMouseCursor::None;
}

void FSceneViewport::AcquireFocusAndCapture(FReply& OutReply, const FVector2D& CursorScreenPosition, bool bSetFocus)
{
	const TSharedPtr<SViewport> Widget = ViewportWidget.Pin();
	if (!Widget.IsValid())
	{
		return;
	}
	const TSharedRef<SViewport> WidgetRef = Widget.ToSharedRef();
	if (bSetFocus)
	{
		OutReply.SetUserFocus(WidgetRef, EFocusCause::Mouse);
	}
	OutReply.CaptureMouse(WidgetRef);
	if (ViewportClient->LockDuringCapture())
	{
		OutReply.LockMouseToWidget(WidgetRef);
	}
	const bool bCursorShown = IsCursorShownByGame(CursorScreenPosition);
	if (bCursorShown && ViewportClient->HideCursorDuringCapture() && !bCursorHiddenDueToCapture)
	{
		bCursorHiddenDueToCapture = true;
		MousePosBeforeHiddenDueToCapture = CursorScreenPosition;
	}
	// A game without a cursor steers with the mouse: raw deltas, the cursor hidden and held still.
	if (bCursorHiddenDueToCapture || !bCursorShown)
	{
		OutReply.UseHighPrecisionMouseMovement(WidgetRef);
	}
}

void FSceneViewport::Tick(const FGeometry& AllottedGeometry, double InCurrentTime, float DeltaTime)
{
	// The viewport renders at the size the layout gives it.
	const FVector2D LocalSize = AllottedGeometry.GetLocalSize() * AllottedGeometry.Scale;
	if (LocalSize.X >= 1.0f && LocalSize.Y >= 1.0f)
	{
		Size = FIntPoint(FMath::RoundToInt(LocalSize.X), FMath::RoundToInt(LocalSize.Y));
	}
}

FReply FSceneViewport::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	return ReplyFor(ViewportClient && ViewportClient->InputKey(FInputKeyEventArgs(this, InKeyEvent.GetUserIndex(), InKeyEvent.GetKey(),
		InKeyEvent.IsRepeat() ? IE_Repeat : IE_Pressed)));
}

FReply FSceneViewport::OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	return ReplyFor(ViewportClient && ViewportClient->InputKey(FInputKeyEventArgs(this, InKeyEvent.GetUserIndex(), InKeyEvent.GetKey(), IE_Released)));
}

FReply FSceneViewport::OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent)
{
	return ReplyFor(ViewportClient && ViewportClient->InputChar(this, InCharacterEvent.GetUserIndex(), InCharacterEvent.GetCharacter()));
}

FReply FSceneViewport::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (!ViewportClient)
	{
		return FReply::Unhandled();
	}
	const FKey Button = MouseEvent.GetEffectingButton();
	const EMouseCaptureMode Mode = ViewportClient->CaptureMouseOnClick();
	const bool bGameViewport = IsCurrentlyGameViewport();
	const bool bTemporaryCapture = IsTemporaryCapture(Button);
	const bool bCaptures = bGameViewport && !MouseEvent.IsTouchEvent() && Mode != EMouseCaptureMode::NoCapture
		&& (bTemporaryCapture || Mode != EMouseCaptureMode::CaptureDuringRightMouseDown);
	// The press that starts a permanent capture only takes the mouse, unless the mode lets the
	// game see it too.
	const bool bSwallowed = bCaptures && Mode == EMouseCaptureMode::CapturePermanently && !HasMouseCapture();

	// What the game asks for while it handles the press (its local player's focus or capture)
	// stands over the viewport's own taking of the mouse.
	const TSharedPtr<SViewport> Widget = ViewportWidget.Pin();
	FSlateApplication& Application = FSlateApplication::Get();
	const uint32 UserIndex = MouseEvent.GetUserIndex();
	const TSharedPtr<SWidget> FocusBefore = Application.GetUserFocusedWidget(UserIndex);
	const TSharedPtr<SWidget> CaptorBefore = Application.GetMouseCaptor();
	FReply Reply = ReplyFor(!bSwallowed
		&& ViewportClient->InputKey(FInputKeyEventArgs(this, UserIndex, Button, IE_Pressed, 1.0f, MouseEvent.IsTouchEvent())));
	const bool bGameMovedFocus = Application.GetUserFocusedWidget(UserIndex) != FocusBefore || Application.GetMouseCaptor() != CaptorBefore;

	if (Widget.IsValid() && bCaptures && !bGameMovedFocus)
	{
		// The press focuses the game for its user and holds the mouse for it (a touch holds
		// nothing: it ends where it started).
		Reply = FReply::Handled();
		AcquireFocusAndCapture(Reply, MouseEvent.GetScreenSpacePosition(), true);
	}
	return Reply;
}

FReply FSceneViewport::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (!ViewportClient)
	{
		return FReply::Unhandled();
	}
	const FKey Button = MouseEvent.GetEffectingButton();
	FReply Reply = ReplyFor(ViewportClient->InputKey(FInputKeyEventArgs(this, MouseEvent.GetUserIndex(), Button, IE_Released, 1.0f, MouseEvent.IsTouchEvent())));
	if (HasMouseCapture())
	{
		// A game without a cursor keeps the mouse (it steers with it) until the viewport loses
		// focus; with a cursor, or a capture that lasts a press, the buttons give it back.
		const FVector2D Local = MyGeometry.AbsoluteToLocal(MouseEvent.GetScreenSpacePosition());
		const bool bCursorVisible = ViewportClient->GetCursor(this, FMath::RoundToInt(Local.X), FMath::RoundToInt(Local.Y)) != EMouseCursor::None;
		const bool bRelease = !IsCurrentlyGameViewport() || bCursorVisible || IsTemporaryCapture(Button);
		if (bRelease && !MouseEvent.IsMouseButtonDown(EKeys::LeftMouseButton) && !MouseEvent.IsMouseButtonDown(EKeys::RightMouseButton))
		{
			Reply = FReply::Handled();
			Reply.ReleaseMouseCapture();
			if (FSlateApplication::Get().GetMouseLockWidget() == ViewportWidget.Pin())
			{
				Reply.ReleaseMouseLock();
			}
		}
	}
	return Reply;
}

FReply FSceneViewport::OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	return ReplyFor(ViewportClient && ViewportClient->InputKey(FInputKeyEventArgs(this, MouseEvent.GetUserIndex(), MouseEvent.GetEffectingButton(), IE_DoubleClick)));
}

FReply FSceneViewport::OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (!ViewportClient)
	{
		return FReply::Unhandled();
	}
	const FKey WheelKey = MouseEvent.GetWheelDelta() < 0.0f ? EKeys::MouseScrollDown : EKeys::MouseScrollUp;
	const bool bPressed = ViewportClient->InputKey(FInputKeyEventArgs(this, MouseEvent.GetUserIndex(), WheelKey, IE_Pressed));
	const bool bReleased = ViewportClient->InputKey(FInputKeyEventArgs(this, MouseEvent.GetUserIndex(), WheelKey, IE_Released));
	const bool bAxis = ViewportClient->InputAxis(this, MouseEvent.GetUserIndex(), EKeys::MouseWheelAxis, MouseEvent.GetWheelDelta(), 0.0f);
	return ReplyFor(bPressed || bReleased || bAxis);
}

FReply FSceneViewport::OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (!ViewportClient)
	{
		return FReply::Unhandled();
	}
	const FVector2D Local = MyGeometry.AbsoluteToLocal(MouseEvent.GetScreenSpacePosition());
	// A platform may hand over any float; converting NaN or a huge value to a pixel is undefined.
	const float PixelLimit = 1.0e9f;
	if (FMath::IsFinite(Local.X) && FMath::IsFinite(Local.Y) && FMath::Abs(Local.X) < PixelLimit && FMath::Abs(Local.Y) < PixelLimit)
	{
		ViewportClient->MouseMove(this, FMath::RoundToInt(Local.X), FMath::RoundToInt(Local.Y));
	}
	const FVector2D Delta = MouseEvent.GetCursorDelta();
	bool bHandled = false;
	if (Delta.X != 0.0f)
	{
		bHandled |= ViewportClient->InputAxis(this, MouseEvent.GetUserIndex(), EKeys::MouseX, Delta.X, 0.0f);
	}
	if (Delta.Y != 0.0f)
	{
		bHandled |= ViewportClient->InputAxis(this, MouseEvent.GetUserIndex(), EKeys::MouseY, -Delta.Y, 0.0f);
	}
	return ReplyFor(bHandled);
}

FReply FSceneViewport::OnAnalogValueChanged(const FGeometry& MyGeometry, const FAnalogInputEvent& InAnalogInputEvent)
{
	return ReplyFor(ViewportClient && ViewportClient->InputAxis(this, InAnalogInputEvent.GetUserIndex(), InAnalogInputEvent.GetKey(),
		InAnalogInputEvent.GetAnalogValue(), 0.0f, 1, InAnalogInputEvent.GetKey().IsGamepadKey()));
}

FCursorReply FSceneViewport::OnCursorQuery(const FGeometry& MyGeometry, const FPointerEvent& CursorEvent)
{
	if (!ViewportClient)
	{
		return FCursorReply::Unhandled();
	}
	if (bCursorHiddenDueToCapture)
	{
		return FCursorReply::Cursor(EMouseCursor::None);
	}
	// The game's cursor is its own only while it has the mouse or the keyboard.
	if (!HasMouseCapture() && !HasFocus())
	{
		return FCursorReply::Unhandled();
	}
	const FVector2D Local = MyGeometry.AbsoluteToLocal(CursorEvent.GetScreenSpacePosition());
	const float PixelLimit = 1.0e9f;
	if (!FMath::IsFinite(Local.X) || !FMath::IsFinite(Local.Y) || FMath::Abs(Local.X) >= PixelLimit || FMath::Abs(Local.Y) >= PixelLimit)
	{
		return FCursorReply::Unhandled();
	}
	return FCursorReply::Cursor(ViewportClient->GetCursor(this, FMath::RoundToInt(Local.X), FMath::RoundToInt(Local.Y)));
}

FReply FSceneViewport::OnFocusReceived(const FFocusEvent& InFocusEvent)
{
	FReply Reply = FReply::Handled();
	// The keyboard user's focus given to a game viewport that keeps the mouse takes the mouse too,
	// as a click would, while the viewport's window is in front. A press takes it itself; the
	// focus that follows a window's activation leaves the mouse where it is (no capture on launch
	// or on activation).
	const EFocusCause Cause = InFocusEvent.GetCause();
	if (ViewportClient && FSlateApplication::IsInitialized() && Cause != EFocusCause::Mouse && Cause != EFocusCause::WindowActivate
		&& InFocusEvent.GetUser() == static_cast<uint32>(FSlateApplication::Get().GetUserIndexForKeyboard())
		&& IsCurrentlyGameViewport() && IsPermanentCapture() && IsForegroundWindow())
	{
		AcquireFocusAndCapture(Reply, FSlateApplication::Get().GetCursorPos(), false);
	}
	return Reply;
}

void FSceneViewport::OnMouseCaptureLost()
{
	if (bCursorHiddenDueToCapture)
	{
		bCursorHiddenDueToCapture = false;
		if (FSlateApplication::IsInitialized())
		{
			FSlateApplication::Get().SetCursorPos(MousePosBeforeHiddenDueToCapture);
		}
	}
}

void FSceneViewport::OnFocusLost(const FFocusEvent& InFocusEvent)
{
	// The keyboard user's focus leaving the viewport takes the mouse from the game too.
	if (FSlateApplication::IsInitialized() && InFocusEvent.GetUser() == static_cast<uint32>(FSlateApplication::Get().GetUserIndexForKeyboard())
		&& HasMouseCapture())
	{
		FSlateApplication::Get().ReleaseMouseCapture();
	}
}
