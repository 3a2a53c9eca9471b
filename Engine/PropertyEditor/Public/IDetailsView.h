// IDetailsView: the details panel of one or more objects. It shows a row per editable property,
// grouped by the properties' Category metadata (the class's name when a property has none), in
// declaration order with the advanced properties last in each category:
//   - a structure property whose type has a registered customization gets the rows that
//     customization builds (its header row, then what it adds below);
//   - a structure property with ShowOnlyInnerProperties metadata gets no row of its own: its
//     fields take its place;
//   - any other structure property gets a row and, below it, one row per field;
//   - a property with EditCondition metadata ("bFlag" or "!bFlag", naming a bool beside it) is
//     enabled only while the condition holds; rows below a disabled row are disabled too.
// GetRows lists what the panel shows, for code that looks at the panel without painting it.
#pragma once

#include "CoreMinimal.h"
#include "Containers/Array.h"
#include "DetailWidgetRow.h"
#include "Layout/Visibility.h"
#include "Misc/Attribute.h"
#include "Templates/SharedPointer.h"
#include "UObject/NameTypes.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Widgets/SCompoundWidget.h"

class IPropertyHandle;
class IPropertyTypeCustomization;
class UObject;

struct FDetailsViewArgs
{
	// The share of a row's width that the value column takes.
	float ColumnWidth = 0.65f;
};

// One row of the panel.
class PROPERTYEDITOR_API FDetailsViewRow
{
public:
	// Without InWidgetRow the row starts with empty widgets.
	FDetailsViewRow(FName InCategory, int32 InDepth, const TSharedPtr<IPropertyHandle>& InPropertyHandle,
		const TSharedPtr<FDetailWidgetRow>& InWidgetRow = nullptr);

	FName GetCategory() const { return Category; }
	// 0 for the rows of a category, one more per level of nesting below a row.
	int32 GetDepth() const { return Depth; }
	// The property the row shows; null for a customization's own row.
	const TSharedPtr<IPropertyHandle>& GetPropertyHandle() const { return PropertyHandle; }
	// The row's widgets: what a customization filled in, or the standard name and value widgets.
	FDetailWidgetRow& GetWidgetRow() const { return *WidgetRow; }
	// Set on the header row that a property type customization built.
	const TSharedPtr<IPropertyTypeCustomization>& GetCustomization() const { return Customization; }
	bool IsAdvanced() const { return bAdvanced; }

	// Whether the row can be edited now: its edit condition, the rows above it and what its
	// builder asked for, read afresh at every call.
	bool IsEnabled() const { return EnabledAttr.Get(true); }
	EVisibility GetVisibility() const { return VisibilityAttr.Get(EVisibility::Visible); }

	TAttribute<bool> EnabledAttr;
	TAttribute<EVisibility> VisibilityAttr;
	TSharedPtr<IPropertyTypeCustomization> Customization;
	bool bAdvanced = false;

private:
	FName Category;
	int32 Depth;
	TSharedPtr<IPropertyHandle> PropertyHandle;
	TSharedRef<FDetailWidgetRow> WidgetRow;
};

class IDetailsView : public SCompoundWidget
{
public:
	// Shows the objects (rebuilding the rows); bForceRefresh rebuilds even for the same objects.
	virtual void SetObject(UObject* InObject, bool bForceRefresh = false) = 0;
	virtual void SetObjects(const TArray<UObject*>& InObjects, bool bForceRefresh = false) = 0;
	virtual const TArray<TWeakObjectPtr<UObject>>& GetSelectedObjects() const = 0;
	// Rebuilds the rows, e.g. after customizations were registered or unregistered.
	virtual void ForceRefresh() = 0;

	// The rows in the order they are shown.
	virtual const TArray<TSharedRef<FDetailsViewRow>>& GetRows() const = 0;
	// The row of the property at that path ("Canvas.Width"), or null.
	virtual TSharedPtr<FDetailsViewRow> FindRow(const FString& PropertyPath) const = 0;
	// The categories in the order they are shown.
	virtual void GetCategoryNames(TArray<FName>& OutCategories) const = 0;
};
