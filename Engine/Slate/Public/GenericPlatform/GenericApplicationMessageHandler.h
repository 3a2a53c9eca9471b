// The vocabulary the platform layer speaks when it hands input to the Slate application.
#pragma once

#include "CoreTypes.h"

namespace EMouseButtons
{
	enum Type
	{
		Left = 0,
		Middle,
		Right,
		Thumb01,
		Thumb02,

		Invalid,
	};
}

// What the platform did to a window's activation: a window became the one in front (by the
// keyboard or a program, or by a click), or left the front.
enum class EWindowActivation : uint8
{
	Activate,
	ActivateByMouse,
	Deactivate,
};
