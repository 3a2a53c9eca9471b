// FSettingsCategory: the sections of one category, in registration order.
#pragma once

#include "CoreMinimal.h"
#include "ISettingsCategory.h"

class FSettingsCategory : public ISettingsCategory, public TSharedFromThis<FSettingsCategory>
{
public:
	FSettingsCategory(const FName& InName, const FText& InDisplayName);

	FName GetName() const override { return Name; }
	FText GetDisplayName() const override { return DisplayName; }
	ISettingsSectionPtr GetSection(const FName& SectionName) const override;
	int32 GetSections(TArray<ISettingsSectionPtr>& OutSections) const override;

	// Replaces a section of the same name, keeping its place.
	ISettingsSectionRef AddSection(const FName& SectionName, const FText& InDisplayName, const FText& Description,
		const TWeakObjectPtr<UObject>& SettingsObject);
	bool RemoveSection(const FName& SectionName);

private:
	FName Name;
	FText DisplayName;
	TArray<ISettingsSectionRef> Sections;
};
