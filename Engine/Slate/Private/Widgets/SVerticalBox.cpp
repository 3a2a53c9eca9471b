/*
 * Fixes the box panel to the vertical axis and manages its slots, whose order is the layout order.
 */
#include "Widgets/SVerticalBox.h"

SVerticalBox::SVerticalBox() : SBoxPanel(Orient_Vertical) {}

void SVerticalBox::Construct(const FArguments& InArgs)
{
	for (FSlot* Slot : InArgs.Slots)
	{
		Children.Add(Slot);
	}
}

SVerticalBox::FSlot& SVerticalBox::AddSlot()
{
	FSlot* NewSlot = new FSlot();
	Children.Add(NewSlot);
	return *NewSlot;
}

SVerticalBox::FSlot& SVerticalBox::InsertSlot(int32 Index)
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
