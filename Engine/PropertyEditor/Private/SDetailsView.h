// SDetailsView: the details panel that FPropertyEditorModule::CreateDetailView makes (what it
// shows: IDetailsView.h). Its rows are rebuilt when the objects change or on ForceRefresh; values
// shown in the rows are read through the property handles whenever they are painted.
#pragma once

#include "CoreMinimal.h"
#include "IDetailsView.h"
#include "PropertyTypeCustomizationUtils.h"
#include "Widgets/DeclarativeSyntaxSupport.h"

class FPropertyHandleImpl;
class IPropertyTypeCustomization;

class SDetailsView : public IDetailsView
{
public:
	SLATE_BEGIN_ARGS(SDetailsView) {}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs, const FDetailsViewArgs& InDetailsViewArgs);

	void SetObject(UObject* InObject, bool bForceRefresh = false) override;
	void SetObjects(const TArray<UObject*>& InObjects, bool bForceRefresh = false) override;
	const TArray<TWeakObjectPtr<UObject>>& GetSelectedObjects() const override { return SelectedObjects; }
	void ForceRefresh() override;
	const TArray<TSharedRef<FDetailsViewRow>>& GetRows() const override { return Rows; }
	TSharedPtr<FDetailsViewRow> FindRow(const FString& PropertyPath) const override;
	void GetCategoryNames(TArray<FName>& OutCategories) const override { OutCategories = Categories; }

private:
	// How the rows of one property come to be, handed down to the rows below it.
	struct FRowContext
	{
		FName Category;
		int32 Depth = 0;
		bool bAdvanced = false;
		TAttribute<bool> ParentEnabled;
	};

	void BuildRows();
	// The rows of a property: its customization's, its fields' (ShowOnlyInnerProperties), or its
	// own row followed by its fields' rows.
	void AddPropertyRows(const TSharedRef<FPropertyHandleImpl>& Handle, const FRowContext& Context, const FText& DisplayNameOverride = FText::GetEmpty());
	void AddCustomizedRows(const TSharedRef<FPropertyHandleImpl>& Handle, const TSharedRef<IPropertyTypeCustomization>& Customization, const FRowContext& Context);
	TSharedRef<FDetailsViewRow> AddRow(const TSharedPtr<FPropertyHandleImpl>& Handle, const FRowContext& Context,
		const TSharedPtr<FDetailWidgetRow>& WidgetRow = nullptr, const TAttribute<bool>& OwnEnabled = true,
		const TAttribute<EVisibility>& OwnVisibility = EVisibility::Visible);
	void BuildWidgets();

	FDetailsViewArgs DetailsViewArgs;
	TArray<TWeakObjectPtr<UObject>> SelectedObjects;
	TArray<TSharedRef<FDetailsViewRow>> Rows;
	TArray<FName> Categories;
	// The customizations in use: their widgets may call back into them.
	TArray<TSharedRef<IPropertyTypeCustomization>> Customizations;
	FPropertyTypeCustomizationUtils CustomizationUtils;
};
