/*
 * Paints a widget with any number of children: they are arranged first, then painted in order, and
 * the highest layer reached is returned. Unlike a compound widget, the panel hands the style on
 * unchanged.
 */
#include "Widgets/SPanel.h"

#include "Rendering/DrawElements.h"
#include "Styling/WidgetStyle.h"
#include "Types/PaintArgs.h"

SPanel::SPanel() = default;

int32 SPanel::OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
	FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	FArrangedChildren ArrangedChildren(EVisibility::Visible);
	ArrangeChildren(AllottedGeometry, ArrangedChildren);
	return PaintArrangedChildren(Args, ArrangedChildren, MyCullingRect, OutDrawElements, LayerId, InWidgetStyle, bParentEnabled);
}

int32 SPanel::PaintArrangedChildren(const FPaintArgs& Args, const FArrangedChildren& ArrangedChildren,
	const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements, int32 LayerId,
	const FWidgetStyle& InWidgetStyle, bool bParentEnabled, EChildLayering Layering) const
{
	// Starting at LayerId makes a panel without arranged children return its input layer.
	int32 MaxLayerId = LayerId;
	const FPaintArgs NewArgs = Args.WithNewParent(this);
	const bool bChildrenEnabled = ShouldBeEnabled(bParentEnabled);
	for (int32 ChildIndex = 0; ChildIndex < ArrangedChildren.Num(); ++ChildIndex)
	{
		const FArrangedWidget& CurWidget = ArrangedChildren[ChildIndex];
		// With EachAbovePrevious and LayerId 5, the first child paints at 6; if it returns 8, the
		// next starts at 9. Otherwise each child starts at 5.
		const int32 ChildLayerId = Layering == EChildLayering::EachAbovePrevious ? MaxLayerId + 1 : LayerId;
		const int32 CurWidgetsMaxLayerId = CurWidget.Widget->Paint(
			NewArgs, CurWidget.Geometry, MyCullingRect, OutDrawElements, ChildLayerId, InWidgetStyle, bChildrenEnabled);
		MaxLayerId = FMath::Max(MaxLayerId, CurWidgetsMaxLayerId);
	}
	return MaxLayerId;
}
