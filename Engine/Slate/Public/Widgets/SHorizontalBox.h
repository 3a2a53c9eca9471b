// SHorizontalBox: a box panel that lays its children out along the horizontal axis.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SBoxPanel.h"

// Puts width names on the axis-neutral sizing of SBoxPanel, which does the layout. Declared and
// added slots alike are this class's own FSlot.
class SLATE_API SHorizontalBox : public SBoxPanel
{
public:
	class FSlot : public TBoxPanelSlot<FSlot>
	{
	public:
		FSlot& AutoWidth() { return SetAutoSize(); }
		// Coefficients are relative: with 400 left by the auto slots, uncapped slots of 1 and 3
		// get 100 and 300.
		FSlot& FillWidth(float StretchCoefficient) { return SetFillSize(StretchCoefficient); }
		FSlot& MaxWidth(const TAttribute<float>& InMaxWidth) { return SetMaxSize(InMaxWidth); }
	};

	SLATE_BEGIN_ARGS(SHorizontalBox) {}
		SLATE_SUPPORTS_SLOT(SHorizontalBox::FSlot)
	SLATE_END_ARGS()

	SHorizontalBox() : SBoxPanel(Orient_Horizontal) {}
	void Construct(const FArguments& InArgs) { AddDeclaredSlots(InArgs.Slots); }

	static FSlot& Slot() { return *(new FSlot()); }
	FSlot& AddSlot() { return InsertNewSlot<FSlot>(INDEX_NONE); }
	FSlot& InsertSlot(int32 Index) { return InsertNewSlot<FSlot>(Index); }
	// The downcast relies on every slot having been made as this FSlot.
	FSlot& GetSlot(int32 SlotIndex) { return static_cast<FSlot&>(Children[SlotIndex]); }
};
