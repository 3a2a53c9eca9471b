// SPropertyEditorEnum: the drop-down that edits an enumeration property (an enum class, or a
// byte holding an enumeration). The button shows the current entry's display name ("Multiple
// Values" when the edited objects differ); the menu lists every entry but the hidden ones and
// the enumeration's MAX, and choosing one writes it through the handle.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class FProperty;
class IPropertyHandle;
class SComboButton;
class UEnum;

class SPropertyEditorEnum : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SPropertyEditorEnum) {}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs, const TSharedRef<IPropertyHandle>& InPropertyHandle, UEnum* InEnum);

	// The enumeration's entries the menu offers, by index.
	const TArray<int32>& GetShownEntries() const { return ShownEntries; }
	TSharedRef<SComboButton> GetComboButton() const { return ComboButton.ToSharedRef(); }
	FText GetValueText() const;

	// The enumeration of a property the drop-down edits, or null for a property of another kind.
	static UEnum* GetPropertyEnum(const FProperty* Property);

private:
	TSharedRef<SWidget> MakeMenu();
	void SelectEntry(int32 EnumIndex);

	TSharedPtr<IPropertyHandle> PropertyHandle;
	UEnum* Enum = nullptr;
	TArray<int32> ShownEntries;
	TSharedPtr<SComboButton> ComboButton;
};
