// Value types shared by Slate's widgets and by settings that describe widget states.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

// The three states of a check box. Settings use it for a condition that can be required (Checked),
// forbidden (Unchecked) or left open (Undetermined).
enum class ECheckBoxState : uint8
{
	Unchecked,
	Checked,
	Undetermined,
};
DECLARE_ENUM(ECheckBoxState, SLATECORE_API)
