/*
 * Fixes the box panel to the horizontal axis and manages its slots, whose order is the layout
 * order.
 */
#include "Widgets/SHorizontalBox.h"

SHorizontalBox::SHorizontalBox() : SBoxPanel(Orient_Horizontal) {}

void SHorizontalBox::Construct(const FArguments& InArgs)
{
	for (FSlot* Slot : InArgs.Slots)
	{
		Children.Add(Slot);
	}
}

SHorizontalBox::FSlot& SHorizontalBox::AddSlot()
{
	FSlot* NewSlot = new FSlot();
	Children.Add(NewSlot);
	return *NewSlot;
}

SHorizontalBox::FSlot& SHorizontalBox::InsertSlot(int32 Index)
{
	// INDEX_NONE and indices at or past the end append instead.
	if (Index == INDEX_NONE || Index >= Children.Num())
	{
		return AddSlot();
	}
	FSlot* NewSlot = new FSlot();
	Children.Insert(NewSlot, Index);
	return *NewSlot;
}
