// FSettingsSection: a section of the settings registry, showing one settings object.
#pragma once

#include "CoreMinimal.h"
#include "ISettingsSection.h"

class FSettingsSection : public ISettingsSection
{
public:
	FSettingsSection(const TWeakPtr<ISettingsCategory>& InCategory, const FName& InName, const FText& InDisplayName,
		const FText& InDescription, const TWeakObjectPtr<UObject>& InSettingsObject);

	FName GetName() const override { return Name; }
	FText GetDisplayName() const override { return DisplayName; }
	FText GetDescription() const override { return Description; }
	TWeakPtr<ISettingsCategory> GetCategory() override { return Category; }
	TWeakObjectPtr<UObject> GetSettingsObject() const override { return SettingsObject; }

	bool CanEdit() const override;
	bool CanSave() const override;
	bool Save() override;
	FText GetSaveError() const override { return SaveError; }
	bool NotifySectionOnPropertyModified() override;
	// Handed out by reference so that the owner of the settings can bind its handler directly on
	// this section.
	FOnModified& OnModified() override { return ModifiedDelegate; }

private:
	// Weak because the category holds its sections by shared reference; a strong pointer back
	// would keep both alive forever.
	TWeakPtr<ISettingsCategory> Category;
	FName Name;
	FText DisplayName;
	FText Description;
	TWeakObjectPtr<UObject> SettingsObject;
	FOnModified ModifiedDelegate;
	// Empty until a write fails, and cleared by the next successful one.
	FText SaveError;
};
