// SButton: a framed, clickable area around its content (or around a text, when given one).
//
// A left press captures the mouse; releasing over the button clicks it (OnClicked), releasing
// elsewhere does not. Enter or Space while it has the keyboard clicks it too. It is drawn lighter
// under the cursor and darker while pressed.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Fonts/SlateFontInfo.h"
#include "Input/Reply.h"
#include "Internationalization/Text.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

DECLARE_DELEGATE_RetVal(FReply, FOnClicked);

class SLATE_API SButton : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SButton)
		: _Text()
		, _Font(FSlateFontInfo())
		, _ContentPadding(FMargin(4.0f, 2.0f))
		, _HAlign(HAlign_Fill)
		, _VAlign(VAlign_Center)
		, _IsFocusable(true)
		, _bDrawFrame(true)
	{
	}
		// Shown when no content is given.
		SLATE_ATTRIBUTE(FText, Text)
		SLATE_ATTRIBUTE(FSlateFontInfo, Font)
		SLATE_ATTRIBUTE(FMargin, ContentPadding)
		SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
		SLATE_ARGUMENT(EVerticalAlignment, VAlign)
		SLATE_ARGUMENT(bool, IsFocusable)
		// Without a frame only the hover and press shading is drawn (menu entries).
		SLATE_ARGUMENT(bool, bDrawFrame)
		SLATE_EVENT(FOnClicked, OnClicked)
		SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	SButton();
	void Construct(const FArguments& InArgs);

	bool IsPressed() const { return bIsPressed; }
	void SetOnClicked(const FOnClicked& InOnClicked) { OnClicked = InOnClicked; }

	bool SupportsKeyboardFocus() const override { return bIsFocusable; }
	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseButtonDoubleClick(const FGeometry& InMyGeometry, const FPointerEvent& InMouseEvent) override;
	FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	void OnMouseCaptureLost(const FCaptureLostEvent& CaptureLostEvent) override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
		FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
		bool bParentEnabled) const override;

private:
	FReply Click();

	FOnClicked OnClicked;
	bool bIsFocusable;
	bool bDrawFrame;
	bool bIsPressed;
};
