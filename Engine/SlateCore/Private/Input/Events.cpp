/*
 * Builds the modifier-key state and the pointer events for mouse and touch input. The mouse
 * constructors funnel into one that fills every field, while touch events have their own and take
 * their button set from a shared static. An event points at its set of pressed buttons instead of
 * copying it, so a set passed in by a caller must outlive the event and all copies of it.
 */
#include "Input/Events.h"

// No key held and caps lock off.
FModifierKeysState::FModifierKeysState()
	: bIsLeftShiftDown(false), bIsRightShiftDown(false), bIsLeftControlDown(false), bIsRightControlDown(false),
	  bIsLeftAltDown(false), bIsRightAltDown(false), bIsLeftCommandDown(false), bIsRightCommandDown(false),
	  bAreCapsLocked(false)
{
}

FModifierKeysState::FModifierKeysState(bool bInIsLeftShiftDown, bool bInIsRightShiftDown, bool bInIsLeftControlDown,
	bool bInIsRightControlDown, bool bInIsLeftAltDown, bool bInIsRightAltDown, bool bInIsLeftCommandDown,
	bool bInIsRightCommandDown, bool bInAreCapsLocked)
	: bIsLeftShiftDown(bInIsLeftShiftDown), bIsRightShiftDown(bInIsRightShiftDown), bIsLeftControlDown(bInIsLeftControlDown),
	  bIsRightControlDown(bInIsRightControlDown), bIsLeftAltDown(bInIsLeftAltDown), bIsRightAltDown(bInIsRightAltDown),
	  bIsLeftCommandDown(bInIsLeftCommandDown), bIsRightCommandDown(bInIsRightCommandDown), bAreCapsLocked(bInAreCapsLocked)
{
}

// Left and right keys are compared separately, so left shift and right shift held alone are
// different states.
bool FModifierKeysState::operator==(const FModifierKeysState& Other) const
{
	return bIsLeftShiftDown == Other.bIsLeftShiftDown && bIsRightShiftDown == Other.bIsRightShiftDown
		&& bIsLeftControlDown == Other.bIsLeftControlDown && bIsRightControlDown == Other.bIsRightControlDown
		&& bIsLeftAltDown == Other.bIsLeftAltDown && bIsRightAltDown == Other.bIsRightAltDown
		&& bIsLeftCommandDown == Other.bIsLeftCommandDown && bIsRightCommandDown == Other.bIsRightCommandDown
		&& bAreCapsLocked == Other.bAreCapsLocked;
}

// A static set, so events without buttons can point at it for the whole run of the program.
const TSet<FKey>& FPointerEvent::GetEmptyButtons()
{
	static const TSet<FKey> Empty;
	return Empty;
}

const TSet<FKey>& FPointerEvent::GetLeftMouseButtonOnly()
{
	// Filled once, on the first call; touch events that count as a press point at it.
	static const TSet<FKey> LeftOnly = []
	{
		TSet<FKey> Set;
		Set.Add(EKeys::LeftMouseButton);
		return Set;
	}();
	return LeftOnly;
}

// A neutral event at the origin. PressedButtons points at the empty static set, so
// IsMouseButtonDown works on it and returns false.
FPointerEvent::FPointerEvent()
	: FInputEvent(), ScreenSpacePosition(0.0f, 0.0f), LastScreenSpacePosition(0.0f, 0.0f), CursorDelta(0.0f, 0.0f),
	  PressedButtons(&GetEmptyButtons()), EffectingButton(), PointerIndex(SlateConstants::CursorPointerIndex),
	  TouchpadIndex(0), Force(0.0f), bIsTouchEvent(false), bIsTouchForceChanged(false), bIsTouchFirstMove(false),
	  WheelOrGestureDelta(0.0f, 0.0f)
{
}

// The general mouse event. The cursor delta is derived from the two positions: moving from (100,
// 50) to (110, 50) gives (10, 0). The wheel delta goes into the Y component, and Force is fixed at
// 1.
FPointerEvent::FPointerEvent(uint32 InUserIndex, uint32 InPointerIndex, const FVector2D& InScreenSpacePosition,
	const FVector2D& InLastScreenSpacePosition, const TSet<FKey>& InPressedButtons, FKey InEffectingButton,
	float InWheelDelta, const FModifierKeysState& InModifierKeys)
	: FInputEvent(InModifierKeys, static_cast<int32>(InUserIndex), false), ScreenSpacePosition(InScreenSpacePosition),
	  LastScreenSpacePosition(InLastScreenSpacePosition), CursorDelta(InScreenSpacePosition - InLastScreenSpacePosition),
	  PressedButtons(&InPressedButtons), EffectingButton(InEffectingButton), PointerIndex(InPointerIndex), TouchpadIndex(0),
	  Force(1.0f), bIsTouchEvent(false), bIsTouchForceChanged(false), bIsTouchFirstMove(false),
	  WheelOrGestureDelta(0.0f, InWheelDelta)
{
}

// Shorthand for the keyboard user's mouse cursor; the general constructor does the rest.
FPointerEvent::FPointerEvent(const FVector2D& InScreenSpacePosition, const FVector2D& InLastScreenSpacePosition,
	const TSet<FKey>& InPressedButtons, FKey InEffectingButton, float InWheelDelta, const FModifierKeysState& InModifierKeys)
	: FPointerEvent(SlateConstants::KeyboardUserIndex, SlateConstants::CursorPointerIndex, InScreenSpacePosition,
		  InLastScreenSpacePosition, InPressedButtons, InEffectingButton, InWheelDelta, InModifierKeys)
{
}

// For movement whose delta is reported apart from the positions. There is no effecting button and
// no wheel movement.
FPointerEvent::FPointerEvent(uint32 InUserIndex, uint32 InPointerIndex, const FVector2D& InScreenSpacePosition,
	const FVector2D& InLastScreenSpacePosition, const FVector2D& InDelta, const TSet<FKey>& InPressedButtons,
	const FModifierKeysState& InModifierKeys)
	: FPointerEvent(InUserIndex, InPointerIndex, InScreenSpacePosition, InLastScreenSpacePosition, InPressedButtons, FKey(),
		  0.0f, InModifierKeys)
{
	// Replaces the difference computed by the delegated constructor, so a delta can be non-zero
	// although both positions are equal.
	CursorDelta = InDelta;
}

// The touch event. The finger stands in for the left mouse button, which is always the effecting
// button but counts as pressed only when bPressLeftMouseButton is set. Both possible button sets
// are static, so unlike the mouse constructors this one leaves the caller no set to keep alive.
FPointerEvent::FPointerEvent(uint32 InUserIndex, uint32 InPointerIndex, const FVector2D& InScreenSpacePosition,
	const FVector2D& InLastScreenSpacePosition, float InForce, bool bPressLeftMouseButton, bool bInIsForceChanged,
	bool bInIsFirstMove, const FModifierKeysState& InModifierKeys, uint32 InTouchpadIndex)
	: FInputEvent(InModifierKeys, static_cast<int32>(InUserIndex), false), ScreenSpacePosition(InScreenSpacePosition),
	  LastScreenSpacePosition(InLastScreenSpacePosition), CursorDelta(InScreenSpacePosition - InLastScreenSpacePosition),
	  PressedButtons(bPressLeftMouseButton ? &GetLeftMouseButtonOnly() : &GetEmptyButtons()),
	  EffectingButton(EKeys::LeftMouseButton), PointerIndex(InPointerIndex), TouchpadIndex(InTouchpadIndex),
	  Force(InForce), bIsTouchEvent(true), bIsTouchForceChanged(bInIsForceChanged), bIsTouchFirstMove(bInIsFirstMove),
	  WheelOrGestureDelta(0.0f, 0.0f)
{
}

// Copies an event to other positions, keeping its buttons, force, wheel and touch fields. The copy
// shares the original's button set.
FPointerEvent::FPointerEvent(const FPointerEvent& Other, const FVector2D& InScreenSpacePosition,
	const FVector2D& InLastScreenSpacePosition)
	: FPointerEvent(Other)
{
	ScreenSpacePosition = InScreenSpacePosition;
	LastScreenSpacePosition = InLastScreenSpacePosition;
	// Recomputed from the new positions, so a delta that was given explicitly to the original is
	// not carried over.
	CursorDelta = InScreenSpacePosition - InLastScreenSpacePosition;
}

bool FPointerEvent::IsMouseButtonDown(FKey MouseButton) const
{
	// Reads the set as it is now, not as it was when the event was made.
	return PressedButtons->Contains(MouseButton);
}
