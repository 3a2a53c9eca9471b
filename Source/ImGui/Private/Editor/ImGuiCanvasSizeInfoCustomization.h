// The details panel's editor of an FImGuiCanvasSizeInfo: the size type's drop-down, with the
// custom width and height only for a custom canvas and the extend-to-viewport option only for a
// custom or desktop canvas. Rows that do not apply collapse, so a viewport-sized canvas shows the
// drop-down alone; they follow the size type as it is edited.
#pragma once

#include "CoreMinimal.h"
#include "IPropertyTypeCustomization.h"

class FImGuiCanvasSizeInfoCustomization : public IPropertyTypeCustomization
{
public:
	// The factory registered with the property editor for "ImGuiCanvasSizeInfo".
	static TSharedRef<IPropertyTypeCustomization> MakeInstance();

	void CustomizeHeader(TSharedRef<IPropertyHandle> InStructPropertyHandle, FDetailWidgetRow& InHeaderRow,
		IPropertyTypeCustomizationUtils& InStructCustomizationUtils) override;

	// The header row holds everything: the fields get no rows of their own.
	void CustomizeChildren(TSharedRef<IPropertyHandle> InStructPropertyHandle, IDetailChildrenBuilder& InChildBuilder,
		IPropertyTypeCustomizationUtils& InStructCustomizationUtils) override;
};
