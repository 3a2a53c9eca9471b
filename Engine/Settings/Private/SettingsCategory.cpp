/*
 * Keeps a category's sections in an array and finds them by name with a linear search. AddSection
 * keeps the names unique, which lets GetSection stop at the first match.
 */
#include "SettingsCategory.h"

#include "SettingsSection.h"

FSettingsCategory::FSettingsCategory(const FName& InName, const FText& InDisplayName)
	: Name(InName), DisplayName(InDisplayName)
{
}

ISettingsSectionPtr FSettingsCategory::GetSection(const FName& SectionName) const
{
	for (const ISettingsSectionRef& Section : Sections)
	{
		if (Section->GetName() == SectionName)
		{
			return Section;
		}
	}
	return nullptr;
}

int32 FSettingsCategory::GetSections(TArray<ISettingsSectionPtr>& OutSections) const
{
	OutSections.Reset();
	for (const ISettingsSectionRef& Section : Sections)
	{
		OutSections.Add(Section);
	}
	return OutSections.Num();
}

ISettingsSectionRef FSettingsCategory::AddSection(const FName& SectionName, const FText& InDisplayName, const FText& Description,
	const TWeakObjectPtr<UObject>& SettingsObject)
{
	// AsShared needs this category to be owned by a shared pointer already, as it is when
	// FSettingsContainer creates it with MakeShared.
	ISettingsSectionRef Section = MakeShared<FSettingsSection>(AsShared(), SectionName, InDisplayName, Description, SettingsObject);
	for (ISettingsSectionRef& Existing : Sections)
	{
		if (Existing->GetName() == SectionName)
		{
			// Assigning into the slot preserves the order; whoever still holds the old section has
			// one that GetSection no longer returns.
			Existing = Section;
			return Section;
		}
	}
	Sections.Add(Section);
	return Section;
}

bool FSettingsCategory::RemoveSection(const FName& SectionName)
{
	return Sections.RemoveAll([&SectionName](const ISettingsSectionRef& Section) { return Section->GetName() == SectionName; }) > 0;
}
