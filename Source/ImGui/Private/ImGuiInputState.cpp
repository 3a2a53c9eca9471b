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
	// A write that changes nothing must not widen the range (the copy into ImGui would grow with
	// it), nor queue anything: a held key's auto-repeat waits for no frame.
	if (GetLatestState(ETransitionKind::Key, KeyIndex) != bIsDown)
	{
		RecordTransition({ETransitionKind::Key, uint8(bIsDown), uint16(KeyIndex)});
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
	if (GetLatestState(ETransitionKind::MouseButton, MouseIndex) != bIsDown)
	{
		RecordTransition({ETransitionKind::MouseButton, uint8(bIsDown), uint16(MouseIndex)});
	}
}

void FImGuiInputState::SetTouchHeld(bool bHeld)
{
	if (GetLatestState(ETransitionKind::Touch, 0) != bHeld)
	{
		RecordTransition({ETransitionKind::Touch, uint8(bHeld), 0});
	}
}

void FImGuiInputState::SetModifier(EModifierBit Bit, bool bDown)
{
	const uint8 Latest = GetLatestModifiers();
	const uint8 Wanted = bDown ? uint8(Latest | Bit) : uint8(Latest & ~Bit);
	if (Wanted == Latest)
	{
		return;
	}
	if (QueuedTransitions.Num() == 0)
	{
		Apply({ETransitionKind::Modifiers, Wanted, 0});
	}
	else if (QueuedTransitions.Last().Kind == ETransitionKind::Modifiers)
	{
		// The three flags of one key event arrive one by one: they travel as one.
		QueuedTransitions.Last().Value = Wanted;
	}
	else
	{
		Enqueue({ETransitionKind::Modifiers, Wanted, 0});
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

	// What waits of the keyboard would press keys again after the release.
	QueuedTransitions.RemoveAll([](const FTransition& Transition)
		{ return Transition.Kind == ETransitionKind::Key || Transition.Kind == ETransitionKind::Modifiers; });
	std::fill(std::begin(KeyStates), std::end(KeyStates), false);
	ChangedKeys.MakeFull();

	bControlDown = false;
	bShiftDown = false;
	bAltDown = false;
}

void FImGuiInputState::ReleaseMouse()
{
	QueuedTransitions.RemoveAll([](const FTransition& Transition) { return Transition.Kind == ETransitionKind::MouseButton; });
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
	// Every changed mark lies inside its range: the copy wrote those entries.
	std::fill(KeysChanged + ChangedKeys.GetBegin(), KeysChanged + FMath::Max(ChangedKeys.GetBegin(), ChangedKeys.GetEnd()), false);
	std::fill(MouseButtonsChanged + ChangedMouseButtons.GetBegin(),
		MouseButtonsChanged + FMath::Max(ChangedMouseButtons.GetBegin(), ChangedMouseButtons.GetEnd()), false);
	bTouchChanged = false;
	ChangedKeys.MakeEmpty();
	ChangedMouseButtons.MakeEmpty();
	MouseWheelDelta = 0.0f;
	bTouchWasHeld = bTouchHeld;
}

void FImGuiInputState::ApplyQueuedTransitions()
{
	int32 Applied = 0;
	while (Applied < QueuedTransitions.Num() && TryApply(QueuedTransitions[Applied]))
	{
		++Applied;
	}
	if (Applied > 0)
	{
		QueuedTransitions.RemoveAt(0, Applied, false);
	}
}

bool FImGuiInputState::GetLatestState(ETransitionKind Kind, uint32 Index) const
{
	for (int32 Position = QueuedTransitions.Num() - 1; Position >= 0; --Position)
	{
		const FTransition& Transition = QueuedTransitions[Position];
		if (Transition.Kind == Kind && Transition.Index == Index)
		{
			return Transition.Value != 0;
		}
	}
	switch (Kind)
	{
	case ETransitionKind::Key:
		return KeyStates[Index];
	case ETransitionKind::MouseButton:
		return MouseButtonStates[Index];
	case ETransitionKind::Touch:
		return bTouchHeld;
	case ETransitionKind::Modifiers:
		break;
	}
	checkf(false, TEXT("Transition kind %d has no state of its own (ImGuiInputState.cpp)."), int32(Kind));
	return false;
}

uint8 FImGuiInputState::GetLatestModifiers() const
{
	for (int32 Position = QueuedTransitions.Num() - 1; Position >= 0; --Position)
	{
		if (QueuedTransitions[Position].Kind == ETransitionKind::Modifiers)
		{
			return QueuedTransitions[Position].Value;
		}
	}
	return uint8((bControlDown ? ControlBit : 0) | (bShiftDown ? ShiftBit : 0) | (bAltDown ? AltBit : 0));
}

void FImGuiInputState::RecordTransition(const FTransition& Transition)
{
	// Behind anything that waits, whatever its key: the order of presses is kept.
	if (QueuedTransitions.Num() > 0 || !TryApply(Transition))
	{
		Enqueue(Transition);
	}
}

bool FImGuiInputState::TryApply(const FTransition& Transition)
{
	switch (Transition.Kind)
	{
	case ETransitionKind::Key:
		if (KeysChanged[Transition.Index])
		{
			return false;
		}
		break;
	case ETransitionKind::MouseButton:
		if (MouseButtonsChanged[Transition.Index])
		{
			return false;
		}
		break;
	case ETransitionKind::Touch:
		if (bTouchChanged)
		{
			return false;
		}
		break;
	case ETransitionKind::Modifiers:
		break;
	}
	Apply(Transition);
	return true;
}

void FImGuiInputState::Apply(const FTransition& Transition)
{
	const bool bDown = Transition.Value != 0;
	switch (Transition.Kind)
	{
	case ETransitionKind::Key:
		if (KeyStates[Transition.Index] != bDown)
		{
			KeyStates[Transition.Index] = bDown;
			KeysChanged[Transition.Index] = true;
			ChangedKeys.Include(Transition.Index);
		}
		break;
	case ETransitionKind::MouseButton:
		if (MouseButtonStates[Transition.Index] != bDown)
		{
			MouseButtonStates[Transition.Index] = bDown;
			MouseButtonsChanged[Transition.Index] = true;
			ChangedMouseButtons.Include(Transition.Index);
		}
		break;
	case ETransitionKind::Touch:
		if (bTouchHeld != bDown)
		{
			bTouchHeld = bDown;
			bTouchChanged = true;
		}
		break;
	case ETransitionKind::Modifiers:
		bControlDown = (Transition.Value & ControlBit) != 0;
		bShiftDown = (Transition.Value & ShiftBit) != 0;
		bAltDown = (Transition.Value & AltBit) != 0;
		break;
	}
}

void FImGuiInputState::Enqueue(const FTransition& Transition)
{
	if (QueuedTransitions.Num() == MaxQueuedTransitions)
	{
		// No heap for a burst: the oldest goes through now, over its key's change of this frame.
		Apply(QueuedTransitions[0]);
		QueuedTransitions.RemoveAt(0, 1, false);
	}
	QueuedTransitions.Add(Transition);
}

void FImGuiInputState::ClearCharacters()
{
	// Empty, not Reset: a burst of typing that spilled onto the heap gives that block back and the
	// array returns to its inline places.
	TypedCharacters.Empty();
}
