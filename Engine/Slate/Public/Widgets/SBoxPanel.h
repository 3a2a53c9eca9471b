// SBoxPanel: children in a row (SHorizontalBox) or a column (SVerticalBox).
//
// Along the panel's axis each slot either takes its child's desired size (auto) or a share of
// the space left by the auto slots (fill, in proportion to its coefficient); a slot's maximum
// size caps either. Across the axis each child is aligned within the panel. Padding surrounds
// each child inside its slot.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Widgets/SPanel.h"

class SLATE_API SBoxPanel : public SPanel
{
public:
	// How a slot is sized along the panel's axis.
	struct FSizeParam
	{
		enum ESizeRule
		{
			SizeRule_Auto,
			SizeRule_Stretch,
		};

		ESizeRule SizeRule = SizeRule_Stretch;
		float Value = 1.0f;
	};

	class SLATE_API FSlot : public TSlotBase<FSlot>,
							public TSupportsContentAlignmentMixin<FSlot>,
							public TSupportsContentPaddingMixin<FSlot>
	{
	public:
		FSlot() : TSlotBase<FSlot>(), TSupportsContentAlignmentMixin<FSlot>(HAlign_Fill, VAlign_Fill), MaxSize(0.0f) {}

		FSizeParam SizeParam;
		// No cap when zero or less.
		TAttribute<float> MaxSize;
	};

	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	FChildren* GetChildren() override { return &Children; }

	int32 NumSlots() const { return Children.Num(); }
	// Removes the slot of the widget; its former index, or INDEX_NONE.
	int32 RemoveSlot(const TSharedRef<SWidget>& SlotWidget) { return Children.Remove(SlotWidget); }
	void ClearChildren() { Children.Empty(); }

protected:
	explicit SBoxPanel(EOrientation InOrientation);

	TPanelChildren<FSlot> Children;
	const EOrientation Orientation;
};

#include "Widgets/SHorizontalBox.h"
#include "Widgets/SVerticalBox.h"
