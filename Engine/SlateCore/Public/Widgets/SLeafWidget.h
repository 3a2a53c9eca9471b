// SLeafWidget: a widget without children; it paints itself and computes its own desired size.
#pragma once

#include "CoreTypes.h"
#include "Widgets/SWidget.h"

class SLATECORE_API SLeafWidget : public SWidget
{
public:
	FChildren* GetChildren() override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;

protected:
	SLeafWidget();
};
