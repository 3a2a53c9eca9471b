// SStructArrayEditor: edits an array of structures (a TArray of a reflected struct) as a list of
// entries: per entry a heading with its index and a button that takes the entry away, then a row
// per editable field (a check box for a bool, a text field for the rest: strings as they are,
// other values in their text form, as the config files hold them), and below the entries a button
// that adds one with the structure's defaults.
//
// Every edit goes to each edited object's array and is announced through the property handle, as
// a value set of the array (so the owner's PostEditChangeProperty runs and a settings page saves
// it). Text a field's type cannot read is logged and changes nothing. The entries follow the
// number of elements at the next tick, whoever changed it.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class FArrayProperty;
class FProperty;
class FStructProperty;
class IPropertyHandle;
class SVerticalBox;

class SStructArrayEditor : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SStructArrayEditor) {}
	SLATE_END_ARGS()

	// Fatal unless the handle's property is an array of structures.
	void Construct(const FArguments& InArgs, const TSharedRef<IPropertyHandle>& InArrayHandle);

	void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime) override;

	// The number of entries of the first edited object's array, or 0 when there is none to read.
	int32 GetNumEntries() const;

	// The edits the rows and buttons make.
	void AddEntry();
	void RemoveEntry(int32 Index);
	// The field's text as its row shows it, and the field set from text; false when the text is not
	// a value of the field (nothing changes) or the entry is gone.
	FString GetFieldText(int32 Index, const FProperty* Field) const;
	bool SetFieldText(int32 Index, const FProperty* Field, const FString& Text);
	void SetFieldBool(int32 Index, const FProperty* Field, bool bValue);

	static bool IsArrayOfStructs(const FProperty* Property);

private:
	void RebuildEntryRows();
	// The first edited object's array, or null.
	const void* GetFirstArray() const;
	// Runs Edit on every edited object's array between the handle's change notifications; false
	// (and nothing changes) when an array cannot be reached.
	template <typename EditType>
	bool EditArrays(EditType&& Edit);

	TSharedPtr<IPropertyHandle> ArrayHandle;
	const FArrayProperty* ArrayProperty = nullptr;
	const FStructProperty* EntryProperty = nullptr;
	TSharedPtr<SVerticalBox> EntryRowsBox;
	// The number of entries the rows were made for.
	int32 ShownEntries = -1;
	mutable TArray<const void*> RawDataScratch;
};
