/*
 * Lays out and paints one main content widget with a stack of popups above it. Popups keep the
 * order they were added in, and that order decides child index, arrangement and paint layer, so
 * the last one is on top. GetPopupOffset places them for both arranging and press testing, which
 * keeps what is drawn and what is hit in agreement. The preview handlers look at input ahead of
 * the content, so that a press outside or Escape can close the popups.
 */
#include "Widgets/SWindow.h"

#include "Framework/Application/SlateApplication.h"
#include "InputCoreTypes.h"
#include "Layout/ArrangedChildren.h"
#include "Rendering/SlateLayoutTransform.h"
#include "Styling/WidgetStyle.h"
#include "Types/PaintArgs.h"

SWindow::SWindow() : Popups(this), AllChildren(this), ScreenPosition(FVector2D::ZeroVector), Size(FVector2D::ZeroVector) {}

void SWindow::Construct(const FArguments& InArgs)
{
	Title = InArgs._Title;
	ScreenPosition = InArgs._ScreenPosition;
	Size = InArgs._ClientSize;
	ChildSlot[InArgs._Content.Widget];
}

// Replaces only the main content; open popups stay.
void SWindow::SetContent(TSharedRef<SWidget> InContent)
{
	ChildSlot[InContent];
}

void SWindow::SetDPIScaleFactor(float Factor)
{
	// The window geometries divide by this factor.
	checkf(Factor > 0.0f, TEXT("SWindow.cpp: a DPI scale factor of %f; it must be above 0"), Factor);
	DPIScaleFactor = Factor;
}

// The geometry's size is local, in units of the DPI scale; its scale brings it back to pixels.
FGeometry SWindow::GetWindowGeometryInScreen() const
{
	// A window of 1920 by 1080 pixels at a factor of 1.5 has a local size of 1280 by 720.
	return FGeometry::MakeRoot(Size / DPIScaleFactor, FSlateLayoutTransform(DPIScaleFactor, ScreenPosition));
}

FGeometry SWindow::GetWindowGeometryInWindow() const
{
	// Differs from the screen version only in its origin: with the window at (100, 200), screen
	// point (110, 220) is (10, 20) here.
	return FGeometry::MakeRoot(Size / DPIScaleFactor, FSlateLayoutTransform(DPIScaleFactor, FVector2D::ZeroVector));
}

FVector2D SWindow::ComputeDesiredSize(float) const
{
	// A window is as large as it was made, whatever its content would like.
	return Size;
}

// --- Popups --------------------------------------------------------------------------------------

void SWindow::AddPopup(const TSharedRef<SWidget>& InContent, const FVector2D& InWindowPosition)
{
	FPopupSlot* Popup = new FPopupSlot();
	// Stored as asked for. GetPopupOffset fits it into the window on each use, so a change of
	// window or popup size is followed.
	Popup->WindowPosition = InWindowPosition;
	(*Popup)[InContent];
	Popups.Add(Popup);
	// Laid out at once, so that it can be hit before the next frame paints it.
	InContent->SlatePrepass(GetPrepassLayoutScaleMultiplier());
}

void SWindow::RemovePopup(const TSharedRef<SWidget>& InContent)
{
	for (int32 Index = 0; Index < Popups.Num(); ++Index)
	{
		if (Popups[Index].GetWidget() == InContent)
		{
			// Closes the popup and those opened after it: with A, B and C open, removing B leaves
			// only A. Unknown content changes nothing.
			while (Popups.Num() > Index)
			{
				Popups.RemoveAt(Popups.Num() - 1);
			}
			return;
		}
	}
}

void SWindow::DismissAllPopups()
{
	Popups.Empty();
}

// Child 0 is the main content and child N is popup N - 1. GetSlotAt uses the same mapping, and the
// two have to stay in step.
TSharedRef<SWidget> SWindow::FWindowChildren::GetChildAt(int32 Index)
{
	return Index == 0 ? Window.ChildSlot.GetWidget() : Window.Popups[Index - 1].GetWidget();
}

TSharedRef<const SWidget> SWindow::FWindowChildren::GetChildAt(int32 Index) const
{
	return Index == 0 ? Window.ChildSlot.GetWidget() : Window.Popups[Index - 1].GetWidget();
}

const FSlotBase& SWindow::FWindowChildren::GetSlotAt(int32 ChildIndex) const
{
	return ChildIndex == 0 ? static_cast<const FSlotBase&>(Window.ChildSlot) : Window.Popups[ChildIndex - 1];
}

FVector2D SWindow::GetPopupOffset(const FPopupSlot& Popup, const FVector2D& WindowSize) const
{
	const FVector2D PopupSize = Popup.GetWidget()->GetDesiredSize();
	FVector2D Offset = Popup.WindowPosition;
	// In a window 800 wide, a popup 200 wide asked for at 700 moves to 600. One 900 wide gives
	// -100, which the outer Max raises to 0, so its left edge stays visible and the right side
	// overflows.
	Offset.X = FMath::Max(0.0f, FMath::Min(Offset.X, WindowSize.X - PopupSize.X));
	Offset.Y = FMath::Max(0.0f, FMath::Min(Offset.Y, WindowSize.Y - PopupSize.Y));
	return Offset;
}

void SWindow::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	// The main content goes first because OnPaint stacks children in this order.
	SCompoundWidget::OnArrangeChildren(AllottedGeometry, ArrangedChildren);
	for (int32 Index = 0; Index < Popups.Num(); ++Index)
	{
		const FPopupSlot& Popup = Popups[Index];
		const TSharedRef<SWidget>& Widget = Popup.GetWidget();
		const EVisibility Visibility = Widget->GetVisibility();
		if (ArrangedChildren.Accepts(Visibility))
		{
			ArrangedChildren.AddWidget(Visibility, AllottedGeometry.MakeChild(Widget,
				GetPopupOffset(Popup, AllottedGeometry.GetLocalSize()), Widget->GetDesiredSize()));
		}
	}
}

int32 SWindow::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
	FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	FArrangedChildren ArrangedChildren(EVisibility::Visible);
	ArrangeChildren(AllottedGeometry, ArrangedChildren);
	// Each popup above everything painted before it.
	int32 MaxLayer = LayerId;
	for (const FArrangedWidget& Child : ArrangedChildren)
	{
		// Starting one above the highest layer used so far keeps popups on top: if the content
		// returns layer 5, the first popup starts at 6.
		MaxLayer = Child.Widget->Paint(Args.WithNewParent(this), Child.Geometry, MyCullingRect, OutDrawElements, MaxLayer + 1,
			InWidgetStyle, ShouldBeEnabled(bParentEnabled));
	}
	return MaxLayer;
}

FReply SWindow::OnPreviewMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	// Without this return, a window with no popups would fall through the loop and swallow every
	// press.
	if (Popups.Num() == 0)
	{
		return FReply::Unhandled();
	}
	for (int32 Index = 0; Index < Popups.Num(); ++Index)
	{
		const FPopupSlot& Popup = Popups[Index];
		const FGeometry PopupGeometry = MyGeometry.MakeChild(GetPopupOffset(Popup, MyGeometry.GetLocalSize()),
			Popup.GetWidget()->GetDesiredSize());
		if (PopupGeometry.IsUnderLocation(MouseEvent.GetScreenSpacePosition()))
		{
			// A press inside one popup closes none of them, not even those above it, and travels
			// on to the widgets there.
			return FReply::Unhandled();
		}
	}
	// A press beside the popups only closes them.
	DismissAllPopups();
	// Handled, so the content under the cursor does not also react to the press that closed the
	// popups.
	return FReply::Handled();
}

FReply SWindow::OnPreviewKeyDown(const FGeometry&, const FKeyEvent& InKeyEvent)
{
	// Escape is consumed only while a popup is open; otherwise it goes on to the focused widget.
	if (Popups.Num() > 0 && InKeyEvent.GetKey() == EKeys::Escape)
	{
		DismissAllPopups();
		return FReply::Handled();
	}
	return FReply::Unhandled();
}

bool SWindow::IsActive() const
{
	// IsInitialized comes first because Get is fatal without an application.
	return FSlateApplication::IsInitialized() && FSlateApplication::Get().GetActiveTopLevelWindow().Get() == this;
}
