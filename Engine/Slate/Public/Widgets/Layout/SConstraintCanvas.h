// SConstraintCanvas: children placed by anchors, offsets and alignment.
//
// Per axis: a pinned slot (equal anchors) sits at the anchor point plus the offset's left/top,
// moved back by alignment times its size, and is as large as the offset's right/bottom (or its
// child's desired size with AutoSize). A stretched slot spans from the minimum anchor plus the
// offset's left/top to the maximum anchor minus the offset's right/bottom. Children paint and
// hit-test in ZOrder.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Layout/Anchors.h"
#include "Widgets/SPanel.h"

class SLATE_API SConstraintCanvas : public SPanel
{
public:
	class FSlot : public TSlotBase<FSlot>
	{
	public:
		FSlot()
			: TSlotBase<FSlot>(), OffsetAttr(FMargin(0.0f, 0.0f, 1.0f, 1.0f)), AnchorsAttr(FAnchors(0.0f)),
			  AlignmentAttr(FVector2D(0.5f, 0.5f)), AutoSizeAttr(false), ZOrderAttr(0.0f)
		{
		}

		FSlot& Offset(const TAttribute<FMargin>& InOffset)
		{
			OffsetAttr = InOffset;
			return *this;
		}
		FSlot& Anchors(const TAttribute<FAnchors>& InAnchors)
		{
			AnchorsAttr = InAnchors;
			return *this;
		}
		FSlot& Alignment(const TAttribute<FVector2D>& InAlignment)
		{
			AlignmentAttr = InAlignment;
			return *this;
		}
		FSlot& AutoSize(const TAttribute<bool>& InAutoSize)
		{
			AutoSizeAttr = InAutoSize;
			return *this;
		}
		FSlot& ZOrder(const TAttribute<float>& InZOrder)
		{
			ZOrderAttr = InZOrder;
			return *this;
		}

		TAttribute<FMargin> OffsetAttr;
		TAttribute<FAnchors> AnchorsAttr;
		TAttribute<FVector2D> AlignmentAttr;
		TAttribute<bool> AutoSizeAttr;
		TAttribute<float> ZOrderAttr;
	};

	// A canvas only places its children: it takes no pointer events of its own.
	SLATE_BEGIN_ARGS(SConstraintCanvas) { _Visibility = EVisibility::SelfHitTestInvisible; }
		SLATE_SUPPORTS_SLOT(SConstraintCanvas::FSlot)
	SLATE_END_ARGS()

	SConstraintCanvas();
	void Construct(const FArguments& InArgs);

	static FSlot& Slot() { return *(new FSlot()); }
	FSlot& AddSlot();
	int32 RemoveSlot(const TSharedRef<SWidget>& SlotWidget) { return Children.Remove(SlotWidget); }
	void ClearChildren() { Children.Empty(); }

	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	FChildren* GetChildren() override { return &Children; }
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
		FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
		bool bParentEnabled) const override;

private:
	// Slot indices in ZOrder (equal ZOrders keep their slot order); reused, not reallocated.
	void SortSlotsByZOrder(TArray<int32, TInlineAllocator<16>>& OutOrder) const;

	TPanelChildren<FSlot> Children;
};
