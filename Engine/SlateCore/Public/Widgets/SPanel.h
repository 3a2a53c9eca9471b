// SPanel: a widget that arranges any number of children. Derived panels arrange; SPanel paints
// every visible arranged child, all on the same layer by default.
#pragma once

#include "CoreTypes.h"
#include "Widgets/SWidget.h"

class SLATECORE_API SPanel : public SWidget
{
public:
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
		FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
		bool bParentEnabled) const override;

protected:
	SPanel();

	// How the children share layers: all on the panel's layer, or each one above everything the
	// children before it painted (overlays, canvases).
	enum class EChildLayering
	{
		SameLayer,
		EachAbovePrevious,
	};

	// Paints the children in order; returns the highest layer any of them used.
	int32 PaintArrangedChildren(const FPaintArgs& Args, const FArrangedChildren& ArrangedChildren,
		const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements, int32 LayerId,
		const FWidgetStyle& InWidgetStyle, bool bParentEnabled, EChildLayering Layering = EChildLayering::SameLayer) const;
};
