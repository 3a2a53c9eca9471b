// The details panel's editor of an FImGuiKeyInfo (the toggle-input shortcut): one row with the key
// selector and a tri-state check box per modifier, in place of a row per field.
#pragma once

#include "CoreMinimal.h"
#include "IPropertyTypeCustomization.h"

class FImGuiKeyInfoCustomization : public IPropertyTypeCustomization
{
public:
	// The factory registered with the property editor for "ImGuiKeyInfo".
	static TSharedRef<IPropertyTypeCustomization> MakeInstance();

	void CustomizeHeader(TSharedRef<IPropertyHandle> InStructPropertyHandle, FDetailWidgetRow& InHeaderRow,
		IPropertyTypeCustomizationUtils& InStructCustomizationUtils) override;

	// The header row holds everything: the fields get no rows of their own.
	void CustomizeChildren(TSharedRef<IPropertyHandle> InStructPropertyHandle, IDetailChildrenBuilder& InChildBuilder,
		IPropertyTypeCustomizationUtils& InStructCustomizationUtils) override;
};
