// FSlatePointerCapture: which widget holds each pointer (the mouse cursor and every touch), and
// the mouse lock that keeps the cursor inside one widget. Owned by FSlateApplication.
//
// A captor is told once when it loses its pointer, whether another widget took it, it was
// released or its window went away. The platform's high-precision mouse mode belongs to the
// mouse cursor's captor: it ends with that capture, whichever way the capture ends.
#pragma once

#include "Framework/Application/SlateApplication.h"

class FSlatePointerCapture
{
public:
	explicit FSlatePointerCapture(FSlateApplication& InApplication);

	// The captor's path for a pointer, if it holds capture and is still arranged.
	bool GetCaptorPath(uint32 PointerIndex, FWidgetPath& OutPath) const;
	void SetCaptor(uint32 PointerIndex, const FWidgetPath& CaptorPath, uint32 UserIndex);
	void ReleaseCaptor(uint32 PointerIndex);
	void ReleaseAllCaptors();
	// Releases every pointer capture held inside the window, and the mouse lock if its widget is
	// there.
	void ReleasePointersInWindow(const TSharedRef<SWindow>& Window);

	// The cursor's captor asked for high-precision movement (hidden cursor, raw deltas); ignored
	// when no widget holds the cursor.
	void UseHighPrecisionMouse();

	bool DoesWidgetHaveMouseCapture(const SWidget* Widget) const;
	bool DoesWidgetHaveMouseCaptureByUser(const SWidget* Widget, int32 UserIndex, TOptional<int32> PointerIndex) const;
	bool HasAnyMouseCaptor() const;
	TSharedPtr<SWidget> GetMouseCaptor() const;

	// Locks the cursor to the widget (found on EventPath if it is there) and moves the cursor in.
	void SetMouseLock(const TSharedRef<SWidget>& LockWidget, const FWidgetPath& EventPath);
	void ReleaseMouseLock();
	// The lock follows its widget's place after a layout; it ends when the widget left the windows.
	void RefreshMouseLockRect();
	FVector2D ClampToMouseLock(const FVector2D& Position) const;
	const TOptional<FSlateRect>& GetMouseLockRect() const { return MouseLockRect; }
	TSharedPtr<SWidget> GetMouseLockWidget() const { return MouseLockWidget.Pin(); }

private:
	void EndHighPrecisionMouse();

	FSlateApplication& Application;
	TMap<uint32, FWeakWidgetPath> PointerCaptors;
	TWeakPtr<SWidget> MouseLockWidget;
	TOptional<FSlateRect> MouseLockRect;
};
