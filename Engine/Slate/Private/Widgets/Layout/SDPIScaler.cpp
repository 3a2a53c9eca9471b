/*
 * Draws one child at a chosen scale while it still covers the whole widget. Arranging, the desired
 * size and the reported layout scale all read DPIScale, with 1 as the fallback, and have to agree.
 */
#include "Widgets/Layout/SDPIScaler.h"

SDPIScaler::SDPIScaler() = default;

void SDPIScaler::Construct(const FArguments& InArgs)
{
	DPIScale = InArgs._DPIScale;
	ChildSlot[InArgs._Content.Widget];
}

void SDPIScaler::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	const TSharedRef<SWidget>& Child = ChildSlot.GetWidget();
	const EVisibility ChildVisibility = Child->GetVisibility();
	if (!ArrangedChildren.Accepts(ChildVisibility))
	{
		return;
	}
	// At scale 2, a scaler 300 wide gives its child 150 local units. A scale of 0 gives an empty
	// child instead of a division by zero.
	const float Scale = DPIScale.Get(1.0f);
	// The child covers the scaler: its local size shrinks by the scale it is drawn at.
	const FVector2D ChildSize = Scale != 0.0f ? AllottedGeometry.GetLocalSize() / Scale : FVector2D(0.0f, 0.0f);
	ArrangedChildren.AddWidget(ChildVisibility, AllottedGeometry.MakeChild(Child, FVector2D(0.0f, 0.0f), ChildSize, Scale));
}

FVector2D SDPIScaler::ComputeDesiredSize(float) const
{
	// The reverse of the division above: a child that wants 100 at scale 1.5 needs 150 here.
	return ChildSlot.GetWidget()->GetDesiredSize() * DPIScale.Get(1.0f);
}

float SDPIScaler::GetRelativeLayoutScale(int32, float) const
{
	return DPIScale.Get(1.0f);
}
