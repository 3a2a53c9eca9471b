// FSlateApplication, part three: mouse capture and lock, drag and drop, and the focus of each user.
#include "Framework/Application/SlateApplication.h"

#include "SlateApplicationRouting.h"

using namespace SlateApplicationRouting;

// Records who holds each pointer, the cursor lock, the running drag and the focus of each user,
// and tells widgets when they gain or lose them. Captures are weak paths keyed by pointer index in
// PointerCaptors; focus is a weak path per entry of Users, so neither keeps a widget alive.
// Setting and clearing focus both end in SetUserFocusToPath, which stores the new path before it
// calls the widgets. The receiver's reply goes to ProcessReply, which can call back into the
// capture, lock, drag and focus methods here.
DEFINE_LOG_CATEGORY_STATIC(LogSlate, Log, All);

// --- Capture and lock ----------------------------------------------------------------------------

void FSlateApplication::SetCaptor(uint32 PointerIndex, const FWidgetPath& CaptorPath, uint32 UserIndex)
{
	(void)UserIndex;
	FWeakWidgetPath& Entry = PointerCaptors.FindOrAdd(PointerIndex);
	const TSharedPtr<SWidget> Previous = Entry.GetLastWidget();
	const TSharedRef<SWidget> NewCaptor = CaptorPath.GetLastWidget();
	// A widget that captures a pointer it already holds is not told of a loss; its path is just
	// stored anew.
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
	// Entry points into the map, so the widget is read out before the removal. The captor is told
	// afterwards and finds the pointer already free.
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
		// A captor that has died yields null, which cannot match because a null Widget was turned
		// away above.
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
		// An entry can outlive its widget, so having entries is not enough: a dead captor does not
		// count.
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
	// Fetches a first key afresh on each round instead of iterating, since ReleaseCaptor removes
	// the entry and the captor it tells may change the map as well.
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
		// The event's path already carries the widget's geometry, which spares a search through
		// the windows.
		MouseLockRect = EventPath.Widgets[Index].Geometry.GetRenderBoundingRect();
	}
	else
	{
		RefreshMouseLockRect();
	}
	// The cursor is pulled in at once rather than at its next move.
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
	// FindPathToWidget passes over invisible windows, so hiding the window ends the lock too.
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
	// With edges 100 and 200 the cursor stays within 100 to 199. For a widget without width, both
	// edges at 100, the inner Max gives 100 instead of 99, so the upper bound does not fall below
	// the lower one.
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
	// A hidden cursor is shown again; another shape is left alone.
	if (CurrentCursor == EMouseCursor::None)
	{
		CurrentCursor = EMouseCursor::Default;
	}
}

// --- Drag and drop -------------------------------------------------------------------------------

void FSlateApplication::StartDragDrop(const TSharedRef<FDragDropOperation>& Operation, const FPointerEvent* InMouseEvent)
{
	const FPointerEvent PointerEvent = InMouseEvent != nullptr ? *InMouseEvent : MakeCursorEvent(EKeys::Invalid, 0.0f);
	// The drag has begun, so further movement must not detect it a second time.
	DragDetector.DetectDragForWidget.Reset();

	// The hovered widgets see the mouse leave and the drag enter in its place.
	for (int32 Index = HoveredPath.Widgets.Num() - 1; Index >= 0; --Index)
	{
		if (const TSharedPtr<SWidget> Widget = HoveredPath.Widgets[Index].Pin())
		{
			Widget->OnMouseLeave(PointerEvent);
		}
	}
	// Set after the mouse leaves and before the drag enters, so a widget that asks during
	// OnDragEnter finds the operation in place.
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
	// The local pointer keeps the operation alive while the member is emptied. A handler that
	// cancels again then returns at the check above.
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
	// With nothing recorded as hovered, the next UpdateHover enters the widgets under the cursor
	// again.
	HoveredPath.Reset();
	Operation->OnDrop(false, PointerEvent);
}

// --- Focus ---------------------------------------------------------------------------------------

FSlateApplication::FUserFocus& FSlateApplication::GetOrCreateUser(uint32 UserIndex)
{
	// Indexes 0 to 63 are accepted. The array has no gaps: on an empty array, index 3 adds users 0
	// to 3.
	checkf(UserIndex < 64, TEXT("Slate user index %u out of range"), UserIndex);
	while (Users.Num() <= static_cast<int32>(UserIndex))
	{
		Users.AddDefaulted();
	}
	return Users[UserIndex];
}

const FSlateApplication::FUserFocus* FSlateApplication::FindUser(uint32 UserIndex) const
{
	// Adds no user, unlike GetOrCreateUser; the queries below read null as having no focus.
	return Users.IsValidIndex(static_cast<int32>(UserIndex)) ? &Users[UserIndex] : nullptr;
}

bool FSlateApplication::SetKeyboardFocus(const TSharedPtr<SWidget>& OptionalWidgetToFocus, EFocusCause ReasonFocusIsChanging)
{
	return SetUserFocus(GetUserIndexForKeyboard(), OptionalWidgetToFocus, ReasonFocusIsChanging);
}

// A null widget clears the focus and counts as success. A widget that takes no focus, or is found
// in no visible window, is refused and the old focus stays.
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
	// Focusing the focused widget again renews the cause and sends no events.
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
			// The reply is carried out like one to an input event, so the widget may capture the
			// mouse or pass the focus on; the latter enters this method again.
			ProcessReply(NewFocusPath, Reply, nullptr, nullptr, UserIndex);
		}
	}
	return true;
}

void FSlateApplication::SetAllUserFocus(const TSharedPtr<SWidget>& WidgetToFocus, EFocusCause ReasonFocusIsChanging)
{
	// At least one, so user 0 gets the focus even when no user exists yet.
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
	// A user without an entry has no focus to clear, and none is created for it.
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
		// Lowest index first: if users 0 and 2 both focus the widget, the cause of user 0 is
		// returned.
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
	// A widget is not its own descendant. With the focus path Window, Panel, Button the answer is
	// true for Window and Panel and false for Button.
	return Focused.IsValid() && Focused.Get() != Widget && User->FocusPath.ContainsWidget(Widget);
}
