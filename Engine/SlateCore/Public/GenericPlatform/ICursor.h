// The mouse cursor shapes a widget may ask for.
#pragma once

#include "CoreTypes.h"

namespace EMouseCursor
{
	enum Type
	{
		// The cursor is hidden.
		None,
		Default,
		TextEditBeam,
		ResizeLeftRight,
		ResizeUpDown,
		ResizeSouthEast,
		ResizeSouthWest,
		CardinalCross,
		Crosshairs,
		Hand,
		GrabHand,
		GrabHandClosed,
		SlashedCircle,
		EyeDropper,
		// A shape the platform application provides.
		Custom,
		TotalCursorCount,
	};
}
