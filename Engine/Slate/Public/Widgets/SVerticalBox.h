// SVerticalBox: a box panel that lays its children out along the vertical axis.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SBoxPanel.h"

// The column twin of SHorizontalBox: it fixes the axis and names the shared size rules after
// height, leaving layout to SBoxPanel.
class SLATE_API SVerticalBox : public SBoxPanel
{
public:
	class FSlot : public TBoxPanelSlot<FSlot>
	{
	public:
		// Needed for a child to keep its own height, since a new slot starts out as fill with
		// coefficient 1.
		FSlot& AutoHeight() { return SetAutoSize(); }
		FSlot& FillHeight(float StretchCoefficient) { return SetFillSize(StretchCoefficient); }
		FSlot& MaxHeight(const TAttribute<float>& InMaxHeight) { return SetMaxSize(InMaxHeight); }
	};

	SLATE_BEGIN_ARGS(SVerticalBox) {}
		SLATE_SUPPORTS_SLOT(SVerticalBox::FSlot)
	SLATE_END_ARGS()

	SVerticalBox() : SBoxPanel(Orient_Vertical) {}
	void Construct(const FArguments& InArgs) { AddDeclaredSlots(InArgs.Slots); }

	// Allocates a bare slot, which Construct later hands to Children through AddDeclaredSlots.
	static FSlot& Slot() { return *(new FSlot()); }
	FSlot& AddSlot() { return InsertNewSlot<FSlot>(INDEX_NONE); }
	FSlot& InsertSlot(int32 Index) { return InsertNewSlot<FSlot>(Index); }
	FSlot& GetSlot(int32 SlotIndex) { return static_cast<FSlot&>(Children[SlotIndex]); }
};
