// Constants of Slate's input handling that widgets and the application agree on.
#pragma once

#include "CoreTypes.h"

namespace SlateConstants
{
	// How far, in screen pixels, a pressed pointer must travel before a requested drag starts.
	inline constexpr float DragTriggerDistance = 5.0f;

	// The pointer index of the mouse cursor; touches use the indices below it.
	inline constexpr uint32 CursorPointerIndex = 10;

	// The user that the keyboard and the mouse belong to.
	inline constexpr int32 KeyboardUserIndex = 0;
}
