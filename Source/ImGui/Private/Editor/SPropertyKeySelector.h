// The key selector of a key info's Key field: shows the key that every edited object holds (none
// while they hold different keys) and stores a chosen key through the property handle, in its
// text form, so the edit is announced like any other.
#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "InputCoreTypes.h"
#include "Misc/Optional.h"
#include "Templates/SharedPointer.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class IPropertyHandle;

class SPropertyKeySelector : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SPropertyKeySelector) {}
		SLATE_ATTRIBUTE(FSlateFontInfo, Font)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs, const TSharedPtr<IPropertyHandle>& InKeyHandle);

	// The key of the edited objects: the empty key when there is nothing to read, unset when the
	// objects hold different keys.
	TOptional<FKey> GetCurrentKey() const;

private:
	void OnKeyChanged(TSharedPtr<FKey> SelectedKey);

	TSharedPtr<IPropertyHandle> KeyHandle;
};
