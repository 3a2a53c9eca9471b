/*
 * Saves a settings object's config values to its ini file and keeps the reason when the write
 * fails. An edit comes in through NotifySectionOnPropertyModified, which lets the bound handler
 * decide and then calls Save; Save relies on CanSave, picks the file and leaves the outcome in
 * SaveError. The settings object is held weakly, so it is looked up again at each use.
 */
#include "SettingsSection.h"

#include "HAL/PlatformMisc.h"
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

// Returns false without touching SaveError when CanSave refuses, so an earlier message stays.
bool FSettingsSection::Save()
{
	if (!CanSave())
	{
		return false;
	}
	UObject* Object = SettingsObject.Get();
	// A default-config class keeps its settings with the project (Config/Default<Name>.ini), so an
	// edit made on the project's settings page is shared by everyone working on it; any other
	// config class in the file of its configuration name.
	const FString Filename = Object->GetClass()->HasAnyClassFlags(CLASS_DefaultConfig) ? Object->GetDefaultConfigFilename()
		: FConfigCacheIni::GetConfigFilename(Object->GetClass()->GetConfigName().ToString());
	const TSharedPtr<ISettingsCategory> PinnedCategory = Category.Pin();
	// Used for the log only, e.g. "Game/Tarnwick", or just "Tarnwick" once the category is gone.
	const FString Path = PinnedCategory.IsValid() ? PinnedCategory->GetName().ToString() + TEXT("/") + Name.ToString() : Name.ToString();
	if (!Object->TryUpdateDefaultConfigFile(Filename))
	{
		// Fetched before the formatting and logging below, which could replace the system's last
		// error.
		TCHAR Reason[256];
		FPlatformMisc::GetSystemErrorMessage(Reason, UE_ARRAY_COUNT(Reason), static_cast<int32>(FPlatformMisc::GetLastError()));
		SaveError = FText::FromString(FString::Printf(TEXT("Not saved to %s: %s"), *FConfigCacheIni::GetConfigFilename(Filename), Reason));
		UE_LOG(LogSettingsSection, Warning, TEXT("Settings %s could not be saved to %s: %s"), *Path, *Filename, Reason);
		return false;
	}
	SaveError = FText::GetEmpty();
	UE_LOG(LogSettingsSection, Log, TEXT("Settings %s saved to %s"), *Path, *Filename);
	return true;
}

bool FSettingsSection::NotifySectionOnPropertyModified()
{
	// With no handler bound the edit is saved; a handler returning false skips Save, and the
	// caller gets false as for a failed save.
	const bool bShouldSave = ModifiedDelegate.IsBound() ? ModifiedDelegate.Execute() : true;
	return bShouldSave && Save();
}
