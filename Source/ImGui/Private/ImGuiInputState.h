// The input of one ImGui context between two ImGui frames.
//
// The context's input handler writes engine input events into it as they arrive; at the start of
// every ImGui frame the context proxy copies it into the context's ImGuiIO
// (ImGuiInputMapping::TransferInput) and then calls ClearFrameInput. The proxy owns the state; the
// handler keeps a plain pointer to it.
//
// Keys and mouse buttons are level states, and their arrays have the sizes of ImGuiIO's. Beside
// each array an update range records the span changed since the last clear, so the copy writes
// only that span. Construction and the Release functions make the ranges full, so the next copy
// releases everything in ImGui.
#pragma once

#include "CoreMinimal.h"
#include "ImGuiInputMapping.h"
#include "Utilities/Range.h"

class FKeyEvent;
class FPointerEvent;
class FAnalogInputEvent;

class FImGuiInputState
{
public:
	using FKeyRange = Utilities::TIndexRange<0, ImGuiInputMapping::KeyIndexCount>;
	using FMouseButtonRange = Utilities::TIndexRange<0, ImGuiInputMapping::MouseIndexCount>;
	using FKeyStates = bool[ImGuiInputMapping::KeyIndexCount];
	using FMouseButtonStates = bool[ImGuiInputMapping::MouseIndexCount];
	using FNavigationValues = ImGuiInputMapping::FNavigationInputArray;
	// Eight characters per frame fit without touching the heap.
	using FCharacters = TArray<TCHAR, TInlineAllocator<8>>;

	// Every key and button up and marked changed; navigation off.
	FImGuiInputState();

	const FCharacters& GetTypedCharacters() const { return TypedCharacters; }
	const FKeyStates& GetKeyStates() const { return KeyStates; }
	const FKeyRange& GetChangedKeys() const { return ChangedKeys; }
	const FMouseButtonStates& GetMouseButtonStates() const { return MouseButtonStates; }
	const FMouseButtonRange& GetChangedMouseButtons() const { return ChangedMouseButtons; }
	float GetMouseWheelDelta() const { return MouseWheelDelta; }
	const FVector2D& GetMousePosition() const { return MousePosition; }
	bool DrawsMouseCursor() const { return bDrawMouseCursor; }
	// A touch held now or at the last clear drives ImGui's mouse: the frame after a touch ends
	// still sees the left button released at the touch position.
	bool IsTouchInCharge() const { return bTouchHeld || bTouchWasHeld; }
	bool IsTouchHeld() const { return bTouchHeld; }
	const FVector2D& GetTouchPosition() const { return TouchPosition; }
	bool IsControlDown() const { return bControlDown; }
	bool IsShiftDown() const { return bShiftDown; }
	bool IsAltDown() const { return bAltDown; }
	const FNavigationValues& GetNavigationValues() const { return NavigationValues; }
	bool HasKeyboardNavigation() const { return bKeyboardNavigation; }
	bool HasGamepadNavigation() const { return bGamepadNavigation; }
	bool IsGamepadAttached() const { return bGamepadAttached; }

	// Every character is kept, control characters too; the copy into ImGui drops only 0.
	void PushCharacter(TCHAR Char);

	// By the fold of the event's platform key code (ImGuiInputMapping::KeyIndexFromCode).
	void SetKeyState(const FKeyEvent& KeyEvent, bool bIsDown);
	void SetKeyState(uint32 KeyIndex, bool bIsDown);

	// Events whose effecting button is no mouse button are ignored.
	void SetMouseButtonState(const FPointerEvent& MouseEvent, bool bIsDown);
	void SetMouseButtonState(uint32 MouseIndex, bool bIsDown);

	// Input that is no number (NaN, infinite) is dropped, and finite extremes are capped, before it
	// can reach Dear ImGui: see the definitions.
	void AddWheelDelta(float Delta);
	// In the context's ImGui coordinates: the caller converts screen positions.
	void SetMousePosition(const FVector2D& Position);
	void SetDrawMouseCursor(bool bDraw) { bDrawMouseCursor = bDraw; }
	void SetTouchHeld(bool bHeld) { bTouchHeld = bHeld; }
	void SetTouchPosition(const FVector2D& Position);
	void SetControlDown(bool bDown) { bControlDown = bDown; }
	void SetShiftDown(bool bDown) { bShiftDown = bDown; }
	void SetAltDown(bool bDown) { bAltDown = bDown; }

	void ApplyGamepadButton(const FKeyEvent& KeyEvent, bool bIsDown);
	void ApplyGamepadAxis(const FAnalogInputEvent& AnalogInputEvent, float Value);

	void SetKeyboardNavigation(bool bEnabled) { bKeyboardNavigation = bEnabled; }
	void SetGamepadNavigation(bool bEnabled) { bGamepadNavigation = bEnabled; }
	void SetGamepadAttached(bool bAttached) { bGamepadAttached = bAttached; }

	// ReleaseKeyboard, ReleaseMouse and ReleaseGamepad together.
	void ResetAll();
	// Characters gone, every key up and marked changed, no modifiers.
	void ReleaseKeyboard();
	// Every button up and marked changed, mouse at the origin, no wheel movement.
	void ReleaseMouse();
	// Every navigation input 0.
	void ReleaseGamepad();
	// After each copy into ImGui: characters gone, both ranges empty, no wheel movement, and the
	// touch flag remembered for one more frame.
	void ClearFrameInput();

	// None of the resets touch the touch position and flag, the cursor flag or the navigation
	// flags: they change only through their setters.

private:
	void ClearCharacters();

	FVector2D MousePosition = FVector2D(0.0f, 0.0f);
	FVector2D TouchPosition = FVector2D(0.0f, 0.0f);
	float MouseWheelDelta = 0.0f;

	FMouseButtonStates MouseButtonStates = {};
	FMouseButtonRange ChangedMouseButtons;

	FCharacters TypedCharacters;

	FKeyStates KeyStates = {};
	FKeyRange ChangedKeys;

	FNavigationValues NavigationValues = {};

	bool bDrawMouseCursor = false;
	bool bTouchHeld = false;
	bool bTouchWasHeld = false;
	bool bControlDown = false;
	bool bShiftDown = false;
	bool bAltDown = false;
	bool bKeyboardNavigation = false;
	bool bGamepadNavigation = false;
	bool bGamepadAttached = false;
};
