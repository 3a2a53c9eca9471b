// FDetailChildrenBuilder: collects what a type customization adds below its header, in the
// order it was added; the details view turns the entries into rows afterwards.
#pragma once

#include "CoreMinimal.h"
#include "Containers/Array.h"
#include "DetailWidgetRow.h"
#include "IDetailChildrenBuilder.h"
#include "IDetailPropertyRow.h"
#include "PropertyHandle.h"

// A property row as a customization asked for it.
class FDetailPropertyRow : public IDetailPropertyRow
{
public:
	// A new row starts enabled, with no custom widget and no name override; the chained setters
	// below change that afterwards and keep only the last value given.
	explicit FDetailPropertyRow(const TSharedRef<IPropertyHandle>& InPropertyHandle) : PropertyHandle(InPropertyHandle), EnabledAttr(true) {}

	TSharedPtr<IPropertyHandle> GetPropertyHandle() const override { return PropertyHandle; }
	IDetailPropertyRow& DisplayName(const FText& InDisplayName) override
	{
		DisplayNameOverride = InDisplayName;
		return *this;
	}
	IDetailPropertyRow& IsEnabled(const TAttribute<bool>& InIsEnabled) override
	{
		EnabledAttr = InIsEnabled;
		return *this;
	}
	IDetailPropertyRow& Visibility(const TAttribute<EVisibility>& InVisibility) override
	{
		VisibilityAttr = InVisibility;
		return *this;
	}
	// The custom row is created on the first call and handed out again on later ones, so content
	// already put into it stays. The flag, however, follows the latest call: CustomWidget(true)
	// followed by CustomWidget() leaves it false.
	FDetailWidgetRow& CustomWidget(bool bShowChildren = false) override
	{
		bShowChildrenOfCustomWidget = bShowChildren;
		if (!CustomWidgetRow.IsValid())
		{
			CustomWidgetRow = MakeShared<FDetailWidgetRow>();
		}
		return *CustomWidgetRow;
	}

	TSharedRef<IPropertyHandle> PropertyHandle;
	FText DisplayNameOverride;
	TAttribute<bool> EnabledAttr;
	TAttribute<EVisibility> VisibilityAttr;
	// Null until CustomWidget is called, which is how a plain property row is told from a
	// customized one.
	TSharedPtr<FDetailWidgetRow> CustomWidgetRow;
	bool bShowChildrenOfCustomWidget = false;
};

class FDetailChildrenBuilder : public IDetailChildrenBuilder
{
public:
	struct FEntry
	{
		// Exactly one of the two is set.
		TSharedPtr<FDetailPropertyRow> PropertyRow;
		TSharedPtr<FDetailWidgetRow> CustomRow;
	};

	// The returned reference points at the separately allocated row, not into the array, so it
	// stays good when later additions make Entries grow. The local Entry reference would not
	// survive that.
	IDetailPropertyRow& AddProperty(TSharedRef<IPropertyHandle> PropertyHandle) override
	{
		FEntry& Entry = Entries[Entries.AddDefaulted()];
		Entry.PropertyRow = MakeShared<FDetailPropertyRow>(PropertyHandle);
		return *Entry.PropertyRow;
	}

	// The search text is stored as the new row's filter string; as in AddProperty, the caller
	// fills in the heap-allocated row after it has been added.
	FDetailWidgetRow& AddCustomRow(const FText& SearchString) override
	{
		FEntry& Entry = Entries[Entries.AddDefaulted()];
		Entry.CustomRow = MakeShared<FDetailWidgetRow>();
		Entry.CustomRow->FilterString(SearchString);
		return *Entry.CustomRow;
	}

	const TArray<FEntry>& GetEntries() const { return Entries; }

private:
	TArray<FEntry> Entries;
};
