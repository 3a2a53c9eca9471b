// Input events that Slate routes to widgets: keys, characters, analog values, pointers (mouse
// and touch), focus changes and capture loss. Each carries the modifier key state of the moment,
// the user it came from and whether it repeats.
#pragma once

#include "Containers/Set.h"
#include "CoreTypes.h"
#include "InputCoreTypes.h"
#include "Math/Vector2D.h"
#include "Types/SlateConstants.h"
#include "Types/SlateEnums.h"

// Which modifier keys are held, left and right apart, plus caps lock.
class SLATECORE_API FModifierKeysState
{
public:
	// Nothing held.
	FModifierKeysState();
	FModifierKeysState(bool bInIsLeftShiftDown, bool bInIsRightShiftDown, bool bInIsLeftControlDown,
		bool bInIsRightControlDown, bool bInIsLeftAltDown, bool bInIsRightAltDown, bool bInIsLeftCommandDown,
		bool bInIsRightCommandDown, bool bInAreCapsLocked);

	bool IsShiftDown() const { return bIsLeftShiftDown || bIsRightShiftDown; }
	bool IsLeftShiftDown() const { return bIsLeftShiftDown; }
	bool IsRightShiftDown() const { return bIsRightShiftDown; }
	bool IsControlDown() const { return bIsLeftControlDown || bIsRightControlDown; }
	bool IsLeftControlDown() const { return bIsLeftControlDown; }
	bool IsRightControlDown() const { return bIsRightControlDown; }
	bool IsAltDown() const { return bIsLeftAltDown || bIsRightAltDown; }
	bool IsLeftAltDown() const { return bIsLeftAltDown; }
	bool IsRightAltDown() const { return bIsRightAltDown; }
	bool IsCommandDown() const { return bIsLeftCommandDown || bIsRightCommandDown; }
	bool IsLeftCommandDown() const { return bIsLeftCommandDown; }
	bool IsRightCommandDown() const { return bIsRightCommandDown; }
	bool AreCapsLocked() const { return bAreCapsLocked; }

	// Any of Shift, Control, Alt or Command (caps lock is not a held modifier).
	bool AnyModifiersDown() const { return IsShiftDown() || IsControlDown() || IsAltDown() || IsCommandDown(); }

	bool operator==(const FModifierKeysState& Other) const;
	bool operator!=(const FModifierKeysState& Other) const { return !(*this == Other); }

private:
	bool bIsLeftShiftDown;
	bool bIsRightShiftDown;
	bool bIsLeftControlDown;
	bool bIsRightControlDown;
	bool bIsLeftAltDown;
	bool bIsRightAltDown;
	bool bIsLeftCommandDown;
	bool bIsRightCommandDown;
	bool bAreCapsLocked;
};

// What every input event has.
class SLATECORE_API FInputEvent
{
public:
	FInputEvent() : ModifierKeys(), UserIndex(0), bIsRepeat(false) {}
	FInputEvent(const FModifierKeysState& InModifierKeys, const int32 InUserIndex, const bool bInIsRepeat)
		: ModifierKeys(InModifierKeys), UserIndex(InUserIndex), bIsRepeat(bInIsRepeat)
	{
	}
	virtual ~FInputEvent() = default;

	bool IsRepeat() const { return bIsRepeat; }
	bool IsShiftDown() const { return ModifierKeys.IsShiftDown(); }
	bool IsLeftShiftDown() const { return ModifierKeys.IsLeftShiftDown(); }
	bool IsRightShiftDown() const { return ModifierKeys.IsRightShiftDown(); }
	bool IsControlDown() const { return ModifierKeys.IsControlDown(); }
	bool IsLeftControlDown() const { return ModifierKeys.IsLeftControlDown(); }
	bool IsRightControlDown() const { return ModifierKeys.IsRightControlDown(); }
	bool IsAltDown() const { return ModifierKeys.IsAltDown(); }
	bool IsLeftAltDown() const { return ModifierKeys.IsLeftAltDown(); }
	bool IsRightAltDown() const { return ModifierKeys.IsRightAltDown(); }
	bool IsCommandDown() const { return ModifierKeys.IsCommandDown(); }
	bool IsLeftCommandDown() const { return ModifierKeys.IsLeftCommandDown(); }
	bool IsRightCommandDown() const { return ModifierKeys.IsRightCommandDown(); }
	bool AreCapsLocked() const { return ModifierKeys.AreCapsLocked(); }

	const FModifierKeysState& GetModifierKeys() const { return ModifierKeys; }
	uint32 GetUserIndex() const { return static_cast<uint32>(UserIndex); }

	virtual bool IsPointerEvent() const { return false; }
	virtual bool IsKeyEvent() const { return false; }

protected:
	FModifierKeysState ModifierKeys;
	int32 UserIndex;
	bool bIsRepeat;
};

// A key went down or up.
class SLATECORE_API FKeyEvent : public FInputEvent
{
public:
	FKeyEvent() : FInputEvent(), Key(), CharacterCode(0), KeyCode(0) {}
	FKeyEvent(const FKey InKey, const FModifierKeysState& InModifierKeys, const uint32 InUserIndex, const bool bInIsRepeat,
		const uint32 InCharacterCode, const uint32 InKeyCode)
		: FInputEvent(InModifierKeys, static_cast<int32>(InUserIndex), bInIsRepeat), Key(InKey),
		  CharacterCode(InCharacterCode), KeyCode(InKeyCode)
	{
	}

	FKey GetKey() const { return Key; }
	// The character the key would type, if any (0 otherwise).
	uint32 GetCharacter() const { return CharacterCode; }
	// The platform's code of the key.
	uint32 GetKeyCode() const { return KeyCode; }

	bool IsKeyEvent() const override { return true; }

private:
	FKey Key;
	uint32 CharacterCode;
	uint32 KeyCode;
};

// A character was typed.
class SLATECORE_API FCharacterEvent : public FInputEvent
{
public:
	FCharacterEvent() : FInputEvent(), Character(0) {}
	FCharacterEvent(const TCHAR InCharacter, const FModifierKeysState& InModifierKeys, const uint32 InUserIndex,
		const bool bInIsRepeat)
		: FInputEvent(InModifierKeys, static_cast<int32>(InUserIndex), bInIsRepeat), Character(InCharacter)
	{
	}

	TCHAR GetCharacter() const { return Character; }

private:
	TCHAR Character;
};

// An analog axis (a gamepad stick or trigger) changed.
class SLATECORE_API FAnalogInputEvent : public FKeyEvent
{
public:
	FAnalogInputEvent() : FKeyEvent(), AnalogValue(0.0f) {}
	FAnalogInputEvent(const FKey InKey, const FModifierKeysState& InModifierKeys, const uint32 InUserIndex,
		const bool bInIsRepeat, const uint32 InCharacterCode, const uint32 InKeyCode, const float InAnalogValue)
		: FKeyEvent(InKey, InModifierKeys, InUserIndex, bInIsRepeat, InCharacterCode, InKeyCode), AnalogValue(InAnalogValue)
	{
	}

	float GetAnalogValue() const { return AnalogValue; }

private:
	float AnalogValue;
};

// The mouse or a touch: where it is, where it was, which buttons are held and which one changed.
//
// The pressed-button set is referenced, not copied (events are made per input and must not
// allocate): whoever makes the event keeps the set alive while the event is routed.
class SLATECORE_API FPointerEvent : public FInputEvent
{
public:
	FPointerEvent();

	// A mouse event of a given user and pointer.
	FPointerEvent(uint32 InUserIndex, uint32 InPointerIndex, const FVector2D& InScreenSpacePosition,
		const FVector2D& InLastScreenSpacePosition, const TSet<FKey>& InPressedButtons, FKey InEffectingButton,
		float InWheelDelta, const FModifierKeysState& InModifierKeys);

	// A mouse event of the keyboard user's cursor.
	FPointerEvent(const FVector2D& InScreenSpacePosition, const FVector2D& InLastScreenSpacePosition,
		const TSet<FKey>& InPressedButtons, FKey InEffectingButton, float InWheelDelta,
		const FModifierKeysState& InModifierKeys);

	// A mouse move with an explicit (raw) cursor delta.
	FPointerEvent(uint32 InUserIndex, uint32 InPointerIndex, const FVector2D& InScreenSpacePosition,
		const FVector2D& InLastScreenSpacePosition, const FVector2D& InDelta, const TSet<FKey>& InPressedButtons,
		const FModifierKeysState& InModifierKeys);

	// A touch; it counts as the left mouse button when bPressLeftMouseButton is set.
	FPointerEvent(uint32 InUserIndex, uint32 InPointerIndex, const FVector2D& InScreenSpacePosition,
		const FVector2D& InLastScreenSpacePosition, float InForce, bool bPressLeftMouseButton,
		bool bInIsForceChanged = false, bool bInIsFirstMove = false,
		const FModifierKeysState& InModifierKeys = FModifierKeysState(), uint32 InTouchpadIndex = 0);

	// The same event at other positions (for example mapped into another window).
	FPointerEvent(const FPointerEvent& Other, const FVector2D& InScreenSpacePosition, const FVector2D& InLastScreenSpacePosition);

	const FVector2D& GetScreenSpacePosition() const { return ScreenSpacePosition; }
	const FVector2D& GetLastScreenSpacePosition() const { return LastScreenSpacePosition; }
	const FVector2D& GetCursorDelta() const { return CursorDelta; }
	bool IsMouseButtonDown(FKey MouseButton) const;
	FKey GetEffectingButton() const { return EffectingButton; }
	const TSet<FKey>& GetPressedButtons() const { return *PressedButtons; }
	float GetWheelDelta() const { return WheelOrGestureDelta.Y; }
	uint32 GetPointerIndex() const { return PointerIndex; }
	uint32 GetTouchpadIndex() const { return TouchpadIndex; }
	float GetTouchForce() const { return Force; }
	bool IsTouchEvent() const { return bIsTouchEvent; }
	bool IsTouchForceChanged() const { return bIsTouchForceChanged; }
	bool IsTouchFirstMove() const { return bIsTouchFirstMove; }
	// A move that Slate made itself, the pointer still, because what lies under it may have
	// changed (a window appeared, a zoom or a scroll): its delta is zero and no drag is detected
	// from it.
	bool IsSynthetic() const { return bIsSynthetic; }
	void SetIsSynthetic(bool bInIsSynthetic) { bIsSynthetic = bInIsSynthetic; }

	bool IsPointerEvent() const override { return true; }

private:
	static const TSet<FKey>& GetEmptyButtons();
	static const TSet<FKey>& GetLeftMouseButtonOnly();

	FVector2D ScreenSpacePosition;
	FVector2D LastScreenSpacePosition;
	FVector2D CursorDelta;
	const TSet<FKey>* PressedButtons;
	FKey EffectingButton;
	uint32 PointerIndex;
	uint32 TouchpadIndex;
	float Force;
	bool bIsTouchEvent;
	bool bIsTouchForceChanged;
	bool bIsTouchFirstMove;
	bool bIsSynthetic = false;
	FVector2D WheelOrGestureDelta;
};

// Focus arrived or left: why, and for which user.
class SLATECORE_API FFocusEvent
{
public:
	FFocusEvent() : Cause(EFocusCause::SetDirectly), UserIndex(0) {}
	FFocusEvent(const EFocusCause InCause, uint32 InUserIndex) : Cause(InCause), UserIndex(InUserIndex) {}

	EFocusCause GetCause() const { return Cause; }
	uint32 GetUser() const { return UserIndex; }

private:
	EFocusCause Cause;
	uint32 UserIndex;
};

// A widget lost the mouse capture it held.
class SLATECORE_API FCaptureLostEvent
{
public:
	FCaptureLostEvent(uint32 InUserIndex, uint32 InPointerIndex) : UserIndex(InUserIndex), PointerIndex(InPointerIndex) {}

	uint32 GetUserIndex() const { return UserIndex; }
	uint32 GetPointerIndex() const { return PointerIndex; }

private:
	uint32 UserIndex;
	uint32 PointerIndex;
};
