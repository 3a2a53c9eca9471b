// SComboButton: a button that opens a menu below itself: a drop-down.
//
// A click asks OnGetMenuContent for the menu and shows it as a popup of the button's window
// (SWindow::AddPopup), at least as wide as the button; another click on the button closes it,
// as do a press beside the menu and Escape. Code in the menu closes it with SetIsOpen(false)
// once a choice is made.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class SWindow;

DECLARE_DELEGATE_RetVal(TSharedRef<SWidget>, FOnGetContent);

class SLATE_API SComboButton : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SComboButton)
		: _ContentPadding(FMargin(4.0f, 2.0f))
	{
	}
		SLATE_NAMED_SLOT(FArguments, ButtonContent)
		SLATE_EVENT(FOnGetContent, OnGetMenuContent)
		SLATE_ATTRIBUTE(FMargin, ContentPadding)
	SLATE_END_ARGS()

	SComboButton();
	void Construct(const FArguments& InArgs);

	bool IsOpen() const { return Menu.IsValid(); }
	void SetIsOpen(bool bInIsOpen);
	// The menu while it is open.
	TSharedPtr<SWidget> GetMenu() const { return Menu.Pin(); }

private:
	FReply OnButtonClicked();

	FOnGetContent OnGetMenuContent;
	// Held by the window while it shows the menu: a dismissed menu lets these go.
	TWeakPtr<SWidget> Menu;
	TWeakPtr<SWindow> MenuWindow;
};
