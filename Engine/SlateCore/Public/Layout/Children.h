// Children of widgets: the FChildren interface every widget answers through GetChildren, and the
// slot containers panels are built from.
//
//   FNoChildren            leaf widgets
//   TSupportsOneChildMixin one slot that is its own children list (compound widgets, borders)
//   TPanelChildren<Slot>   an owned, ordered list of slots (overlays, boxes, canvases)
// plus the slot mixins for alignment and padding that arranging reads.
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Layout/Margin.h"
#include "Misc/AssertionMacros.h"
#include "Misc/Attribute.h"
#include "SlotBase.h"
#include "Templates/SharedPointer.h"
#include "Types/SlateEnums.h"

#include <algorithm>

class SWidget;

class SLATECORE_API FChildren
{
public:
	explicit FChildren(SWidget* InOwner) : Owner(InOwner) {}
	virtual ~FChildren() = default;

	virtual int32 Num() const = 0;
	virtual TSharedRef<SWidget> GetChildAt(int32 Index) = 0;
	virtual TSharedRef<const SWidget> GetChildAt(int32 Index) const = 0;
	virtual const FSlotBase& GetSlotAt(int32 ChildIndex) const = 0;

	SWidget& GetOwner() const { return *Owner; }

protected:
	SWidget* Owner;
};

// What a widget without children returns.
class SLATECORE_API FNoChildren : public FChildren
{
public:
	explicit FNoChildren(SWidget* InOwner = nullptr) : FChildren(InOwner) {}

	// Shared by every leaf widget.
	static FNoChildren NoChildrenInstance;

	int32 Num() const override { return 0; }
	TSharedRef<SWidget> GetChildAt(int32 Index) override;
	TSharedRef<const SWidget> GetChildAt(int32 Index) const override;
	const FSlotBase& GetSlotAt(int32 ChildIndex) const override;
};

// HAlign / VAlign on a slot.
template <typename MixedIntoType>
class TSupportsContentAlignmentMixin
{
public:
	TSupportsContentAlignmentMixin(EHorizontalAlignment InHAlign, EVerticalAlignment InVAlign)
		: HAlignment(InHAlign), VAlignment(InVAlign)
	{
	}

	MixedIntoType& HAlign(EHorizontalAlignment InHAlignment)
	{
		HAlignment = InHAlignment;
		return *static_cast<MixedIntoType*>(this);
	}

	MixedIntoType& VAlign(EVerticalAlignment InVAlignment)
	{
		VAlignment = InVAlignment;
		return *static_cast<MixedIntoType*>(this);
	}

	EHorizontalAlignment HAlignment;
	EVerticalAlignment VAlignment;
};

// Padding on a slot.
template <typename MixedIntoType>
class TSupportsContentPaddingMixin
{
public:
	TSupportsContentPaddingMixin() : SlotPadding(FMargin(0.0f)) {}

	MixedIntoType& Padding(const TAttribute<FMargin>& InPadding)
	{
		SlotPadding = InPadding;
		return *static_cast<MixedIntoType*>(this);
	}
	MixedIntoType& Padding(float Uniform) { return Padding(TAttribute<FMargin>(FMargin(Uniform))); }
	MixedIntoType& Padding(float Horizontal, float Vertical)
	{
		return Padding(TAttribute<FMargin>(FMargin(Horizontal, Vertical)));
	}
	MixedIntoType& Padding(float Left, float Top, float Right, float Bottom)
	{
		return Padding(TAttribute<FMargin>(FMargin(Left, Top, Right, Bottom)));
	}

	TAttribute<FMargin> SlotPadding;
};

// A single slot that is also its owner's children list.
template <typename MixedIntoType>
class TSupportsOneChildMixin : public FChildren, public TSlotBase<MixedIntoType>
{
public:
	explicit TSupportsOneChildMixin(SWidget* InOwner) : FChildren(InOwner), TSlotBase<MixedIntoType>()
	{
		this->AttachWidgetParent(InOwner);
	}

	int32 Num() const override { return 1; }

	TSharedRef<SWidget> GetChildAt(int32 ChildIndex) override
	{
		checkf(ChildIndex == 0, TEXT("A single-child slot has no child %d"), ChildIndex);
		return this->GetWidget();
	}

	TSharedRef<const SWidget> GetChildAt(int32 ChildIndex) const override
	{
		checkf(ChildIndex == 0, TEXT("A single-child slot has no child %d"), ChildIndex);
		return this->GetWidget();
	}

	const FSlotBase& GetSlotAt(int32 ChildIndex) const override
	{
		checkf(ChildIndex == 0, TEXT("A single-child slot has no slot %d"), ChildIndex);
		return *this;
	}
};

// The slot of compound widgets: one child, aligned and padded within the widget (fill by default).
class FSimpleSlot : public TSupportsOneChildMixin<FSimpleSlot>,
					public TSupportsContentAlignmentMixin<FSimpleSlot>,
					public TSupportsContentPaddingMixin<FSimpleSlot>
{
public:
	explicit FSimpleSlot(SWidget* InParent)
		: TSupportsOneChildMixin<FSimpleSlot>(InParent), TSupportsContentAlignmentMixin<FSimpleSlot>(HAlign_Fill, VAlign_Fill)
	{
	}
};

// The ordered slots of a panel. The panel owns its slots: a slot added with Add (usually made by
// `new` in a widget's Slot() function or the declarative `+ SPanel::Slot()`) is deleted when it is
// removed or when the panel dies.
template <typename SlotType>
class TPanelChildren : public FChildren
{
public:
	explicit TPanelChildren(SWidget* InOwner) : FChildren(InOwner) {}
	~TPanelChildren() override { Empty(); }

	TPanelChildren(const TPanelChildren&) = delete;
	TPanelChildren& operator=(const TPanelChildren&) = delete;

	int32 Num() const override { return Slots.Num(); }

	TSharedRef<SWidget> GetChildAt(int32 Index) override { return Slots[Index]->GetWidget(); }
	TSharedRef<const SWidget> GetChildAt(int32 Index) const override { return Slots[Index]->GetWidget(); }
	const FSlotBase& GetSlotAt(int32 ChildIndex) const override { return *Slots[ChildIndex]; }

	// Takes ownership of the slot; returns its index.
	int32 Add(SlotType* Slot)
	{
		checkf(Slot != nullptr, TEXT("Adding a null slot to a panel (panel has %d slots)"), Slots.Num());
		Slot->AttachWidgetParent(Owner);
		return Slots.Add(Slot);
	}

	void Insert(SlotType* Slot, int32 Index)
	{
		checkf(Slot != nullptr, TEXT("Inserting a null slot at %d"), Index);
		Slot->AttachWidgetParent(Owner);
		Slots.Insert(Slot, Index);
	}

	void RemoveAt(int32 Index)
	{
		SlotType* Slot = Slots[Index];
		Slots.RemoveAt(Index);
		delete Slot;
	}

	// Removes the slot holding this widget; returns the index it had, or INDEX_NONE.
	int32 Remove(const TSharedRef<SWidget>& SlotWidget)
	{
		for (int32 Index = 0; Index < Slots.Num(); ++Index)
		{
			if (Slots[Index]->GetWidget() == SlotWidget)
			{
				RemoveAt(Index);
				return Index;
			}
		}
		return INDEX_NONE;
	}

	void Empty(int32 Slack = 0)
	{
		// Slots are deleted from the last so that indices of the remaining ones stay valid
		// should a child's destruction look at its parent.
		while (Slots.Num() > 0)
		{
			RemoveAt(Slots.Num() - 1);
		}
		Slots.Empty(Slack);
	}

	void Reserve(int32 NumToReserve) { Slots.Reserve(NumToReserve); }

	// Moves the slot at IndexToMove so that it ends up at IndexToDestination.
	void Move(int32 IndexToMove, int32 IndexToDestination)
	{
		SlotType* Slot = Slots[IndexToMove];
		Slots.RemoveAt(IndexToMove);
		Slots.Insert(Slot, IndexToDestination);
	}

	void Swap(int32 IndexA, int32 IndexB) { Slots.Swap(IndexA, IndexB); }

	// Orders the slots by a predicate on two slots, keeping the order of equal ones.
	template <typename PredicateType>
	void StableSort(const PredicateType& Predicate)
	{
		std::stable_sort(Slots.GetData(), Slots.GetData() + Slots.Num(),
			[&Predicate](const SlotType* A, const SlotType* B) { return Predicate(*A, *B); });
	}

	bool IsValidIndex(int32 Index) const { return Slots.IsValidIndex(Index); }
	SlotType& operator[](int32 Index) { return *Slots[Index]; }
	const SlotType& operator[](int32 Index) const { return *Slots[Index]; }

private:
	TArray<SlotType*> Slots;
};
