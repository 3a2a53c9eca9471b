// FSlotBase: the place in a parent widget that holds one child widget.
//
// A slot ties its child to the owning widget (the child's GetParentWidget answers the owner)
// from the moment both are known: when a widget is put into a slot that already belongs to a
// panel, or when a slot holding a widget is added to a panel.
#pragma once

#include "CoreTypes.h"
#include "Templates/SharedPointer.h"

class SWidget;

class SLATECORE_API FSlotBase
{
public:
	// An empty slot holds the null widget.
	FSlotBase();
	explicit FSlotBase(const TSharedRef<SWidget>& InWidget);
	virtual ~FSlotBase();

	FSlotBase(const FSlotBase&) = delete;
	FSlotBase& operator=(const FSlotBase&) = delete;

	// The slot now belongs to this widget; its child gets it as parent.
	void AttachWidgetParent(SWidget* InParent);

	// Puts a widget into the slot; the previous one is detached from the owner.
	void AttachWidget(const TSharedRef<SWidget>& InWidget);

	// Takes the widget out, leaving the null widget; returns the removed widget.
	TSharedRef<SWidget> DetachWidget();

	const TSharedRef<SWidget>& GetWidget() const { return Widget; }
	SWidget* GetOwnerWidget() const { return RawParentPtr; }

protected:
	SWidget* RawParentPtr;

private:
	void DetachParentFromContent();

	TSharedRef<SWidget> Widget;
};

// A slot type that supports the declarative `Slot()[ SNew(...) ]` syntax.
template <typename SlotType>
class TSlotBase : public FSlotBase
{
public:
	TSlotBase() : FSlotBase() {}
	explicit TSlotBase(const TSharedRef<SWidget>& InWidget) : FSlotBase(InWidget) {}

	SlotType& operator[](const TSharedRef<SWidget>& InChildWidget)
	{
		this->AttachWidget(InChildWidget);
		return static_cast<SlotType&>(*this);
	}

	// Lets the declaring code keep a pointer to the slot.
	SlotType& Expose(SlotType*& OutVarToInit)
	{
		OutVarToInit = static_cast<SlotType*>(this);
		return static_cast<SlotType&>(*this);
	}
};
