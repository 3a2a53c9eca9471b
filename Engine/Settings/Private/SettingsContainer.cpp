/*
 * Groups settings sections by category and hands section work on to the category concerned. A
 * category comes into being with the first AddSection that names it, and lookups go through
 * FindCategory, a linear search by name.
 */
#include "SettingsContainer.h"

#include "SettingsCategory.h"

FSettingsContainer::FSettingsContainer(const FName& InName, const FText& InDisplayName)
	: Name(InName), DisplayName(InDisplayName)
{
}

ISettingsCategoryPtr FSettingsContainer::GetCategory(const FName& CategoryName) const
{
	return FindCategory(CategoryName);
}

int32 FSettingsContainer::GetCategories(TArray<ISettingsCategoryPtr>& OutCategories) const
{
	OutCategories.Reset();
	for (const TSharedRef<FSettingsCategory>& Category : Categories)
	{
		OutCategories.Add(Category);
	}
	return OutCategories.Num();
}

ISettingsSectionRef FSettingsContainer::AddSection(const FName& CategoryName, const FName& SectionName, const FText& InDisplayName,
	const FText& Description, const TWeakObjectPtr<UObject>& SettingsObject)
{
	TSharedPtr<FSettingsCategory> Category = FindCategory(CategoryName);
	if (!Category.IsValid())
	{
		// Add returns the new element's index, which picks out the stored reference. The
		// category's name doubles as its display name, since callers pass no separate text for it.
		Category = Categories[Categories.Add(MakeShared<FSettingsCategory>(CategoryName, FText::FromName(CategoryName)))];
	}
	return Category->AddSection(SectionName, InDisplayName, Description, SettingsObject);
}

bool FSettingsContainer::RemoveSection(const FName& CategoryName, const FName& SectionName)
{
	const TSharedPtr<FSettingsCategory> Category = FindCategory(CategoryName);
	// An unknown category gives false, just as a known category without that section does.
	return Category.IsValid() && Category->RemoveSection(SectionName);
}

void FSettingsContainer::GetAllSections(TArray<ISettingsSectionPtr>& OutSections) const
{
	TArray<ISettingsSectionPtr> CategorySections;
	for (const TSharedRef<FSettingsCategory>& Category : Categories)
	{
		// GetSections resets the array it is given, hence the scratch array; OutSections is only
		// appended to and keeps what it already held.
		Category->GetSections(CategorySections);
		OutSections.Append(CategorySections);
	}
}

TSharedPtr<FSettingsCategory> FSettingsContainer::FindCategory(const FName& CategoryName) const
{
	for (const TSharedRef<FSettingsCategory>& Category : Categories)
	{
		if (Category->GetName() == CategoryName)
		{
			return Category;
		}
	}
	return nullptr;
}
