// IDetailChildrenBuilder: what a property type customization adds below its header row.
#pragma once

#include "CoreMinimal.h"
#include "Internationalization/Text.h"
#include "Templates/SharedPointer.h"

class FDetailWidgetRow;
class IDetailPropertyRow;
class IPropertyHandle;

class IDetailChildrenBuilder
{
public:
	virtual ~IDetailChildrenBuilder() = default;

	// A row for a property, built as the panel builds any property's row (its own type
	// customization included).
	virtual IDetailPropertyRow& AddProperty(TSharedRef<IPropertyHandle> PropertyHandle) = 0;
	// A row with widgets of the caller's own.
	virtual FDetailWidgetRow& AddCustomRow(const FText& SearchString) = 0;
};
