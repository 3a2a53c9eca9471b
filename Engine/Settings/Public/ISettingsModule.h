// ISettingsModule: the "Settings" editor module, which keeps what the editor's settings pages
// show. Containers ("Project", "Editor") hold categories ("Game") which hold sections ("Tarnwick");
// a section shows one settings object. An edit of a registered section's object (announced by
// FCoreUObjectDelegates::OnObjectPropertyChanged, as the property editor raises it) is saved
// through the section at once, so it is still there at the next start.
//
//   ISettingsModule* Settings = FModuleManager::GetModulePtr<ISettingsModule>("Settings");
//   Settings->RegisterSettings("Project", "Game", "Tarnwick", DisplayName, Description, Object);
//   Settings->UnregisterSettings("Project", "Game", "Tarnwick");
#pragma once

#include "CoreMinimal.h"
#include "Containers/Array.h"
#include "ISettingsContainer.h"
#include "ISettingsSection.h"
#include "Modules/ModuleInterface.h"
#include "UObject/WeakObjectPtrTemplates.h"

class ISettingsModule : public IModuleInterface
{
public:
	// Adds (or replaces) a section showing SettingsObject; the container and the category are made
	// when they do not exist yet.
	virtual ISettingsSectionPtr RegisterSettings(const FName& ContainerName, const FName& CategoryName, const FName& SectionName,
		const FText& DisplayName, const FText& Description, const TWeakObjectPtr<UObject>& SettingsObject) = 0;
	// Removes the section; unknown names are ignored.
	virtual void UnregisterSettings(const FName& ContainerName, const FName& CategoryName, const FName& SectionName) = 0;

	// The names of the containers, in the order they were made.
	virtual void GetContainerNames(TArray<FName>& OutNames) const = 0;
	// The container of that name, or null.
	virtual ISettingsContainerPtr GetContainer(const FName& ContainerName) = 0;
};
