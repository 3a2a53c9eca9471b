/*
 * Pairs a widget with its geometry and offers one shared null pair, built on first use, for "no
 * widget".
 */
#include "Layout/ArrangedWidget.h"

#include "Widgets/SNullWidget.h"
#include "Widgets/SWidget.h"

FArrangedWidget::FArrangedWidget(const TSharedRef<SWidget>& InWidget, const FGeometry& InGeometry)
	: Geometry(InGeometry), Widget(InWidget)
{
}

const FArrangedWidget& FArrangedWidget::GetNullWidget()
{
	static const FArrangedWidget NullArrangedWidget(SNullWidget::NullWidget, FGeometry());
	return NullArrangedWidget;
}
