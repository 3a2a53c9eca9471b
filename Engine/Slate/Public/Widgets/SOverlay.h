// SOverlay: children stacked on top of each other, each filling the overlay (within its slot's
// alignment and padding). Slots are kept ordered by Z-order: a higher Z-order paints later, on a
// higher layer, and is hit first.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SPanel.h"

class SLATE_API SOverlay : public SPanel
{
public:
	class FOverlaySlot : public TSlotBase<FOverlaySlot>,
						 public TSupportsContentAlignmentMixin<FOverlaySlot>,
						 public TSupportsContentPaddingMixin<FOverlaySlot>
	{
	public:
		FOverlaySlot() : TSlotBase<FOverlaySlot>(), TSupportsContentAlignmentMixin<FOverlaySlot>(HAlign_Fill, VAlign_Fill), ZOrder(0) {}

		int32 ZOrder;
	};

	SLATE_BEGIN_ARGS(SOverlay) {}
		SLATE_SUPPORTS_SLOT(SOverlay::FOverlaySlot)
	SLATE_END_ARGS()

	SOverlay();
	void Construct(const FArguments& InArgs);

	// A slot for the declarative `+ SOverlay::Slot()` syntax.
	static FOverlaySlot& Slot() { return *(new FOverlaySlot()); }

	// Adds a slot at the Z-order, after the slots of the same Z-order; INDEX_NONE puts it above
	// every slot there is.
	FOverlaySlot& AddSlot(int32 ZOrder = INDEX_NONE);
	// Removes the slot of the widget; false if the widget is not a child.
	bool RemoveSlot(TSharedRef<SWidget> Widget);
	// Removes the first slot of the Z-order (the last slot for INDEX_NONE).
	void RemoveSlot(int32 ZOrder = INDEX_NONE);
	void ClearChildren();
	int32 GetNumWidgets() const { return Children.Num(); }

	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	FChildren* GetChildren() override { return &Children; }
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
		FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
		bool bParentEnabled) const override;

private:
	TPanelChildren<FOverlaySlot> Children;
};
