// FSettingsContainer: the categories of one container, in the order they were first used.
#pragma once

#include "CoreMinimal.h"
#include "ISettingsContainer.h"

class FSettingsCategory;

class FSettingsContainer : public ISettingsContainer
{
public:
	FSettingsContainer(const FName& InName, const FText& InDisplayName);

	FName GetName() const override { return Name; }
	FText GetDisplayName() const override { return DisplayName; }
	ISettingsCategoryPtr GetCategory(const FName& CategoryName) const override;
	int32 GetCategories(TArray<ISettingsCategoryPtr>& OutCategories) const override;

	// Makes the category when needed.
	ISettingsSectionRef AddSection(const FName& CategoryName, const FName& SectionName, const FText& InDisplayName,
		const FText& Description, const TWeakObjectPtr<UObject>& SettingsObject);
	// An emptied category stays listed, as the settings pages keep their layout.
	bool RemoveSection(const FName& CategoryName, const FName& SectionName);
	// Every section of every category.
	void GetAllSections(TArray<ISettingsSectionPtr>& OutSections) const;

private:
	TSharedPtr<FSettingsCategory> FindCategory(const FName& CategoryName) const;

	FName Name;
	FText DisplayName;
	TArray<TSharedRef<FSettingsCategory>> Categories;
};
