// FSceneViewport: a game viewport shown by an SViewport. It is the viewport widget's interface:
// events no widget handled arrive here and go on to the viewport client as key, character and axis
// input; it answers the widget's size and the window's foreground state.
//
// A viewport of a game world takes the mouse when clicked, by its client's capture mode: the
// press focuses the viewport widget and makes it the mouse captor, so every pointer event goes to
// the game until the capture ends (with the buttons, or when the viewport loses focus or its
// window leaves the front; see EMouseCaptureMode). With a permanent capture mode, the viewport
// also takes the mouse when it receives the keyboard user's focus.
//
// Taking the mouse also locks it to the viewport (by the client's lock mode, EMouseLockMode), and
// for a game that hides its cursor, or whose cursor is hidden during capture, asks Slate for
// high-precision movement: the cursor is hidden and the game steers with raw deltas. A cursor
// hidden during capture comes back where it was when the capture ends.
#pragma once

#include "CoreMinimal.h"
#include "UnrealClient.h"
#include "Widgets/ISlateViewport.h"

class SViewport;
class SWindow;

class ENGINE_API FSceneViewport : public FViewport, public ISlateViewport
{
public:
	FSceneViewport(FViewportClient* InViewportClient, TSharedPtr<SViewport> InViewportWidget, FIntPoint InSize);

	// FViewport
	virtual FIntPoint GetSizeXY() const override { return Size; }
	// The window that holds the viewport widget is the platform's active window (it follows the
	// window's activation, not Slate focus); always true without Slate.
	virtual bool IsForegroundWindow() const override;
	// Whether the viewport widget holds the mouse capture.
	bool HasMouseCapture() const;
	// Whether the viewport widget has the keyboard user's focus.
	bool HasFocus() const;

	// ISlateViewport
	virtual FIntPoint GetSize() const override { return Size; }
	virtual void Tick(const FGeometry& AllottedGeometry, double InCurrentTime, float DeltaTime) override;
	// The game's cursor while the viewport holds the mouse or the focus; hidden while the capture
	// hides it.
	virtual FCursorReply OnCursorQuery(const FGeometry& MyGeometry, const FPointerEvent& CursorEvent) override;
	virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	virtual FReply OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	virtual FReply OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent) override;
	virtual FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual FReply OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual FReply OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual FReply OnAnalogValueChanged(const FGeometry& MyGeometry, const FAnalogInputEvent& InAnalogInputEvent) override;
	virtual FReply OnFocusReceived(const FFocusEvent& InFocusEvent) override;
	virtual void OnFocusLost(const FFocusEvent& InFocusEvent) override;
	virtual void OnMouseCaptureLost() override;

	void SetSize(FIntPoint InSize) { Size = InSize; }
	TSharedPtr<SViewport> GetViewportWidget() const { return ViewportWidget.Pin(); }

private:
	FReply ReplyFor(bool bHandled) const { return bHandled ? FReply::Handled() : FReply::Unhandled(); }
	// The client shows a game world: only such a viewport takes the mouse.
	bool IsCurrentlyGameViewport() const;
	// The capture mode holds the mouse only while this button is down.
	bool IsTemporaryCapture(const FKey& Button) const;
	// The capture mode keeps the mouse once taken.
	bool IsPermanentCapture() const;
	// Adds to the reply what taking the mouse asks for: capture, the lock and high-precision
	// movement as the client wants them (and the focus, with bSetFocus).
	void AcquireFocusAndCapture(FReply& OutReply, const FVector2D& CursorScreenPosition, bool bSetFocus);
	bool IsCursorShownByGame(const FVector2D& CursorScreenPosition) const;

	TWeakPtr<SViewport> ViewportWidget;
	FIntPoint Size;
	// The capture hides a cursor that the game shows; it returns to where it was.
	bool bCursorHiddenDueToCapture = false;
	FVector2D MousePosBeforeHiddenDueToCapture = FVector2D::ZeroVector;
};
