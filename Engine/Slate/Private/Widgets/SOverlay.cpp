/*
 * Stacks children in the same area, each aligned within its own slot. The order of the child array
 * is the stacking order: arranging walks it from the first slot and painting puts later slots on
 * top. AddSlot places a new slot by its ZOrder, while Construct keeps the slots in the order
 * given.
 */
#include "Widgets/SOverlay.h"

#include "Layout/LayoutUtils.h"

SOverlay::SOverlay() : Children(this) {}

void SOverlay::Construct(const FArguments& InArgs)
{
	for (FOverlaySlot* Slot : InArgs.Slots)
	{
		Children.Add(Slot);
	}
}

SOverlay::FOverlaySlot& SOverlay::AddSlot(int32 ZOrder)
{
	FOverlaySlot* NewSlot = new FOverlaySlot();
	if (ZOrder == INDEX_NONE)
	{
		// One above the current top slot, so after a last ZOrder of 4 the new one gets 5. An empty
		// overlay starts at 0.
		NewSlot->ZOrder = Children.Num() > 0 ? Children[Children.Num() - 1].ZOrder + 1 : 0;
		Children.Add(NewSlot);
		return *NewSlot;
	}

	NewSlot->ZOrder = ZOrder;
	int32 InsertIndex = Children.Num();
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		// The strict comparison puts a new slot after those of equal ZOrder: adding 1 to 0, 1, 3
		// inserts at index 2, above the older 1.
		if (Children[Index].ZOrder > ZOrder)
		{
			InsertIndex = Index;
			break;
		}
	}
	Children.Insert(NewSlot, InsertIndex);
	return *NewSlot;
}

bool SOverlay::RemoveSlot(TSharedRef<SWidget> Widget)
{
	return Children.Remove(Widget) != INDEX_NONE;
}

void SOverlay::RemoveSlot(int32 ZOrder)
{
	if (Children.Num() == 0)
	{
		return;
	}
	// INDEX_NONE takes away the last slot, mirroring AddSlot, which appends for it.
	if (ZOrder == INDEX_NONE)
	{
		Children.RemoveAt(Children.Num() - 1);
		return;
	}
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		if (Children[Index].ZOrder == ZOrder)
		{
			// Only the first slot with this ZOrder goes; others sharing it stay.
			Children.RemoveAt(Index);
			return;
		}
	}
}

void SOverlay::ClearChildren()
{
	Children.Empty();
}

void SOverlay::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		ArrangeSingleChild(AllottedGeometry, ArrangedChildren, Children[Index]);
	}
}

FVector2D SOverlay::ComputeDesiredSize(float) const
{
	FVector2D MaxSize(0.0f, 0.0f);
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		const FOverlaySlot& Slot = Children[Index];
		if (Slot.GetWidget()->GetVisibility() != EVisibility::Collapsed)
		{
			const FVector2D ChildSize = Slot.GetWidget()->GetDesiredSize() + Slot.SlotPadding.Get().GetDesiredSize();
			// Each axis is maximised separately: children of 100 by 20 and 40 by 60 ask for 100 by
			// 60.
			MaxSize = FVector2D(FMath::Max(MaxSize.X, ChildSize.X), FMath::Max(MaxSize.Y, ChildSize.Y));
		}
	}
	return MaxSize;
}

int32 SOverlay::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
	FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	FArrangedChildren ArrangedChildren(EVisibility::Visible);
	ArrangeChildren(AllottedGeometry, ArrangedChildren);

	// Each slot paints above everything the slots below it painted.
	return PaintArrangedChildren(Args, ArrangedChildren, MyCullingRect, OutDrawElements, LayerId, InWidgetStyle,
		bParentEnabled, EChildLayering::EachAbovePrevious);
}
