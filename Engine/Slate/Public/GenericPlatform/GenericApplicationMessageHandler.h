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
