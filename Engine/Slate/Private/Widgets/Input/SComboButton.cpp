/*
 * Opens and closes a popup menu below a button. A click on the inner button toggles SetIsOpen(),
 * which looks up the window this widget is in, asks OnGetMenuContent for the content, frames it
 * and adds it to that window as a popup. Menu and MenuWindow remember the popup and its window, so
 * that closing removes it from the same place.
 */
#include "Widgets/Input/SComboButton.h"

#include "Framework/Application/SlateApplication.h"
#include "Layout/WidgetPath.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SWindow.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/WidgetDrawing.h"

namespace
{
	// The menu's frame: a panel a shade lighter than the fields, with the fields' outline.
	class SMenuFrame : public SCompoundWidget
	{
	public:
		SLATE_BEGIN_ARGS(SMenuFrame) {}
			SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs)
		{
			// Keeps the content one unit inside the frame, so that it does not cover the rim.
			ChildSlot.Padding(FMargin(1.0f));
			ChildSlot[InArgs._Content.Widget];
		}

		int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
			FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override
		{
			SlateWidgetDrawing::DrawFrame(OutDrawElements, LayerId, AllottedGeometry, SlateWidgetDrawing::ButtonColor,
				SlateWidgetDrawing::OutlineColor);
			return SCompoundWidget::OnPaint(Args, AllottedGeometry, MyCullingRect, OutDrawElements, LayerId, InWidgetStyle, bParentEnabled);
		}
	};
}

SComboButton::SComboButton() = default;

void SComboButton::Construct(const FArguments& InArgs)
{
	OnGetMenuContent = InArgs._OnGetMenuContent;
	// The inner button is a child of this widget, so its click is bound raw: a strong reference
	// back would make the two keep each other alive.
	ChildSlot
	[
		SNew(SButton)
		.ContentPadding(InArgs._ContentPadding)
		.OnClicked_Raw(this, &SComboButton::OnButtonClicked)
		[
			SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().FillWidth(1.0f).VAlign(VAlign_Center)
			[
				InArgs._ButtonContent.Widget
			]
			+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(6.0f, 0.0f, 0.0f, 0.0f)
			[
				SNew(STextBlock).Text(FText::FromString(TEXT("\u25BE")))
			]
		]
	];
}

void SComboButton::SetIsOpen(bool bInIsOpen)
{
	// Asking for the current state does nothing, so an open menu is not built a second time.
	if (bInIsOpen == IsOpen())
	{
		return;
	}
	if (!bInIsOpen)
	{
		// Both are weak and may have expired. The popup is removed only if both still exist, but
		// the references are reset in either case.
		const TSharedPtr<SWindow> Window = MenuWindow.Pin();
		const TSharedPtr<SWidget> OpenMenu = Menu.Pin();
		if (Window.IsValid() && OpenMenu.IsValid())
		{
			Window->RemovePopup(OpenMenu.ToSharedRef());
		}
		Menu.Reset();
		MenuWindow.Reset();
		return;
	}
	FWidgetPath PathToSelf;
	if (!OnGetMenuContent.IsBound() || !FSlateApplication::IsInitialized()
		|| !FSlateApplication::Get().FindPathToWidget(AsShared(), PathToSelf) || !PathToSelf.GetWindow().IsValid())
	{
		// Not in a window (yet): there is nowhere to show a menu.
		return;
	}
	const TSharedRef<SWindow> Window = PathToSelf.GetWindow().ToSharedRef();
	// Right below the button, in the window's own units.
	const FGeometry& Geometry = GetPaintSpaceGeometry();
	const float Scale = Geometry.GetAccumulatedLayoutTransform().GetScale();
	// The position is absolute while the height is local, hence the scale. A button at Y 100, 20
	// high at scale 2, ends at 140; with a window DPI factor of 2 the popup goes to 70.
	const FVector2D Below = Geometry.GetAbsolutePosition() + FVector2D(0.0f, Geometry.GetLocalSize().Y * Scale);
	// The menu asks for at least the button's width. Its content is requested anew at every
	// opening, so it can differ from one time to the next.
	const TSharedRef<SWidget> NewMenu = SNew(SBox).MinDesiredWidth(Geometry.GetLocalSize().X)[SNew(SMenuFrame)[OnGetMenuContent.Execute()]];
	Window->AddPopup(NewMenu, Below / Window->GetDPIScaleFactor());
	Menu = NewMenu;
	MenuWindow = Window;
}

FReply SComboButton::OnButtonClicked()
{
	SetIsOpen(!IsOpen());
	return FReply::Handled();
}
