/*
 * Ties one child widget to a parent and keeps the child's parent link in step as either changes.
 * An empty slot holds the shared null widget, which is never given a parent.
 */
#include "SlotBase.h"

#include "Widgets/SNullWidget.h"
#include "Widgets/SWidget.h"

FSlotBase::FSlotBase() : RawParentPtr(nullptr), Widget(SNullWidget::NullWidget) {}

FSlotBase::FSlotBase(const TSharedRef<SWidget>& InWidget) : RawParentPtr(nullptr), Widget(InWidget) {}

FSlotBase::~FSlotBase()
{
	DetachParentFromContent();
}

void FSlotBase::AttachWidgetParent(SWidget* InParent)
{
	if (RawParentPtr == InParent)
	{
		return;
	}
	// The old link must go while RawParentPtr still names the old parent.
	DetachParentFromContent();
	RawParentPtr = InParent;
	if (RawParentPtr != nullptr && Widget != SNullWidget::NullWidget)
	{
		Widget->AssignParentWidget(RawParentPtr);
	}
}

void FSlotBase::AttachWidget(const TSharedRef<SWidget>& InWidget)
{
	DetachParentFromContent();
	Widget = InWidget;
	if (RawParentPtr != nullptr && Widget != SNullWidget::NullWidget)
	{
		Widget->AssignParentWidget(RawParentPtr);
	}
}

// RawParentPtr is kept, so a widget attached later gets the same parent.
TSharedRef<SWidget> FSlotBase::DetachWidget()
{
	DetachParentFromContent();
	TSharedRef<SWidget> Removed = Widget;
	Widget = SNullWidget::NullWidget;
	return Removed;
}

void FSlotBase::DetachParentFromContent()
{
	if (RawParentPtr != nullptr && Widget != SNullWidget::NullWidget)
	{
		Widget->ConditionallyDetatchParentWidget(RawParentPtr);
	}
}
