/*
 * Builds the single details row of a curve property: its name on one side and, as the value, an
 * SCurveKeysEditor that reads and writes through the same property handle; no child rows are
 * added.
 */
#include "CurveStructCustomization.h"

#include "DetailWidgetRow.h"
#include "PropertyHandle.h"
#include "SCurveKeysEditor.h"

TSharedRef<IPropertyTypeCustomization> FCurveStructCustomization::MakeInstance()
{
	return MakeShared<FCurveStructCustomization>();
}

void FCurveStructCustomization::CustomizeHeader(TSharedRef<IPropertyHandle> PropertyHandle, FDetailWidgetRow& HeaderRow,
	IPropertyTypeCustomizationUtils&)
{
	HeaderRow.NameContent()
	[
		PropertyHandle->CreatePropertyNameWidget()
	]
	.ValueContent()
	[
		SNew(SCurveKeysEditor, PropertyHandle)
	];
}

void FCurveStructCustomization::CustomizeChildren(TSharedRef<IPropertyHandle>, IDetailChildrenBuilder&, IPropertyTypeCustomizationUtils&)
{
}
