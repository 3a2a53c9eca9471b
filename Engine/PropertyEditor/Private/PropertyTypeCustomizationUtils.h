// FPropertyTypeCustomizationUtils: what the details view hands its type customizations.
#pragma once

#include "CoreMinimal.h"
#include "EditorStyleSet.h"
#include "IPropertyTypeCustomization.h"

// Supplies type customizations with the regular and bold fonts of property rows, looked up in the
// editor style at each call, so nothing is cached here.
class FPropertyTypeCustomizationUtils : public IPropertyTypeCustomizationUtils
{
public:
	FSlateFontInfo GetRegularFont() const override { return FEditorStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont")); }
	FSlateFontInfo GetBoldFont() const override { return FEditorStyle::GetFontStyle(TEXT("PropertyWindow.BoldFont")); }
};
