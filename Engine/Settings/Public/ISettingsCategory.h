// ISettingsCategory: a group of settings sections within a container ("Plugins" in "Project").
#pragma once

#include "CoreMinimal.h"
#include "Containers/Array.h"
#include "Internationalization/Text.h"
#include "ISettingsSection.h"
#include "Templates/SharedPointer.h"
#include "UObject/NameTypes.h"

class ISettingsCategory
{
public:
	virtual ~ISettingsCategory() = default;

	virtual FName GetName() const = 0;
	virtual FText GetDisplayName() const = 0;
	// The section of that name, or null.
	virtual ISettingsSectionPtr GetSection(const FName& SectionName) const = 0;
	// The sections in the order they were registered. Returns their number.
	virtual int32 GetSections(TArray<ISettingsSectionPtr>& OutSections) const = 0;
};

using ISettingsCategoryPtr = TSharedPtr<ISettingsCategory>;
using ISettingsCategoryRef = TSharedRef<ISettingsCategory>;
