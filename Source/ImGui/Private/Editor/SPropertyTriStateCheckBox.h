// A check box for one modifier condition of a key info (Shift, Ctrl, Alt or Cmd), stored as a
// byte through its property handle. A click does not take the state the check box proposes: it
// moves the condition one step round Undetermined -> Checked -> Unchecked -> Undetermined.
//
// While the edited objects disagree, or the value cannot be read, the box shows Undetermined; a
// click then starts the round from there for every object (they all become Checked). A value that
// cannot be read at all is left alone.
#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateTypes.h"
#include "Templates/SharedPointer.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class IPropertyHandle;

class SPropertyTriStateCheckBox : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SPropertyTriStateCheckBox) {}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs, const TSharedPtr<IPropertyHandle>& InPropertyHandle);

private:
	ECheckBoxState GetCheckBoxState() const;
	void OnCheckBoxStateChanged(ECheckBoxState ProposedState);

	TSharedPtr<IPropertyHandle> PropertyHandle;
};
