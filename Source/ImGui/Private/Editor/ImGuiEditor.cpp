/*
 * Hooks the plugin into the settings page and the details panel. The constructor tries to register
 * at once and subscribes to module changes only if something is left over; HandleModulesChanged
 * then tries again on each load and unsubscribes when both flags are set. The flags make Register
 * repeatable and tell Unregister what to undo.
 */
#include "ImGuiEditor.h"

#include "ImGuiCanvasSizeInfoCustomization.h"
#include "ImGuiKeyInfoCustomization.h"
#include "ImGuiModuleSettings.h"

#include "ISettingsModule.h"
#include "PropertyEditorModule.h"

// LOCTEXT below needs this; it is undefined again at the end so that it does not reach other
// sources compiled in the same unit.
#define LOCTEXT_NAMESPACE "ImGuiEditor"

namespace
{
	const FName SettingsModuleName(TEXT("Settings"));
	const FName PropertyEditorModuleName(TEXT("PropertyEditor"));

	const FName SettingsContainerName(TEXT("Project"));
	const FName SettingsCategoryName(TEXT("Plugins"));
	const FName SettingsSectionName(TEXT("ImGui"));

	// These are the reflected structure names, without the C++ prefix F; both registration and
	// removal go by them.
	const FName CanvasSizeInfoTypeName(TEXT("ImGuiCanvasSizeInfo"));
	const FName KeyInfoTypeName(TEXT("ImGuiKeyInfo"));

	// Looked up, never loaded: the editor decides when its modules come up.
	ISettingsModule* GetSettingsModule()
	{
		return FModuleManager::GetModulePtr<ISettingsModule>(SettingsModuleName);
	}

	FPropertyEditorModule* GetPropertyEditorModule()
	{
		return FModuleManager::GetModulePtr<FPropertyEditorModule>(PropertyEditorModuleName);
	}
}

FImGuiEditor::FImGuiEditor()
{
	Register();

	if (!IsRegistrationComplete() && !ModulesChangedHandle.IsValid())
	{
		// AddRaw holds a plain pointer to this object and does not keep it alive, so the
		// destructor has to remove the binding.
		ModulesChangedHandle = FModuleManager::Get().OnModulesChanged().AddRaw(this, &FImGuiEditor::HandleModulesChanged);
	}
}

FImGuiEditor::~FImGuiEditor()
{
	Unregister();

	if (ModulesChangedHandle.IsValid())
	{
		FModuleManager::Get().OnModulesChanged().Remove(ModulesChangedHandle);
		ModulesChangedHandle.Reset();
	}
}

void FImGuiEditor::Register()
{
	if (!bSettingsRegistered && UImGuiSettings::Get())
	{
		if (ISettingsModule* SettingsModule = GetSettingsModule())
		{
			// Set before the call, so a Register entered again from within it would skip this
			// step.
			bSettingsRegistered = true;
			SettingsModule->RegisterSettings(SettingsContainerName, SettingsCategoryName, SettingsSectionName,
				LOCTEXT("ImGuiSettingsName", "ImGui"),
				LOCTEXT("ImGuiSettingsDescription", "Configure the Zendrel plugin."),
				UImGuiSettings::Get());
		}
	}

	// Independent of the settings step: either may succeed first. One flag covers both layouts,
	// since they need the same module.
	if (!bCustomPropertyTypeLayoutsRegistered)
	{
		if (FPropertyEditorModule* PropertyEditor = GetPropertyEditorModule())
		{
			bCustomPropertyTypeLayoutsRegistered = true;
			PropertyEditor->RegisterCustomPropertyTypeLayout(CanvasSizeInfoTypeName,
				FOnGetPropertyTypeCustomizationInstance::CreateStatic(&FImGuiCanvasSizeInfoCustomization::MakeInstance));
			PropertyEditor->RegisterCustomPropertyTypeLayout(KeyInfoTypeName,
				FOnGetPropertyTypeCustomizationInstance::CreateStatic(&FImGuiKeyInfoCustomization::MakeInstance));
		}
	}
}

void FImGuiEditor::Unregister()
{
	// A module unloaded before us took its registrations with it; the flags are cleared all the same.
	if (bSettingsRegistered)
	{
		bSettingsRegistered = false;
		if (ISettingsModule* SettingsModule = GetSettingsModule())
		{
			SettingsModule->UnregisterSettings(SettingsContainerName, SettingsCategoryName, SettingsSectionName);
		}
	}

	if (bCustomPropertyTypeLayoutsRegistered)
	{
		bCustomPropertyTypeLayoutsRegistered = false;
		if (FPropertyEditorModule* PropertyEditor = GetPropertyEditorModule())
		{
			PropertyEditor->UnregisterCustomPropertyTypeLayout(CanvasSizeInfoTypeName);
			PropertyEditor->UnregisterCustomPropertyTypeLayout(KeyInfoTypeName);
		}
	}
}

void FImGuiEditor::HandleModulesChanged(FName ModuleName, EModuleChangeReason Reason)
{
	// Any load may be the one we wait for, or bring the settings object with it.
	if (Reason == EModuleChangeReason::ModuleLoaded)
	{
		Register();
	}

	// With only one of the two steps done the subscription stays, for example when PropertyEditor
	// is up and Settings is not.
	if (IsRegistrationComplete() && ModulesChangedHandle.IsValid())
	{
		FModuleManager::Get().OnModulesChanged().Remove(ModulesChangedHandle);
		ModulesChangedHandle.Reset();
	}
}

#undef LOCTEXT_NAMESPACE
