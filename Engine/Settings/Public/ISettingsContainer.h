// ISettingsContainer: the top level of the settings ("Project", "Editor"), holding categories.
#pragma once

#include "CoreMinimal.h"
#include "Containers/Array.h"
#include "Internationalization/Text.h"
#include "ISettingsCategory.h"
#include "Templates/SharedPointer.h"
#include "UObject/NameTypes.h"

class ISettingsContainer
{
public:
	virtual ~ISettingsContainer() = default;

	virtual FName GetName() const = 0;
	virtual FText GetDisplayName() const = 0;
	// The category of that name, or null.
	virtual ISettingsCategoryPtr GetCategory(const FName& CategoryName) const = 0;
	// The categories in the order they were first used. Returns their number.
	virtual int32 GetCategories(TArray<ISettingsCategoryPtr>& OutCategories) const = 0;
};

using ISettingsContainerPtr = TSharedPtr<ISettingsContainer>;
using ISettingsContainerRef = TSharedRef<ISettingsContainer>;
