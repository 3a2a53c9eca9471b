// Reflection of the SlateCore value types, so that settings structures can hold them as properties.
#include "Styling/SlateTypes.h"
#include "UObject/Reflection.h"

DEFINE_ENUM(ECheckBoxState, "SlateCore")
{
	Enum.Value(ECheckBoxState::Unchecked, "Unchecked");
	Enum.Value(ECheckBoxState::Checked, "Checked");
	Enum.Value(ECheckBoxState::Undetermined, "Undetermined");
}
