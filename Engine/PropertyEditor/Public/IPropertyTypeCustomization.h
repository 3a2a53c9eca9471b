// IPropertyTypeCustomization: a custom editor for every property of one structure type, made by
// the factory registered with FPropertyEditorModule::RegisterCustomPropertyTypeLayout. The
// details panel asks it for the header row of the property, then for the rows below it.
#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Templates/SharedPointer.h"

class FDetailWidgetRow;
class IDetailChildrenBuilder;
class IPropertyHandle;

class IPropertyTypeCustomizationUtils
{
public:
	virtual ~IPropertyTypeCustomizationUtils() = default;
	// The fonts of the details panel.
	virtual FSlateFontInfo GetRegularFont() const = 0;
	virtual FSlateFontInfo GetBoldFont() const = 0;
};

class IPropertyTypeCustomization : public TSharedFromThis<IPropertyTypeCustomization>
{
public:
	virtual ~IPropertyTypeCustomization() = default;

	// Fills the row that shows the property itself. A row left without content is not shown.
	virtual void CustomizeHeader(TSharedRef<IPropertyHandle> PropertyHandle, FDetailWidgetRow& HeaderRow, IPropertyTypeCustomizationUtils& CustomizationUtils) = 0;
	// Adds the rows below the header; adding none leaves the structure's fields without rows.
	virtual void CustomizeChildren(TSharedRef<IPropertyHandle> PropertyHandle, IDetailChildrenBuilder& ChildBuilder, IPropertyTypeCustomizationUtils& CustomizationUtils) = 0;
};
