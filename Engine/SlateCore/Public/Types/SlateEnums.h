// Enumerations shared by every Slate widget: alignment, orientation and why focus moved.
#pragma once

#include "CoreTypes.h"
#include "Math/Margin.h"

// Where a child sits across its slot's width.
enum EHorizontalAlignment : uint8
{
	HAlign_Fill,
	HAlign_Left,
	HAlign_Center,
	HAlign_Right,
};

// Where a child sits across its slot's height.
enum EVerticalAlignment : uint8
{
	VAlign_Fill,
	VAlign_Top,
	VAlign_Center,
	VAlign_Bottom,
};

// EOrientation (Orient_Horizontal, Orient_Vertical) comes with FMargin from Core.

// Why a widget received or lost focus.
enum class EFocusCause : uint8
{
	// A mouse click gave the focus.
	Mouse,
	// Keyboard or gamepad navigation moved it.
	Navigation,
	// Code set it directly.
	SetDirectly,
	// The focus was cleared, nothing has it now.
	Cleared,
	// Another widget lost focus and handed it on.
	OtherWidgetLostFocus,
	// The window the widget lives in was activated.
	WindowActivate,
};

// How a selection in a list or combo was made.
namespace ESelectInfo
{
	enum Type
	{
		OnKeyPress,
		OnNavigation,
		OnMouseClick,
		Direct,
	};
}

// How an edit of a text field was committed.
namespace ETextCommit
{
	enum Type
	{
		Default,
		OnEnter,
		OnUserMovedFocus,
		OnCleared,
	};
}
