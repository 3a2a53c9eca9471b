// SNullWidget::NullWidget: the widget an empty slot holds. It is hidden, has no size and never
// gets a parent, so one shared instance serves every empty slot.
#pragma once

#include "CoreTypes.h"
#include "Templates/SharedPointer.h"

class SWidget;

class SLATECORE_API SNullWidget
{
public:
	static TSharedRef<SWidget> NullWidget;
};
