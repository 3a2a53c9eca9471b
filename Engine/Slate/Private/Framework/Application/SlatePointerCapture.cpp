/*
 * Tracks who holds each pointer and the area the cursor is locked to. Captures live in one map
 * from pointer index to a weak widget path, so an entry can outlive its widget and each reader has
 * to cope with a null last widget. Taking, releasing or closing a window all end in
 * OnMouseCaptureLost on the old captor, a callback that may call back into this class. The lock is
 * a weak widget plus a cached rectangle: clamping reads only the rectangle, so
 * RefreshMouseLockRect has to run after a layout moves the widget.
 */
#include "SlatePointerCapture.h"

#include "SlateApplicationRouting.h"

using namespace SlateApplicationRouting;

FSlatePointerCapture::FSlatePointerCapture(FSlateApplication& InApplication)
	: Application(InApplication)
{
}

// --- Capture -------------------------------------------------------------------------------------

bool FSlatePointerCapture::GetCaptorPath(uint32 PointerIndex, FWidgetPath& OutPath) const
{
	const FWeakWidgetPath* Captor = PointerCaptors.Find(PointerIndex);
	return Captor != nullptr && Captor->ToWidgetPath(OutPath);
}

void FSlatePointerCapture::SetCaptor(uint32 PointerIndex, const FWidgetPath& CaptorPath, uint32 UserIndex)
{
	(void)UserIndex;
	FWeakWidgetPath& Entry = PointerCaptors.FindOrAdd(PointerIndex);
	const TSharedPtr<SWidget> Previous = Entry.GetLastWidget();
	const TSharedRef<SWidget> NewCaptor = CaptorPath.GetLastWidget();
	// Previous is null on a first capture or when the old captor has been destroyed, and then
	// there is nobody to tell. A widget that captures again keeps high-precision mode and hears
	// nothing; only its stored path is renewed.
	if (Previous.IsValid() && Previous != NewCaptor)
	{
		// The mouse mode was the previous captor's; the new one asks for its own.
		if (PointerIndex == CursorPointerIndex)
		{
			EndHighPrecisionMouse();
		}
		Previous->OnMouseCaptureLost(FCaptureLostEvent(Application.GetUserIndexForMouse(), PointerIndex));
	}
	Entry.Assign(CaptorPath);
}

void FSlatePointerCapture::ReleaseCaptor(uint32 PointerIndex)
{
	FWeakWidgetPath* Entry = PointerCaptors.Find(PointerIndex);
	if (Entry == nullptr)
	{
		return;
	}
	// Taken before the removal, because Entry points into the map and is invalid once the element
	// is gone.
	const TSharedPtr<SWidget> Previous = Entry->GetLastWidget();
	// Removed before the callback, so a handler that asks about this capture sees it gone, and one
	// that releases it again stops at the null check above.
	PointerCaptors.Remove(PointerIndex);
	if (PointerIndex == CursorPointerIndex)
	{
		EndHighPrecisionMouse();
	}
	if (Previous.IsValid())
	{
		Previous->OnMouseCaptureLost(FCaptureLostEvent(Application.GetUserIndexForMouse(), PointerIndex));
	}
}

void FSlatePointerCapture::ReleaseAllCaptors()
{
	// Starts over from the first remaining entry on each pass, since OnMouseCaptureLost may change
	// the map and an iterator held across it would not survive.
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

void FSlatePointerCapture::ReleasePointersInWindow(const TSharedRef<SWindow>& Window)
{
	// Told only once every capture is gone, so a captor that reacts by asking for the mouse again
	// does not change the map under the loop.
	TArray<TPair<uint32, TSharedPtr<SWidget>>, TInlineAllocator<4>> Released;
	for (auto It = PointerCaptors.CreateIterator(); It; ++It)
	{
		if (It->Value.Window.Pin() == Window)
		{
			// The strong pointer keeps the captor alive until it has been told below.
			Released.Add(TPair<uint32, TSharedPtr<SWidget>>(It->Key, It->Value.GetLastWidget()));
			It.RemoveCurrent();
		}
	}
	// A cursor captor in another window still has its entry here and keeps its high-precision
	// mode.
	if (PointerCaptors.Find(CursorPointerIndex) == nullptr)
	{
		EndHighPrecisionMouse();
	}
	for (const TPair<uint32, TSharedPtr<SWidget>>& Entry : Released)
	{
		if (Entry.Value.IsValid())
		{
			Entry.Value->OnMouseCaptureLost(FCaptureLostEvent(Application.GetUserIndexForMouse(), Entry.Key));
		}
	}
	// Looked up after the callbacks, so a lock that a handler has just set is checked as well. A
	// lock widget that no longer has a path is released whichever window is closing.
	if (const TSharedPtr<SWidget> LockWidget = MouseLockWidget.Pin())
	{
		FWidgetPath LockPath;
		if (!Application.FindPathToWidget(LockWidget.ToSharedRef(), LockPath) || LockPath.GetWindow() == Window)
		{
			ReleaseMouseLock();
		}
	}
}

void FSlatePointerCapture::UseHighPrecisionMouse()
{
	if (GetMouseCaptor().IsValid())
	{
		Application.GetPlatformApplication()->SetHighPrecisionMouseMode(true);
	}
}

void FSlatePointerCapture::EndHighPrecisionMouse()
{
	// Needs a platform application, as the pointer is dereferenced unchecked. Callers need not
	// know whether the mode is on.
	GenericApplication& Platform = *Application.GetPlatformApplication();
	if (Platform.IsUsingHighPrecisionMouseMode())
	{
		Platform.SetHighPrecisionMouseMode(false);
	}
}

bool FSlatePointerCapture::DoesWidgetHaveMouseCapture(const SWidget* Widget) const
{
	// Without this check a null argument would match an entry whose captor has been destroyed, as
	// that also yields null.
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

bool FSlatePointerCapture::DoesWidgetHaveMouseCaptureByUser(const SWidget* Widget, int32 UserIndex,
	TOptional<int32> PointerIndex) const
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

bool FSlatePointerCapture::HasAnyMouseCaptor() const
{
	// Counting the entries would not do, because those of destroyed widgets stay in the map until
	// released.
	for (const auto& Pair : PointerCaptors)
	{
		if (Pair.Value.GetLastWidget().IsValid())
		{
			return true;
		}
	}
	return false;
}

TSharedPtr<SWidget> FSlatePointerCapture::GetMouseCaptor() const
{
	const FWeakWidgetPath* Entry = PointerCaptors.Find(CursorPointerIndex);
	return Entry != nullptr ? Entry->GetLastWidget() : TSharedPtr<SWidget>();
}

// --- Lock ----------------------------------------------------------------------------------------

void FSlatePointerCapture::SetMouseLock(const TSharedRef<SWidget>& LockWidget, const FWidgetPath& EventPath)
{
	MouseLockWidget = LockWidget;
	// The event path already carries the widget's geometry, which saves a search through the
	// windows. The fallback may drop the lock again if the widget is in no window, hence the IsSet
	// check below.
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
		// The application keeps its cursor inside the lock wherever it is set.
		Application.SetCursorPos(Application.GetCursorPos());
	}
}

void FSlatePointerCapture::ReleaseMouseLock()
{
	// Both go together: a rectangle left behind would go on confining the cursor with no widget to
	// refresh it.
	MouseLockWidget.Reset();
	MouseLockRect.Reset();
}

void FSlatePointerCapture::RefreshMouseLockRect()
{
	const TSharedPtr<SWidget> LockWidget = MouseLockWidget.Pin();
	if (!LockWidget.IsValid())
	{
		ReleaseMouseLock();
		return;
	}
	FWidgetPath LockPath;
	if (Application.FindPathToWidget(LockWidget.ToSharedRef(), LockPath))
	{
		MouseLockRect = LockPath.GetLastArrangedWidget().Geometry.GetRenderBoundingRect();
	}
	else
	{
		// The widget left the windows: nothing to hold the cursor to.
		ReleaseMouseLock();
	}
}

// With Left 100 and Right 300, an X of 350 becomes 299. For an empty rectangle with both at 100,
// the inner Max raises the upper bound from 99 to 100, so the bounds never cross and the result is
// 100.
FVector2D FSlatePointerCapture::ClampToMouseLock(const FVector2D& Position) const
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
