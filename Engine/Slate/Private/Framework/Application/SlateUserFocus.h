// FSlateUserFocus: the keyboard focus of each user (the focus path and why it is there) and the
// hand-over of focus from one widget to the next. Owned by FSlateApplication, whose focus
// functions it carries out.
//
// A widget that does not support keyboard focus, or that is not arranged visible in a window, is
// refused: focus stays where it was.
#pragma once

#include "Framework/Application/SlateApplication.h"

class FSlateUserFocus
{
public:
	explicit FSlateUserFocus(FSlateApplication& InApplication);

	bool SetFocus(uint32 UserIndex, const TSharedPtr<SWidget>& WidgetToFocus, EFocusCause Cause);
	void SetAllFocus(const TSharedPtr<SWidget>& WidgetToFocus, EFocusCause Cause);
	// Moves the user's focus to the leaf of the path (an empty path clears it): the widget that
	// loses it is told, then the one that gets it, whose reply is carried out.
	bool SetFocusToPath(uint32 UserIndex, const FWidgetPath& NewFocusPath, EFocusCause Cause);
	void ClearFocus(uint32 UserIndex, EFocusCause Cause);
	void ClearAllFocus(EFocusCause Cause);
	// Clears the focus of every user whose focus is inside the window.
	void ClearFocusInWindow(const TSharedRef<SWindow>& Window, EFocusCause Cause);

	TSharedPtr<SWidget> GetFocusedWidget(uint32 UserIndex) const;
	// The user's focus path as it is arranged now; false when the user has no focus there.
	bool GetFocusPath(uint32 UserIndex, FWidgetPath& OutPath) const;
	TOptional<EFocusCause> HasUserFocus(const SWidget* Widget, int32 UserIndex) const;
	TOptional<EFocusCause> HasAnyUserFocus(const SWidget* Widget) const;
	bool HasFocusedDescendants(const SWidget* Widget) const;
	bool HasUserFocusedDescendants(const SWidget* Widget, int32 UserIndex) const;

private:
	struct FUserFocus
	{
		FWeakWidgetPath FocusPath;
		EFocusCause FocusCause = EFocusCause::SetDirectly;
	};

	FUserFocus& GetOrCreateUser(uint32 UserIndex);
	const FUserFocus* FindUser(uint32 UserIndex) const;

	FSlateApplication& Application;
	TArray<FUserFocus> Users;
};
