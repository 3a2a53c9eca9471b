/*
 * Gives childless widgets a shared empty child list and arranges nothing.
 */
#include "Widgets/SLeafWidget.h"

SLeafWidget::SLeafWidget() = default;

FChildren* SLeafWidget::GetChildren()
{
	return &FNoChildren::NoChildrenInstance;
}

void SLeafWidget::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const {}
