#include "ImGuiInputState.h"

#include "Input/Events.h"

#include <algorithm>

namespace
{
	// Dear ImGui rounds positions through integers and scrolls by the wheel times a line height:
	// what arrives here stays far inside those ranges. A position this far off any canvas is still
	// "outside every window" to ImGui, and no wheel turns faster.
	constexpr float MaxCoordinate = 1048576.0f;
	constexpr float MaxWheelDelta = 1000.0f;

	// False, leaving the position as it was, for a position that is no point (NaN, infinite).
	bool LimitPosition(const FVector2D& Position, FVector2D& OutPosition)
	{
		if (!FMath::IsFinite(Position.X) || !FMath::IsFinite(Position.Y))
		{
			return false;
		}
		OutPosition = FVector2D(FMath::Clamp(Position.X, -MaxCoordinate, MaxCoordinate), FMath::Clamp(Position.Y, -MaxCoordinate, MaxCoordinate));
		return true;
	}
}

FImGuiInputState::FImGuiInputState()
{
	ResetAll();
}

void FImGuiInputState::AddWheelDelta(float Delta)
{
	if (FMath::IsFinite(Delta))
	{
		MouseWheelDelta = FMath::Clamp(MouseWheelDelta + Delta, -MaxWheelDelta, MaxWheelDelta);
	}
}

void FImGuiInputState::SetMousePosition(const FVector2D& Position)
{
	LimitPosition(Position, MousePosition);
}

void FImGuiInputState::SetTouchPosition(const FVector2D& Position)
{
	LimitPosition(Position, TouchPosition);
}

void FImGuiInputState::PushCharacter(TCHAR Char)
{
	TypedCharacters.Add(Char);
}

void FImGuiInputState::SetKeyState(const FKeyEvent& KeyEvent, bool bIsDown)
{
	SetKeyState(ImGuiInputMapping::KeyIndexFromCode(KeyEvent.GetKeyCode()), bIsDown);
}

void FImGuiInputState::SetKeyState(uint32 KeyIndex, bool bIsDown)
{
	checkf(KeyIndex < ImGuiInputMapping::KeyIndexCount, TEXT("Key index %u out of range (%u keys)."),
		KeyIndex, uint32(ImGuiInputMapping::KeyIndexCount));
	// A write that changes nothing must not widen the range: the copy into ImGui would grow with it.
	if (KeyStates[KeyIndex] != bIsDown)
	{
		KeyStates[KeyIndex] = bIsDown;
		ChangedKeys.Include(KeyIndex);
	}
}

void FImGuiInputState::SetMouseButtonState(const FPointerEvent& MouseEvent, bool bIsDown)
{
	const int32 MouseIndex = ImGuiInputMapping::MouseIndexFromKey(MouseEvent.GetEffectingButton());
	if (MouseIndex >= 0 && MouseIndex < int32(ImGuiInputMapping::MouseIndexCount))
	{
		SetMouseButtonState(uint32(MouseIndex), bIsDown);
	}
}

void FImGuiInputState::SetMouseButtonState(uint32 MouseIndex, bool bIsDown)
{
	checkf(MouseIndex < ImGuiInputMapping::MouseIndexCount, TEXT("Mouse button index %u out of range (%u buttons)."),
		MouseIndex, uint32(ImGuiInputMapping::MouseIndexCount));
	if (MouseButtonStates[MouseIndex] != bIsDown)
	{
		MouseButtonStates[MouseIndex] = bIsDown;
		ChangedMouseButtons.Include(MouseIndex);
	}
}

void FImGuiInputState::ApplyGamepadButton(const FKeyEvent& KeyEvent, bool bIsDown)
{
	ImGuiInputMapping::MapGamepadButton(NavigationValues, KeyEvent.GetKey(), bIsDown);
}

void FImGuiInputState::ApplyGamepadAxis(const FAnalogInputEvent& AnalogInputEvent, float Value)
{
	ImGuiInputMapping::MapGamepadAxis(NavigationValues, AnalogInputEvent.GetKey(), Value);
}

void FImGuiInputState::ResetAll()
{
	ReleaseKeyboard();
	ReleaseMouse();
	ReleaseGamepad();
}

void FImGuiInputState::ReleaseKeyboard()
{
	ClearCharacters();

	std::fill(std::begin(KeyStates), std::end(KeyStates), false);
	ChangedKeys.MakeFull();

	bControlDown = false;
	bShiftDown = false;
	bAltDown = false;
}

void FImGuiInputState::ReleaseMouse()
{
	std::fill(std::begin(MouseButtonStates), std::end(MouseButtonStates), false);
	ChangedMouseButtons.MakeFull();

	MousePosition = FVector2D(0.0f, 0.0f);
	MouseWheelDelta = 0.0f;
}

void FImGuiInputState::ReleaseGamepad()
{
	std::fill(std::begin(NavigationValues), std::end(NavigationValues), 0.0f);
}

void FImGuiInputState::ClearFrameInput()
{
	ClearCharacters();
	ChangedKeys.MakeEmpty();
	ChangedMouseButtons.MakeEmpty();
	MouseWheelDelta = 0.0f;
	bTouchWasHeld = bTouchHeld;
}

void FImGuiInputState::ClearCharacters()
{
	// Empty, not Reset: a burst of typing that spilled onto the heap gives that block back and the
	// array returns to its inline places.
	TypedCharacters.Empty();
}
