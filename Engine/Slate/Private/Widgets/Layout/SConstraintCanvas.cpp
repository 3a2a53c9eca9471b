/*
 * Places children by anchors, given as fractions of the canvas, plus offsets in local units.
 * Arranging first sorts slot indices by ZOrder, then works out position and size for each axis on
 * its own, depending on whether the anchors stretch there. Painting relies on that order to layer
 * the children, while the desired size does not depend on it.
 */
#include "Widgets/Layout/SConstraintCanvas.h"

SConstraintCanvas::SConstraintCanvas() : Children(this) {}

void SConstraintCanvas::Construct(const FArguments& InArgs)
{
	for (FSlot* Slot : InArgs.Slots)
	{
		Children.Add(Slot);
	}
}

SConstraintCanvas::FSlot& SConstraintCanvas::AddSlot()
{
	FSlot* NewSlot = new FSlot();
	Children.Add(NewSlot);
	return *NewSlot;
}

// Sorts indices and leaves Children as it is. The order array holds 16 entries inline; a canvas
// with more slots needs heap memory for it.
void SConstraintCanvas::SortSlotsByZOrder(TArray<int32, TInlineAllocator<16>>& OutOrder) const
{
	OutOrder.Reset();
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		OutOrder.Add(Index);
	}
	// Stable insertion sort: a canvas has a handful of slots, mostly in order already, and a paint
	// must not allocate (std::stable_sort takes a temporary buffer from the heap).
	for (int32 Sorted = 1; Sorted < OutOrder.Num(); ++Sorted)
	{
		const int32 Moving = OutOrder[Sorted];
		const float MovingZOrder = Children[Moving].ZOrderAttr.Get();
		int32 Insert = Sorted;
		// The strict comparison keeps slots of equal ZOrder in the order they were added. ZOrders
		// 1, 0, 1 give the indices 1, 0, 2.
		while (Insert > 0 && MovingZOrder < Children[OutOrder[Insert - 1]].ZOrderAttr.Get())
		{
			OutOrder[Insert] = OutOrder[Insert - 1];
			--Insert;
		}
		OutOrder[Insert] = Moving;
	}
}

void SConstraintCanvas::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	TArray<int32, TInlineAllocator<16>> Order;
	SortSlotsByZOrder(Order);

	const FVector2D AllottedSize = AllottedGeometry.GetLocalSize();
	for (const int32 SlotIndex : Order)
	{
		const FSlot& Slot = Children[SlotIndex];
		const TSharedRef<SWidget>& Child = Slot.GetWidget();
		const EVisibility ChildVisibility = Child->GetVisibility();
		if (!ArrangedChildren.Accepts(ChildVisibility))
		{
			continue;
		}

		const FMargin Offset = Slot.OffsetAttr.Get();
		const FVector2D Alignment = Slot.AlignmentAttr.Get();
		const FAnchors Anchors = Slot.AnchorsAttr.Get();
		// Right and Bottom have two meanings: on an axis that is not stretched they are the size,
		// unless the slot sizes itself to its child; on a stretched axis they are the gap to the
		// far anchor.
		const FVector2D Size = Slot.AutoSizeAttr.Get() ? Child->GetDesiredSize() : FVector2D(Offset.Right, Offset.Bottom);
		const FVector2D AnchorMin(Anchors.Minimum.X * AllottedSize.X, Anchors.Minimum.Y * AllottedSize.Y);
		const FVector2D AnchorMax(Anchors.Maximum.X * AllottedSize.X, Anchors.Maximum.Y * AllottedSize.Y);

		FVector2D LocalPosition;
		FVector2D LocalSize;
		if (Anchors.IsStretchedHorizontal())
		{
			LocalPosition.X = AnchorMin.X + Offset.Left;
			// On a canvas 800 wide with anchors 0.25 and 0.75, Left 10 and Right 20, the child
			// starts at 200 + 10 = 210 and is 600 - 210 - 20 = 370 wide. Alignment and auto size
			// play no part on this axis.
			LocalSize.X = AnchorMax.X - LocalPosition.X - Offset.Right;
		}
		else
		{
			// Alignment picks the point of the child that sits on the anchor. With an anchor at
			// 0.5 of 800, no offset, a width of 100 and alignment 0.5, the child starts at 400 -
			// 50 = 350 and is centred.
			LocalPosition.X = AnchorMin.X + Offset.Left - Size.X * Alignment.X;
			LocalSize.X = Size.X;
		}
		if (Anchors.IsStretchedVertical())
		{
			LocalPosition.Y = AnchorMin.Y + Offset.Top;
			LocalSize.Y = AnchorMax.Y - LocalPosition.Y - Offset.Bottom;
		}
		else
		{
			LocalPosition.Y = AnchorMin.Y + Offset.Top - Size.Y * Alignment.Y;
			LocalSize.Y = Size.Y;
		}
		ArrangedChildren.AddWidget(ChildVisibility, AllottedGeometry.MakeChild(Child, LocalPosition, LocalSize));
	}
}

FVector2D SConstraintCanvas::ComputeDesiredSize(float) const
{
	FVector2D FinalDesiredSize(0.0f, 0.0f);
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		const FSlot& Slot = Children[Index];
		// Only collapsed children are left out; a hidden one still keeps its room.
		if (Slot.GetWidget()->GetVisibility() == EVisibility::Collapsed)
		{
			continue;
		}
		const FMargin Offset = Slot.OffsetAttr.Get();
		const FAnchors Anchors = Slot.AnchorsAttr.Get();
		const FVector2D Size = Slot.AutoSizeAttr.Get() ? Slot.GetWidget()->GetDesiredSize() : FVector2D(Offset.Right, Offset.Bottom);
		// A slot pinned to the top or left edge also needs room for its offset from that edge.
		const bool bDockedHorizontally = !Anchors.IsStretchedHorizontal() && (Anchors.Minimum.X == 0.0f || Anchors.Minimum.X == 1.0f);
		const bool bDockedVertically = !Anchors.IsStretchedVertical() && (Anchors.Minimum.Y == 0.0f || Anchors.Minimum.Y == 1.0f);
		// Slots overlap freely, so the largest need counts, not the sum. Offsets from the right or
		// bottom edge are usually negative, hence the absolute value: a child 100 wide with Left
		// -120 at anchor 1 asks for 220.
		FinalDesiredSize.X = FMath::Max(FinalDesiredSize.X, Size.X + (bDockedHorizontally ? FMath::Abs(Offset.Left) : 0.0f));
		FinalDesiredSize.Y = FMath::Max(FinalDesiredSize.Y, Size.Y + (bDockedVertically ? FMath::Abs(Offset.Top) : 0.0f));
	}
	return FinalDesiredSize;
}

int32 SConstraintCanvas::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
	FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	FArrangedChildren ArrangedChildren(EVisibility::Visible);
	ArrangeChildren(AllottedGeometry, ArrangedChildren);

	// Children arrive in ZOrder; each paints above the ones before it.
	return PaintArrangedChildren(Args, ArrangedChildren, MyCullingRect, OutDrawElements, LayerId, InWidgetStyle,
		bParentEnabled, EChildLayering::EachAbovePrevious);
}
