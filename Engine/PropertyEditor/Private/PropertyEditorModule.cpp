/*
 * Keeps a table from a property type's name to the factories that customize its display, and a
 * list of weak references to the details views created here. Startup enters the curve structure's
 * factory; later calls add, replace or remove entries, and a lookup picks one entry for a given
 * property handle. Registering does not refresh open views by itself:
 * NotifyCustomizationModuleChanged is a separate call for that.
 */
#include "PropertyEditorModule.h"

#include "CurveStructCustomization.h"

#include "Curves/CurveFloat.h"
#include "Logging/LogMacros.h"
#include "Modules/ModuleManager.h"
#include "SDetailsView.h"
#include "UObject/Class.h"

DEFINE_LOG_CATEGORY_STATIC(LogPropertyEditor, Log, All);

void FPropertyEditorModule::StartupModule()
{
	// The engine's own structures that need more than their text to be edited.
	RegisterCustomPropertyTypeLayout(FRuntimeFloatCurve::StaticStruct()->GetFName(),
		FOnGetPropertyTypeCustomizationInstance::CreateStatic(&FCurveStructCustomization::MakeInstance));
}

void FPropertyEditorModule::ShutdownModule()
{
	CustomPropertyTypeLayouts.Empty();
	DetailsViews.Empty();
}

void FPropertyEditorModule::RegisterCustomPropertyTypeLayout(FName PropertyTypeName, FOnGetPropertyTypeCustomizationInstance PropertyTypeLayoutDelegate,
	TSharedPtr<IPropertyTypeIdentifier> Identifier)
{
	if (PropertyTypeName.IsNone() || !PropertyTypeLayoutDelegate.IsBound())
	{
		UE_LOG(LogPropertyEditor, Warning, TEXT("Custom layout for type '%s' not registered: %s."), *PropertyTypeName.ToString(),
			PropertyTypeName.IsNone() ? TEXT("no type name") : TEXT("the factory is not bound"));
		return;
	}
	TArray<FPropertyTypeLayoutCallback>& Callbacks = CustomPropertyTypeLayouts.FindOrAdd(PropertyTypeName);
	for (FPropertyTypeLayoutCallback& Callback : Callbacks)
	{
		// Identifiers are compared as pointers, and two null ones are equal. Registering again
		// with the same identifier therefore replaces the factory, and a type has at most one
		// entry without an identifier.
		if (Callback.Identifier == Identifier)
		{
			Callback.Delegate = PropertyTypeLayoutDelegate;
			return;
		}
	}
	FPropertyTypeLayoutCallback& Added = Callbacks[Callbacks.AddDefaulted()];
	Added.Delegate = PropertyTypeLayoutDelegate;
	Added.Identifier = Identifier;
}

void FPropertyEditorModule::UnregisterCustomPropertyTypeLayout(FName PropertyTypeName, TSharedPtr<IPropertyTypeIdentifier> Identifier)
{
	TArray<FPropertyTypeLayoutCallback>* Callbacks = CustomPropertyTypeLayouts.Find(PropertyTypeName);
	if (!Callbacks)
	{
		return;
	}
	Callbacks->RemoveAll([&Identifier](const FPropertyTypeLayoutCallback& Callback) { return Callback.Identifier == Identifier; });
	// HasCustomPropertyTypeLayout only tests whether the name is in the table, so an empty array
	// left behind would still count as a custom layout.
	if (Callbacks->Num() == 0)
	{
		CustomPropertyTypeLayouts.Remove(PropertyTypeName);
	}
}

FOnGetPropertyTypeCustomizationInstance FPropertyEditorModule::FindPropertyTypeLayoutCallback(FName PropertyTypeName, const IPropertyHandle& PropertyHandle) const
{
	const TArray<FPropertyTypeLayoutCallback>* Callbacks = CustomPropertyTypeLayouts.Find(PropertyTypeName);
	if (!Callbacks)
	{
		return FOnGetPropertyTypeCustomizationInstance();
	}
	const FPropertyTypeLayoutCallback* Fallback = nullptr;
	for (const FPropertyTypeLayoutCallback& Callback : *Callbacks)
	{
		// The entry without an identifier is remembered, not returned, so a later entry whose
		// identifier accepts the property still wins. With a null entry A followed by an entry B,
		// a property B accepts gets B and any other gets A. If several identifiers accept, the
		// first registered is used.
		if (!Callback.Identifier.IsValid())
		{
			Fallback = &Callback;
		}
		else if (Callback.Identifier->IsPropertyTypeCustomized(PropertyHandle))
		{
			return Callback.Delegate;
		}
	}
	return Fallback ? Fallback->Delegate : FOnGetPropertyTypeCustomizationInstance();
}

bool FPropertyEditorModule::HasCustomPropertyTypeLayout(FName PropertyTypeName) const
{
	return CustomPropertyTypeLayouts.Contains(PropertyTypeName);
}

TSharedRef<IDetailsView> FPropertyEditorModule::CreateDetailView(const FDetailsViewArgs& DetailsViewArgs)
{
	// Closed views leave dead weak pointers behind; dropping them here keeps the list from growing
	// with each view opened.
	DetailsViews.RemoveAll([](const TWeakPtr<IDetailsView>& View) { return !View.IsValid(); });
	TSharedRef<SDetailsView> View = SNew(SDetailsView, DetailsViewArgs);
	DetailsViews.Add(View);
	return View;
}

void FPropertyEditorModule::NotifyCustomizationModuleChanged()
{
	for (const TWeakPtr<IDetailsView>& View : DetailsViews)
	{
		if (const TSharedPtr<IDetailsView> Live = View.Pin())
		{
			Live->ForceRefresh();
		}
	}
}

IMPLEMENT_MODULE(FPropertyEditorModule, PropertyEditor)
