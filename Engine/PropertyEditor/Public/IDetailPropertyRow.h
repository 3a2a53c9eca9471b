// IDetailPropertyRow: a property's row that a customization added through
// IDetailChildrenBuilder::AddProperty; it may adjust the row or replace its widgets.
#pragma once

#include "CoreMinimal.h"
#include "Internationalization/Text.h"
#include "Layout/Visibility.h"
#include "Misc/Attribute.h"
#include "Templates/SharedPointer.h"

class FDetailWidgetRow;
class IPropertyHandle;

class IDetailPropertyRow
{
public:
	virtual ~IDetailPropertyRow() = default;

	virtual TSharedPtr<IPropertyHandle> GetPropertyHandle() const = 0;
	virtual IDetailPropertyRow& DisplayName(const FText& InDisplayName) = 0;
	virtual IDetailPropertyRow& IsEnabled(const TAttribute<bool>& InIsEnabled) = 0;
	virtual IDetailPropertyRow& Visibility(const TAttribute<EVisibility>& InVisibility) = 0;
	// The row's own widgets instead of the standard ones; with bShowChildren the fields of a
	// structure still get their rows below it.
	virtual FDetailWidgetRow& CustomWidget(bool bShowChildren = false) = 0;
};
