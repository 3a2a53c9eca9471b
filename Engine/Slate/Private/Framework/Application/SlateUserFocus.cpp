/*
 * Keeps one focus path and cause per user, in an array indexed by user number. Setting and
 * clearing both end in SetFocusToPath, which stores the new path first, then tells the old widget,
 * then the new one, and finally has the application carry out the new widget's reply. Paths are
 * weak, so a destroyed widget reads as no focus. Slots are added only when focus is set; queries
 * and clears leave unknown users alone.
 */
#include "SlateUserFocus.h"

#include "SlateApplicationRouting.h"

DEFINE_LOG_CATEGORY_STATIC(LogSlate, Log, All);

FSlateUserFocus::FSlateUserFocus(FSlateApplication& InApplication)
	: Application(InApplication)
{
}

bool FSlateUserFocus::SetFocus(uint32 UserIndex, const TSharedPtr<SWidget>& WidgetToFocus, EFocusCause Cause)
{
	// A null widget is a request to clear and counts as success, unlike the refusals below.
	if (!WidgetToFocus.IsValid())
	{
		ClearFocus(UserIndex, Cause);
		return true;
	}
	if (!WidgetToFocus->SupportsKeyboardFocus())
	{
		return false;
	}
	FWidgetPath NewFocusPath;
	if (!Application.FindPathToWidget(WidgetToFocus.ToSharedRef(), NewFocusPath))
	{
		UE_LOG(LogSlate, Verbose, TEXT("Focus refused: %s is not in any window"), *WidgetToFocus->ToString());
		return false;
	}
	return SetFocusToPath(UserIndex, NewFocusPath, Cause);
}

void FSlateUserFocus::SetAllFocus(const TSharedPtr<SWidget>& WidgetToFocus, EFocusCause Cause)
{
	// At least one, so that user 0 gets the focus even before any slot exists. The count is fixed
	// up front, so users added by focus handlers are not visited.
	const int32 NumUsers = FMath::Max(Users.Num(), 1);
	for (int32 UserIndex = 0; UserIndex < NumUsers; ++UserIndex)
	{
		SetFocus(UserIndex, WidgetToFocus, Cause);
	}
}

bool FSlateUserFocus::SetFocusToPath(uint32 UserIndex, const FWidgetPath& NewFocusPath, EFocusCause Cause)
{
	// Use this reference only before the callbacks below: a handler that focuses a higher user
	// number can grow Users and move its elements.
	FUserFocus& User = GetOrCreateUser(UserIndex);
	const TSharedPtr<SWidget> OldFocused = User.FocusPath.GetLastWidget();
	const TSharedPtr<SWidget> NewFocused = NewFocusPath.IsValid() ? TSharedPtr<SWidget>(NewFocusPath.GetLastWidget()) : TSharedPtr<SWidget>();
	// Focusing the same widget again sends no events and only updates the cause. Two nulls do not
	// count as the same, so clearing still wipes the path of a destroyed widget.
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
		// Requests in an unhandled reply are not carried out.
		if (Reply.IsEventHandled())
		{
			Reply.SetHandler(Arranged.Widget);
			// A widget that hands the focus straight on again must not loop back into itself.
			if (Reply.GetUserFocusRecipient() == NewFocused)
			{
				// The fresh reply drops the whole original, including any other request it
				// carried.
				Reply = FReply::Handled();
			}
			Application.ProcessReply(NewFocusPath, Reply, nullptr, nullptr, UserIndex);
		}
	}
	return true;
}

void FSlateUserFocus::ClearFocus(uint32 UserIndex, EFocusCause Cause)
{
	// A user without a slot has nothing to clear, and going on would create one.
	if (!Users.IsValidIndex(static_cast<int32>(UserIndex)))
	{
		return;
	}
	SetFocusToPath(UserIndex, FWidgetPath(), Cause);
}

void FSlateUserFocus::ClearAllFocus(EFocusCause Cause)
{
	for (int32 UserIndex = 0; UserIndex < Users.Num(); ++UserIndex)
	{
		ClearFocus(UserIndex, Cause);
	}
}

void FSlateUserFocus::ClearFocusInWindow(const TSharedRef<SWindow>& Window, EFocusCause Cause)
{
	for (int32 UserIndex = 0; UserIndex < Users.Num(); ++UserIndex)
	{
		// Compares the window stored in the path and searches no widget tree, so it does not
		// depend on the window still being in the application's list.
		if (Users[UserIndex].FocusPath.Window.Pin() == Window)
		{
			ClearFocus(UserIndex, Cause);
		}
	}
}

TSharedPtr<SWidget> FSlateUserFocus::GetFocusedWidget(uint32 UserIndex) const
{
	const FUserFocus* User = FindUser(UserIndex);
	return User != nullptr ? User->FocusPath.GetLastWidget() : TSharedPtr<SWidget>();
}

bool FSlateUserFocus::GetFocusPath(uint32 UserIndex, FWidgetPath& OutPath) const
{
	const FUserFocus* User = FindUser(UserIndex);
	return User != nullptr && User->FocusPath.ToWidgetPath(OutPath);
}

TOptional<EFocusCause> FSlateUserFocus::HasUserFocus(const SWidget* Widget, int32 UserIndex) const
{
	const FUserFocus* User = FindUser(static_cast<uint32>(UserIndex));
	// The null check matters because a user without a living focused widget also yields null.
	if (Widget != nullptr && User != nullptr && User->FocusPath.GetLastWidget().Get() == Widget)
	{
		return User->FocusCause;
	}
	return TOptional<EFocusCause>();
}

// The lowest user number wins: if users 0 and 2 both focus the widget, the cause of user 0 is
// returned.
TOptional<EFocusCause> FSlateUserFocus::HasAnyUserFocus(const SWidget* Widget) const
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

bool FSlateUserFocus::HasFocusedDescendants(const SWidget* Widget) const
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

bool FSlateUserFocus::HasUserFocusedDescendants(const SWidget* Widget, int32 UserIndex) const
{
	const FUserFocus* User = FindUser(static_cast<uint32>(UserIndex));
	if (Widget == nullptr || User == nullptr)
	{
		return false;
	}
	const TSharedPtr<SWidget> Focused = User->FocusPath.GetLastWidget();
	// For a path of window, panel, text field, the panel and the window give true and the text
	// field itself gives false.
	return Focused.IsValid() && Focused.Get() != Widget && User->FocusPath.ContainsWidget(Widget);
}

FSlateUserFocus::FUserFocus& FSlateUserFocus::GetOrCreateUser(uint32 UserIndex)
{
	// Also catches a negative number converted to unsigned: -1 arrives as 4294967295.
	checkf(UserIndex < 64, TEXT("Slate user index %u out of range (SlateUserFocus.cpp)"), UserIndex);
	// Fills the gap up to the index, so the first focus of user 2 adds slots 0, 1 and 2. Slots are
	// not removed, which keeps each index equal to its user number.
	while (Users.Num() <= static_cast<int32>(UserIndex))
	{
		Users.AddDefaulted();
	}
	return Users[UserIndex];
}

const FSlateUserFocus::FUserFocus* FSlateUserFocus::FindUser(uint32 UserIndex) const
{
	// Values too large for int32 turn negative in the cast and are rejected. The pointer holds
	// only until Users grows.
	return Users.IsValidIndex(static_cast<int32>(UserIndex)) ? &Users[UserIndex] : nullptr;
}
