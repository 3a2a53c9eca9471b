#include "Widgets/Input/SCheckBox.h"

#include "InputCoreTypes.h"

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
	const ECheckBoxState NewState =
		IsCheckboxChecked.Get() == ECheckBoxState::Checked ? ECheckBoxState::Unchecked : ECheckBoxState::Checked;
	if (!IsCheckboxChecked.IsBound())
	{
		// A bound state belongs to whoever bound it; they learn of the change below.
		IsCheckboxChecked.Set(NewState);
	}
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
	return OnMouseButtonDown(InMyGeometry, InMouseEvent);
}

FReply SCheckBox::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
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
	bIsPressed = false;
}

FVector2D SCheckBox::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
	const TSharedRef<SWidget>& Content = ChildSlot.GetWidget();
	if (Content == SNullWidget::NullWidget)
	{
		// The box itself.
		return FVector2D(16.0f, 16.0f);
	}
	return SCompoundWidget::ComputeDesiredSize(LayoutScaleMultiplier);
}
