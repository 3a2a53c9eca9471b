#include "Widgets/Input/SCheckBox.h"

#include "InputCoreTypes.h"
#include "Widgets/WidgetDrawing.h"

namespace
{
	// The box drawn without content.
	constexpr float BoxSize = 16.0f;
	constexpr float MarkInset = 4.0f;

	// The check mark, as the top-left corners of two-pixel squares in a box of BoxSize: a short
	// stroke down to the right, then a long one up to the top-right corner of the inner area.
	constexpr float CheckMarkDots[][2] = {
		{3.0f, 7.0f}, {4.0f, 8.0f}, {5.0f, 9.0f}, {6.0f, 10.0f},
		{7.0f, 9.0f}, {8.0f, 8.0f}, {9.0f, 7.0f}, {10.0f, 6.0f}, {11.0f, 5.0f}, {12.0f, 4.0f},
	};
	constexpr float CheckMarkDotSize = 2.0f;

	void DrawCheckMark(FSlateWindowElementList& OutDrawElements, int32 LayerId, const FGeometry& Box, const FLinearColor& Color)
	{
		// A box squeezed by its slot squeezes the mark with it.
		const FVector2D Scale = Box.GetLocalSize() / BoxSize;
		for (const auto& Dot : CheckMarkDots)
		{
			SlateWidgetDrawing::DrawFill(OutDrawElements, LayerId, Box, FVector2D(Dot[0], Dot[1]) * Scale,
				FVector2D(CheckMarkDotSize, CheckMarkDotSize) * Scale, Color);
		}
	}
}

SCheckBox::SCheckBox() : bIsPressed(false) {}

void SCheckBox::Construct(const FArguments& InArgs)
{
	IsCheckboxChecked = InArgs._IsChecked;
	OnCheckStateChanged = InArgs._OnCheckStateChanged;
	ChildSlot.Padding(InArgs._Padding);
	ChildSlot[InArgs._Content.Widget];
}

void SCheckBox::ToggleCheckedState()
{
	// Undetermined turns into Checked, just as Unchecked does; a click never leads back to
	// Undetermined.
	const ECheckBoxState NewState =
		IsCheckboxChecked.Get() == ECheckBoxState::Checked ? ECheckBoxState::Unchecked : ECheckBoxState::Checked;
	if (!IsCheckboxChecked.IsBound())
	{
		// A bound state belongs to whoever bound it; they learn of the change below.
		IsCheckboxChecked.Set(NewState);
	}
	// Reported after the store, so a handler that reads an unbound state back gets the new value.
	// With a bound state, the box changes only once the binding returns something else.
	OnCheckStateChanged.ExecuteIfBound(NewState);
}

FReply SCheckBox::OnMouseButtonDown(const FGeometry&, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !IsEnabled())
	{
		return FReply::Unhandled();
	}
	bIsPressed = true;
	return FReply::Handled().CaptureMouse(SharedThis(this));
}

FReply SCheckBox::OnMouseButtonDoubleClick(const FGeometry& InMyGeometry, const FPointerEvent& InMouseEvent)
{
	// A fast second click comes in as a double click; taking it as a press lets two quick clicks
	// toggle twice.
	return OnMouseButtonDown(InMyGeometry, InMouseEvent);
}

FReply SCheckBox::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	// The enabled state is not asked again here: a press that began while enabled still has to end
	// and give the capture back.
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !bIsPressed)
	{
		return FReply::Unhandled();
	}
	bIsPressed = false;
	// Releasing outside the box cancels the click.
	if (MyGeometry.IsUnderLocation(MouseEvent.GetScreenSpacePosition()))
	{
		ToggleCheckedState();
	}
	return FReply::Handled().ReleaseMouseCapture();
}

FReply SCheckBox::OnKeyUp(const FGeometry&, const FKeyEvent& InKeyEvent)
{
	if ((InKeyEvent.GetKey() == EKeys::SpaceBar || InKeyEvent.GetKey() == EKeys::Enter) && IsEnabled())
	{
		ToggleCheckedState();
		return FReply::Handled();
	}
	return FReply::Unhandled();
}

void SCheckBox::OnMouseCaptureLost(const FCaptureLostEvent&)
{
	// No release will follow once the capture is gone, so the press ends here without toggling.
	bIsPressed = false;
}

FVector2D SCheckBox::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
	const TSharedRef<SWidget>& Content = ChildSlot.GetWidget();
	if (Content == SNullWidget::NullWidget)
	{
		// The box itself.
		return FVector2D(BoxSize, BoxSize);
	}
	return SCompoundWidget::ComputeDesiredSize(LayoutScaleMultiplier);
}

int32 SCheckBox::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
	FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	if (ChildSlot.GetWidget() != SNullWidget::NullWidget)
	{
		return SCompoundWidget::OnPaint(Args, AllottedGeometry, MyCullingRect, OutDrawElements, LayerId, InWidgetStyle, bParentEnabled);
	}
	const bool bEnabled = ShouldBeEnabled(bParentEnabled);
	// The box keeps its size and sits at the left of a wider slot, centred across its height.
	const FVector2D Size = AllottedGeometry.GetLocalSize();
	const FVector2D BoxOffset(0.0f, FMath::Max(0.0f, (Size.Y - BoxSize) * 0.5f));
	const FGeometry Box = AllottedGeometry.MakeChild(BoxOffset, FVector2D(FMath::Min(BoxSize, Size.X), FMath::Min(BoxSize, Size.Y)));
	const FLinearColor Outline = HasKeyboardFocus() ? SlateWidgetDrawing::FocusColor
		: (bEnabled && IsHovered()) ? FLinearColor(0.35f, 0.35f, 0.35f, 1.0f) : SlateWidgetDrawing::OutlineColor;
	SlateWidgetDrawing::DrawFrame(OutDrawElements, LayerId, Box, bIsPressed ? SlateWidgetDrawing::PressedColor : SlateWidgetDrawing::FieldColor, Outline);
	FLinearColor Mark = SlateWidgetDrawing::MarkColor;
	if (!bEnabled)
	{
		Mark.A *= 0.45f;
	}
	const FVector2D Inner = Box.GetLocalSize() - FVector2D(2.0f * MarkInset, 2.0f * MarkInset);
	switch (GetCheckedState())
	{
	case ECheckBoxState::Checked:
		DrawCheckMark(OutDrawElements, LayerId + 1, Box, Mark);
		break;
	case ECheckBoxState::Undetermined:
		SlateWidgetDrawing::DrawFill(OutDrawElements, LayerId + 1, Box, FVector2D(MarkInset, Box.GetLocalSize().Y * 0.5f - 1.0f),
			FVector2D(Inner.X, 2.0f), Mark);
		break;
	default:
		break;
	}
	return LayerId + 1;
}
