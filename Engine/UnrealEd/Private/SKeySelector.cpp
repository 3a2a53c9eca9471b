/*
 * Shows a key and turns a click, followed by a key press or another click, into a reported choice.
 * The listening flag steers this: while it is set, the input handlers pass what they receive to
 * SelectKey, and a choice or lost focus clears it. The text is pulled through getters, so it
 * follows the flag and the key attribute.
 */
#include "SKeySelector.h"

#include "Input/Events.h"
#include "Input/Reply.h"
#include "Widgets/Text/STextBlock.h"

SKeySelector::SKeySelector()
	: bAllowClear(true), bListeningForKey(false)
{
}

void SKeySelector::Construct(const FArguments& InArgs)
{
	CurrentKey = InArgs._CurrentKey;
	OnKeyChanged = InArgs._OnKeyChanged;
	Font = InArgs._Font;
	bAllowClear = InArgs._AllowClear;

	ChildSlot
	[
		SNew(STextBlock).Text_Raw(this, &SKeySelector::GetKeyDescription).Font_Raw(this, &SKeySelector::GetFont)
	];
}

void SKeySelector::SelectKey(const FKey& Key)
{
	// A refused empty key returns before the flag is cleared, so a listening widget goes on
	// listening.
	if (!Key.IsValid() && !bAllowClear)
	{
		return;
	}
	// Cleared before the delegate runs, so a handler that queries the widget sees it no longer
	// listening.
	bListeningForKey = false;
	OnKeyChanged.ExecuteIfBound(MakeShared<FKey>(Key));
}

FText SKeySelector::GetKeyDescription() const
{
	if (bListeningForKey)
	{
		return NSLOCTEXT("KeySelector", "PressAKey", "Press a key...");
	}
	const TOptional<FKey> Key = GetCurrentKey();
	if (!Key.IsSet())
	{
		return NSLOCTEXT("KeySelector", "MultipleValues", "Multiple Values");
	}
	// A set value holding the None key means no key, unlike the unset value above, which means no
	// single key.
	if (Key.GetValue().GetFName().IsNone())
	{
		return NSLOCTEXT("KeySelector", "NoKey", "None");
	}
	return Key.GetValue().GetDisplayName();
}

FReply SKeySelector::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	// Tested before the left button check so that the left button can itself be chosen: the first
	// click starts listening, the second reports LeftMouseButton.
	if (bListeningForKey)
	{
		SelectKey(MouseEvent.GetEffectingButton());
		return FReply::Handled();
	}
	if (MouseEvent.GetEffectingButton() == EKeys::LeftMouseButton)
	{
		// Keys reach the focused widget, so listening needs the focus.
		bListeningForKey = true;
		return FReply::Handled().SetUserFocus(AsShared(), EFocusCause::Mouse);
	}
	return FReply::Unhandled();
}

FReply SKeySelector::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	if (!bListeningForKey)
	{
		return FReply::Unhandled();
	}
	// Escape is still reported as handled, so cancelling does not also trigger an Escape command
	// in a parent widget.
	if (InKeyEvent.GetKey() == EKeys::Escape)
	{
		bListeningForKey = false;
	}
	else
	{
		SelectKey(InKeyEvent.GetKey());
	}
	return FReply::Handled();
}

void SKeySelector::OnFocusLost(const FFocusEvent& InFocusEvent)
{
	// Otherwise the prompt would stay up and a later click would be taken as the choice.
	bListeningForKey = false;
}
