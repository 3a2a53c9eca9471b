// SKeySelector: picks an input key. It shows the current key (or "Multiple Values" while the
// current key is unset, e.g. for several edited objects holding different keys). A click makes it
// listen: the next key pressed or mouse button clicked is the chosen key, Escape stops listening
// without a choice. Code may choose a key directly with SelectKey, as picking it from a list does.
// The choice is reported through OnKeyChanged; the widget itself keeps no key.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Fonts/SlateFontInfo.h"
#include "InputCoreTypes.h"
#include "Misc/Optional.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class STextBlock;

DECLARE_DELEGATE_OneParam(FOnKeyChanged, TSharedPtr<FKey>);

class UNREALED_API SKeySelector : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SKeySelector)
		: _AllowClear(true)
		, _FilterBlueprintBindable(true)
	{
	}
		// Unset when there is no single key to show.
		SLATE_ATTRIBUTE(TOptional<FKey>, CurrentKey)
		SLATE_EVENT(FOnKeyChanged, OnKeyChanged)
		SLATE_ATTRIBUTE(FSlateFontInfo, Font)
		// Whether the empty key may be chosen.
		SLATE_ARGUMENT(bool, AllowClear)
		SLATE_ARGUMENT(bool, FilterBlueprintBindable)
	SLATE_END_ARGS()

	SKeySelector();
	void Construct(const FArguments& InArgs);

	// Chooses Key as if it had been picked: reports it through OnKeyChanged and stops listening.
	// The empty key is refused unless AllowClear.
	void SelectKey(const FKey& Key);

	// The text shown for the current key.
	FText GetKeyDescription() const;
	TOptional<FKey> GetCurrentKey() const { return CurrentKey.Get(TOptional<FKey>()); }
	FSlateFontInfo GetFont() const { return Font.Get(FSlateFontInfo()); }
	bool IsListeningForKey() const { return bListeningForKey; }

	bool SupportsKeyboardFocus() const override { return true; }
	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	void OnFocusLost(const FFocusEvent& InFocusEvent) override;

private:
	TAttribute<TOptional<FKey>> CurrentKey;
	FOnKeyChanged OnKeyChanged;
	TAttribute<FSlateFontInfo> Font;
	bool bAllowClear;
	bool bListeningForKey;
};
