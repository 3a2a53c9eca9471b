// FCurveStructCustomization: how the details panel shows a float curve property
// (FRuntimeFloatCurve): one row, the property's name beside the curve's key editor
// (SCurveKeysEditor), instead of the curve's text, which no one can edit and which the value
// column cuts off. The property editor module registers it for every such property.
#pragma once

#include "CoreMinimal.h"
#include "IPropertyTypeCustomization.h"

class FCurveStructCustomization : public IPropertyTypeCustomization
{
public:
	static TSharedRef<IPropertyTypeCustomization> MakeInstance();

	void CustomizeHeader(TSharedRef<IPropertyHandle> PropertyHandle, FDetailWidgetRow& HeaderRow,
		IPropertyTypeCustomizationUtils& CustomizationUtils) override;
	// The keys are all in the header's editor: no rows of their own.
	void CustomizeChildren(TSharedRef<IPropertyHandle> PropertyHandle, IDetailChildrenBuilder& ChildBuilder,
		IPropertyTypeCustomizationUtils& CustomizationUtils) override;
};
