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
//
// Dear ImGui reads each level once a frame, so a press and a release between two copies would
// never reach it. Each key, button and the touch therefore changes at most once per copy: a
// transition that finds its key already changed since the last copy waits in an ordered queue,
// and so does every key, button, touch and modifier change after it, keeping their order. Before
// each copy ApplyQueuedTransitions lets the waiting changes through, oldest first, up to the first
// whose key has changed again. A click within one frame is a press in this frame and a release in
// the next. Characters, the wheel and positions do not wait. The Release functions drop what
// waits of their device along with its levels.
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
	void SetTouchHeld(bool bHeld);
	void SetTouchPosition(const FVector2D& Position);
	// While transitions wait, modifier changes wait behind them: a key reaches ImGui with the
	// modifiers its own event carried.
	void SetControlDown(bool bDown) { SetModifier(ControlBit, bDown); }
	void SetShiftDown(bool bDown) { SetModifier(ShiftBit, bDown); }
	void SetAltDown(bool bDown) { SetModifier(AltBit, bDown); }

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
	// touch flag remembered for one more frame. What waits in the queue stays.
	void ClearFrameInput();

	// Right before each copy into ImGui: the waiting transitions, oldest first, until one meets a
	// key, button or touch that has changed since the last clear.
	void ApplyQueuedTransitions();
	int32 GetQueuedTransitionCount() const { return QueuedTransitions.Num(); }

	// Transitions that may wait at once. A burst beyond that lets the oldest through at once, as if
	// there were no queue: it may be lost to ImGui, but no key is left held.
	static constexpr int32 MaxQueuedTransitions = 64;

	// None of the resets touch the touch position and flag, the cursor flag or the navigation
	// flags: they change only through their setters.

private:
	enum class ETransitionKind : uint8
	{
		Key,
		MouseButton,
		Touch,
		// The Control, Shift and Alt flags at once, as the key event that changed them left them.
		Modifiers,
	};

	struct FTransition
	{
		ETransitionKind Kind;
		// The down state, or for modifiers the ModifierBit flags.
		uint8 Value;
		// Key or mouse index.
		uint16 Index;
	};

	enum EModifierBit : uint8
	{
		ControlBit = 1,
		ShiftBit = 2,
		AltBit = 4,
	};

	void ClearCharacters();

	// The key's, button's or touch's state once everything queued has been let through.
	bool GetLatestState(ETransitionKind Kind, uint32 Index) const;
	uint8 GetLatestModifiers() const;
	void SetModifier(EModifierBit Bit, bool bDown);
	// Applied at once when nothing waits and its key has not changed since the last clear; queued
	// otherwise.
	void RecordTransition(const FTransition& Transition);
	// False, changing nothing, when its key has already changed since the last clear.
	bool TryApply(const FTransition& Transition);
	void Apply(const FTransition& Transition);
	void Enqueue(const FTransition& Transition);

	// Applied since the last clear, by index: what comes for them again must wait.
	bool KeysChanged[ImGuiInputMapping::KeyIndexCount] = {};
	bool MouseButtonsChanged[ImGuiInputMapping::MouseIndexCount] = {};
	bool bTouchChanged = false;

	TArray<FTransition, TInlineAllocator<MaxQueuedTransitions>> QueuedTransitions;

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
