// FSettingsModule: the registry behind ISettingsModule, and the part of the settings page that
// saves an edited settings object.
#include "ISettingsModule.h"

#include "Logging/LogMacros.h"
#include "Modules/ModuleManager.h"
#include "SettingsContainer.h"
#include "UObject/CoreUObjectDelegates.h"
#include "UObject/Object.h"
#include "UObject/UnrealType.h"

DEFINE_LOG_CATEGORY_STATIC(LogSettings, Log, All);

// Settings form a tree of containers, categories and sections, searched by name at each level.
// Registration creates the levels that are missing; a property change goes the other way, from the
// edited object to the sections that show it.
class FSettingsModule : public ISettingsModule
{
public:
	void StartupModule() override
	{
		// The two pages the editor always has.
		FindOrAddContainer(TEXT("Project"), NSLOCTEXT("Settings", "ProjectContainerName", "Project"));
		FindOrAddContainer(TEXT("Editor"), NSLOCTEXT("Settings", "EditorContainerName", "Editor Preferences"));
		// AddRaw stores a bare pointer that does not keep this module alive, so the handle is kept
		// for ShutdownModule to unbind with.
		PropertyChangedHandle = FCoreUObjectDelegates::OnObjectPropertyChanged.AddRaw(this, &FSettingsModule::HandleObjectPropertyChanged);
	}

	void ShutdownModule() override
	{
		// Unbinding comes before the containers are emptied, and later property changes no longer
		// reach this module.
		FCoreUObjectDelegates::OnObjectPropertyChanged.Remove(PropertyChangedHandle);
		PropertyChangedHandle.Reset();
		Containers.Empty();
	}

	ISettingsSectionPtr RegisterSettings(const FName& ContainerName, const FName& CategoryName, const FName& SectionName,
		const FText& DisplayName, const FText& Description, const TWeakObjectPtr<UObject>& SettingsObject) override
	{
		// A missing object only causes a warning: the section is still registered, and still
		// replaces one of the same name.
		if (!SettingsObject.IsValid())
		{
			UE_LOG(LogSettings, Warning, TEXT("Settings section %s/%s/%s registered without a settings object; it has nothing to show."),
				*ContainerName.ToString(), *CategoryName.ToString(), *SectionName.ToString());
		}
		// The display name counts only when the container is new, so registering into "Editor"
		// keeps the title "Editor Preferences" set at startup.
		const TSharedRef<FSettingsContainer> Container = FindOrAddContainer(ContainerName, FText::FromName(ContainerName));
		return Container->AddSection(CategoryName, SectionName, DisplayName, Description, SettingsObject);
	}

	void UnregisterSettings(const FName& ContainerName, const FName& CategoryName, const FName& SectionName) override
	{
		if (const TSharedPtr<FSettingsContainer> Container = FindContainer(ContainerName))
		{
			Container->RemoveSection(CategoryName, SectionName);
		}
	}

	void GetContainerNames(TArray<FName>& OutNames) const override
	{
		OutNames.Reset();
		for (const TSharedRef<FSettingsContainer>& Container : Containers)
		{
			OutNames.Add(Container->GetName());
		}
	}

	ISettingsContainerPtr GetContainer(const FName& ContainerName) override
	{
		return FindContainer(ContainerName);
	}

private:
	TSharedPtr<FSettingsContainer> FindContainer(const FName& ContainerName) const
	{
		for (const TSharedRef<FSettingsContainer>& Container : Containers)
		{
			if (Container->GetName() == ContainerName)
			{
				return Container;
			}
		}
		return nullptr;
	}

	TSharedRef<FSettingsContainer> FindOrAddContainer(const FName& ContainerName, const FText& DisplayName)
	{
		if (const TSharedPtr<FSettingsContainer> Existing = FindContainer(ContainerName))
		{
			return Existing.ToSharedRef();
		}
		return Containers[Containers.Add(MakeShared<FSettingsContainer>(ContainerName, DisplayName))];
	}

	// A settings page saves its object after every finished edit; a drag in progress
	// (an interactive change) is saved when it ends.
	void HandleObjectPropertyChanged(UObject* Object, FPropertyChangedEvent& Event)
	{
		// ChangeType is tested as a bit mask, so a change with other bits set beside Interactive
		// is skipped too.
		if (!Object || (Event.ChangeType & EPropertyChangeType::Interactive) != 0)
		{
			return;
		}
		TArray<ISettingsSectionPtr> Sections;
		for (const TSharedRef<FSettingsContainer>& Container : Containers)
		{
			// GetAllSections appends, so one array gathers the sections of all containers. It
			// holds shared pointers, which keep each section alive through the notifications below
			// even if it is unregistered meanwhile.
			Container->GetAllSections(Sections);
		}
		for (const ISettingsSectionPtr& Section : Sections)
		{
			// A section whose object is gone yields null and cannot match, as Object was checked
			// above. An object registered under two sections notifies both.
			if (Section->GetSettingsObject().Get() == Object)
			{
				Section->NotifySectionOnPropertyModified();
			}
		}
	}

	TArray<TSharedRef<FSettingsContainer>> Containers;
	FDelegateHandle PropertyChangedHandle;
};

IMPLEMENT_MODULE(FSettingsModule, Settings)
