// The factory delegate of property type customizations, and the identifier that narrows a
// customization down to some of the properties of its type.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Templates/SharedPointer.h"

class IPropertyHandle;
class IPropertyTypeCustomization;

DECLARE_DELEGATE_RetVal(TSharedRef<IPropertyTypeCustomization>, FOnGetPropertyTypeCustomizationInstance);

// Registered with a customization: it is then used only for the properties this accepts, ahead of
// a customization of the same type registered without an identifier.
class IPropertyTypeIdentifier
{
public:
	virtual ~IPropertyTypeIdentifier() = default;
	virtual bool IsPropertyTypeCustomized(const IPropertyHandle& PropertyHandle) const = 0;
};
