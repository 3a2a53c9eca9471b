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

	// The box's own slot type keeps the declarative slots and makes the new ones, so that
	// `+ Slot()` and AddSlot hand back the box's slot with its named size rules.
	template <typename BoxSlotType>
	void AddDeclaredSlots(const TArray<BoxSlotType*>& InSlots)
	{
		for (BoxSlotType* Slot : InSlots)
		{
			Children.Add(Slot);
		}
	}
	// A new slot at the index; at the end for INDEX_NONE or an index past the last slot.
	template <typename BoxSlotType>
	BoxSlotType& InsertNewSlot(int32 Index)
	{
		BoxSlotType* NewSlot = new BoxSlotType();
		if (Index == INDEX_NONE || Index >= Children.Num())
		{
			Children.Add(NewSlot);
		}
		else
		{
			Children.Insert(NewSlot, Index);
		}
		return *NewSlot;
	}

	TPanelChildren<FSlot> Children;
	const EOrientation Orientation;
};

// The declarative face of a box's slot: every setter hands back the box's own slot type, so a
// chain can mix the shared setters with the box's named size rules (AutoWidth, FillHeight, ...).
template <typename BoxSlotType>
class TBoxPanelSlot : public SBoxPanel::FSlot
{
public:
	BoxSlotType& HAlign(EHorizontalAlignment InHAlignment)
	{
		HAlignment = InHAlignment;
		return Self();
	}
	BoxSlotType& VAlign(EVerticalAlignment InVAlignment)
	{
		VAlignment = InVAlignment;
		return Self();
	}
	BoxSlotType& Padding(const TAttribute<FMargin>& InPadding)
	{
		SlotPadding = InPadding;
		return Self();
	}
	BoxSlotType& Padding(float Uniform) { return Padding(TAttribute<FMargin>(FMargin(Uniform))); }
	BoxSlotType& Padding(float Horizontal, float Vertical) { return Padding(TAttribute<FMargin>(FMargin(Horizontal, Vertical))); }
	BoxSlotType& Padding(float Left, float Top, float Right, float Bottom)
	{
		return Padding(TAttribute<FMargin>(FMargin(Left, Top, Right, Bottom)));
	}
	BoxSlotType& operator[](const TSharedRef<SWidget>& InWidget)
	{
		AttachWidget(InWidget);
		return Self();
	}
	BoxSlotType& Expose(BoxSlotType*& OutVarToInit)
	{
		OutVarToInit = &Self();
		return Self();
	}

protected:
	// The size rules along the box's axis, named after the axis by the box's slot.
	BoxSlotType& SetAutoSize()
	{
		SizeParam.SizeRule = SBoxPanel::FSizeParam::SizeRule_Auto;
		return Self();
	}
	BoxSlotType& SetFillSize(float StretchCoefficient)
	{
		SizeParam.SizeRule = SBoxPanel::FSizeParam::SizeRule_Stretch;
		SizeParam.Value = StretchCoefficient;
		return Self();
	}
	BoxSlotType& SetMaxSize(const TAttribute<float>& InMaxSize)
	{
		MaxSize = InMaxSize;
		return Self();
	}

private:
	BoxSlotType& Self() { return static_cast<BoxSlotType&>(*this); }
};

#include "Widgets/SHorizontalBox.h"
#include "Widgets/SVerticalBox.h"
