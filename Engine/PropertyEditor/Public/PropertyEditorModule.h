// FPropertyEditorModule: the "PropertyEditor" editor module. It keeps the property type
// customizations (by the reflected name of the structure they edit, e.g. "Key") and
// makes details views, which use them.
//
//   FPropertyEditorModule& PropertyEditor = FModuleManager::LoadModuleChecked<FPropertyEditorModule>("PropertyEditor");
//   PropertyEditor.RegisterCustomPropertyTypeLayout("Key",
//       FOnGetPropertyTypeCustomizationInstance::CreateStatic(&FKeyStructCustomization::MakeInstance));
#pragma once

#include "CoreMinimal.h"
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "IDetailsView.h"
#include "Modules/ModuleInterface.h"
#include "PropertyEditorDelegates.h"
#include "Templates/SharedPointer.h"
#include "UObject/NameTypes.h"

class PROPERTYEDITOR_API FPropertyEditorModule : public IModuleInterface
{
public:
	void StartupModule() override;
	void ShutdownModule() override;

	// Registers (or replaces, for the same type and identifier) the factory used for properties of
	// the structure type PropertyTypeName.
	virtual void RegisterCustomPropertyTypeLayout(FName PropertyTypeName, FOnGetPropertyTypeCustomizationInstance PropertyTypeLayoutDelegate,
		TSharedPtr<IPropertyTypeIdentifier> Identifier = nullptr);
	virtual void UnregisterCustomPropertyTypeLayout(FName PropertyTypeName, TSharedPtr<IPropertyTypeIdentifier> Identifier = nullptr);

	// The factory to use for a property of that type: one whose identifier accepts the property
	// first, else the one registered without an identifier; unbound when there is none.
	FOnGetPropertyTypeCustomizationInstance FindPropertyTypeLayoutCallback(FName PropertyTypeName, const IPropertyHandle& PropertyHandle) const;
	bool HasCustomPropertyTypeLayout(FName PropertyTypeName) const;

	virtual TSharedRef<IDetailsView> CreateDetailView(const FDetailsViewArgs& DetailsViewArgs);
	// Rebuilds every live details view, so they pick up changed registrations.
	virtual void NotifyCustomizationModuleChanged();

private:
	struct FPropertyTypeLayoutCallback
	{
		FOnGetPropertyTypeCustomizationInstance Delegate;
		TSharedPtr<IPropertyTypeIdentifier> Identifier;
	};

	TMap<FName, TArray<FPropertyTypeLayoutCallback>> CustomPropertyTypeLayouts;
	TArray<TWeakPtr<IDetailsView>> DetailsViews;
};
