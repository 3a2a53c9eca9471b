// ISettingsSection: one page of settings, e.g. "Project" / "Engine" / "Input": a named section
// showing one settings object. What is edited on the page is that object's properties; Save
// writes them where the object's class keeps its configuration.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Internationalization/Text.h"
#include "Templates/SharedPointer.h"
#include "UObject/NameTypes.h"
#include "UObject/WeakObjectPtrTemplates.h"

class ISettingsCategory;

class ISettingsSection
{
public:
	// Asked after a value of the section's object was edited; returns whether the edit should be
	// saved.
	DECLARE_DELEGATE_RetVal(bool, FOnModified);

	virtual ~ISettingsSection() = default;

	virtual FName GetName() const = 0;
	virtual FText GetDisplayName() const = 0;
	virtual FText GetDescription() const = 0;
	// The category the section is listed under.
	virtual TWeakPtr<ISettingsCategory> GetCategory() = 0;
	// The edited object; null once it was collected.
	virtual TWeakObjectPtr<UObject> GetSettingsObject() const = 0;

	// Whether the object lives (and can be edited).
	virtual bool CanEdit() const = 0;
	// Whether the object's class keeps configuration that Save could write.
	virtual bool CanSave() const = 0;
	// Writes the object's configuration: into the project's default configuration file for a
	// default-config class, else into its saved configuration. False when there is nothing to write
	// or the file was not written.
	virtual bool Save() = 0;
	// Why the last Save did not write the file ("Not saved to <file>: <reason>"), for the page to
	// show; empty once a save succeeded.
	virtual FText GetSaveError() const = 0;

	// What the settings page calls after it changed a value of the object: asks OnModified (when
	// bound), then saves unless it said no. Returns whether it saved.
	virtual bool NotifySectionOnPropertyModified() = 0;
	virtual FOnModified& OnModified() = 0;
};

using ISettingsSectionPtr = TSharedPtr<ISettingsSection>;
using ISettingsSectionRef = TSharedRef<ISettingsSection>;
