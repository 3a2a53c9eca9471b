#include "SettingsSection.h"

#include "ISettingsCategory.h"
#include "Misc/ConfigCacheIni.h"
#include "UObject/Class.h"
#include "UObject/Object.h"

DEFINE_LOG_CATEGORY_STATIC(LogSettingsSection, Log, All);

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
	FString Filename;
	if (Object->GetClass()->HasAnyClassFlags(CLASS_DefaultConfig))
	{
		Filename = Object->GetDefaultConfigFilename();
		Object->UpdateDefaultConfigFile();
	}
	else
	{
		Filename = FConfigCacheIni::GetConfigFilename(Object->GetClass()->GetConfigName().ToString());
		Object->SaveConfig();
	}

	// Saving flushed the file; one that is still unwritten failed (the config cache said why).
	const TSharedPtr<ISettingsCategory> PinnedCategory = Category.Pin();
	const FString Path = PinnedCategory.IsValid() ? PinnedCategory->GetName().ToString() + TEXT("/") + Name.ToString() : Name.ToString();
	if (!GConfig->Flush(false, Filename))
	{
		UE_LOG(LogSettingsSection, Warning, TEXT("Settings %s could not be saved to %s"), *Path, *Filename);
		return false;
	}
	UE_LOG(LogSettingsSection, Log, TEXT("Settings %s saved to %s"), *Path, *Filename);
	return true;
}

bool FSettingsSection::NotifySectionOnPropertyModified()
{
	const bool bShouldSave = ModifiedDelegate.IsBound() ? ModifiedDelegate.Execute() : true;
	return bShouldSave && Save();
}
