// FArrangedWidget: a widget together with the geometry its parent arranged it at.
#pragma once

#include "CoreTypes.h"
#include "Layout/Geometry.h"
#include "Templates/SharedPointer.h"

class SWidget;

class SLATECORE_API FArrangedWidget
{
public:
	FArrangedWidget(const TSharedRef<SWidget>& InWidget, const FGeometry& InGeometry);

	// The null widget at an empty geometry: what a search returns when it finds nothing.
	static const FArrangedWidget& GetNullWidget();

	SWidget* GetWidgetPtr() const { return &Widget.Get(); }

	bool operator==(const FArrangedWidget& Other) const { return Widget == Other.Widget; }

	FGeometry Geometry;
	TSharedRef<SWidget> Widget;
};
