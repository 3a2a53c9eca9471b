#include "SettingsSection.h"

#include "UObject/Class.h"
#include "UObject/Object.h"

FSettingsSection::FSettingsSection(const TWeakPtr<ISettingsCategory>& InCategory, const FName& InName, const FText& InDisplayName,
	const FText& InDescription, const TWeakObjectPtr<UObject>& InSettingsObject)
	: Category(InCategory)
	, Name(InName)
	, DisplayName(InDisplayName)
	, Description(InDescription)
	, SettingsObject(InSettingsObject)
{
}

bool FSettingsSection::CanEdit() const
{
	return SettingsObject.IsValid();
}

bool FSettingsSection::CanSave() const
{
	const UObject* Object = SettingsObject.Get();
	return Object && Object->GetClass()->HasAnyClassFlags(CLASS_Config);
}

bool FSettingsSection::Save()
{
	if (!CanSave())
	{
		return false;
	}
	UObject* Object = SettingsObject.Get();
	// A default-config class keeps its settings with the project (Config/Default<Name>.ini), so an
	// edit made on the project's settings page is shared by everyone working on it.
	if (Object->GetClass()->HasAnyClassFlags(CLASS_DefaultConfig))
	{
		Object->UpdateDefaultConfigFile();
	}
	else
	{
		Object->SaveConfig();
	}
	return true;
}

bool FSettingsSection::NotifySectionOnPropertyModified()
{
	const bool bShouldSave = ModifiedDelegate.IsBound() ? ModifiedDelegate.Execute() : true;
	return bShouldSave && Save();
}
