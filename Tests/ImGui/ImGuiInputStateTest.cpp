// The input state between two ImGui frames: writers, update ranges, resets, the touch flags, and
// the queue that hands ImGui one change of each key and button per frame.
#include "ImGuiInputState.h"

#include "Input/Events.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
	// The tests vary the key and its key code alone: no modifiers, user 0, no repeat and character
	// code 0.
	FKeyEvent MakeKeyEvent(const FKey& Key, uint32 KeyCode)
	{
		return FKeyEvent(Key, FModifierKeysState(), 0, false, 0, KeyCode);
	}

	// A state whose ranges start empty, as after the first copy into ImGui.
	FImGuiInputState MakeClearedState()
	{
		FImGuiInputState State;
		// A new state starts with both ranges full, 0 to 512 for keys and 0 to 5 for mouse
		// buttons. Without this clear a single write could not be told from the range it was born
		// with.
		State.ClearFrameInput();
		return State;
	}

	int32 CountKeysDown(const FImGuiInputState& State)
	{
		// Counts over the whole array, so a test also notices a write that landed on an entry it
		// did not name.
		return int32(std::count(std::begin(State.GetKeyStates()), std::end(State.GetKeyStates()), true));
	}

	// The context proxy's frame start without ImGui: the clear after the last copy, then what
	// waited goes in before the next copy.
	void NextFrame(FImGuiInputState& State)
	{
		State.ClearFrameInput();
		State.ApplyQueuedTransitions();
	}
}

TEST(ImGuiInputState, NewStateMarksEveryKeyAndButtonChangedWithNavigationAndTouchOff)
{
	const FImGuiInputState State;
	// Ranges are half-open: the end is one past the last changed entry, so 0 to 512 covers indices
	// 0 to 511. Starting full, they mark every entry for the first copy although no key is down.
	EXPECT_EQ(State.GetChangedKeys().GetBegin(), 0u);
	EXPECT_EQ(State.GetChangedKeys().GetEnd(), 512u);
	EXPECT_EQ(State.GetChangedMouseButtons().GetBegin(), 0u);
	EXPECT_EQ(State.GetChangedMouseButtons().GetEnd(), 5u);
	EXPECT_EQ(CountKeysDown(State), 0);
	EXPECT_FALSE(State.IsTouchInCharge());
	EXPECT_FALSE(State.HasKeyboardNavigation());
	EXPECT_FALSE(State.HasGamepadNavigation());
	EXPECT_FALSE(State.IsGamepadAttached());
	EXPECT_TRUE(State.GetTypedCharacters().IsEmpty());
}

TEST(ImGuiInputState, KeyEventsSetTheEntryOfTheirFoldedKeyCode)
{
	const struct
	{
		uint32 KeyCode;
		uint32 KeyIndex;
	} Cases[] = {
		{65, 65},
		{0x1FF, 0x1FF},
		{0x2A5, 0x1A5},
		{0x400000A5, 0x1A5},
	};
	for (const auto& Case : Cases)
	{
		FImGuiInputState State = MakeClearedState();
		State.SetKeyState(MakeKeyEvent(EKeys::A, Case.KeyCode), true);
		EXPECT_TRUE(State.GetKeyStates()[Case.KeyIndex]) << "key code 0x" << std::hex << Case.KeyCode;
		EXPECT_EQ(CountKeysDown(State), 1) << "key code 0x" << std::hex << Case.KeyCode;
		EXPECT_EQ(State.GetChangedKeys().GetBegin(), Case.KeyIndex);
		EXPECT_EQ(State.GetChangedKeys().GetEnd(), Case.KeyIndex + 1);
	}

	// Codes that fold onto one index share its entry: releasing one releases the other (in the next
	// frame, the press having this one).
	FImGuiInputState State = MakeClearedState();
	State.SetKeyState(MakeKeyEvent(EKeys::F1, 0x2A5), true);
	State.SetKeyState(MakeKeyEvent(EKeys::F2, 0x400000A5), false);
	NextFrame(State);
	EXPECT_FALSE(State.GetKeyStates()[0x1A5]);
}

TEST(ImGuiInputState, UpdateRangesCoverWhatChangedSinceTheLastClear)
{
	FImGuiInputState State = MakeClearedState();

	// Writing the state an entry already has is no change.
	State.SetKeyState(7u, false);
	State.SetMouseButtonState(2u, false);
	EXPECT_TRUE(State.GetChangedKeys().IsEmpty());
	EXPECT_TRUE(State.GetChangedMouseButtons().IsEmpty());

	State.SetKeyState(40u, true);
	State.SetKeyState(10u, true);
	EXPECT_EQ(State.GetChangedKeys().GetBegin(), 10u);
	EXPECT_EQ(State.GetChangedKeys().GetEnd(), 41u);

	// Down and up again before the copy: the press is this copy's, the release waits for the next.
	const TSet<FKey> NoButtons;
	State.SetMouseButtonState(FPointerEvent(FVector2D(0, 0), FVector2D(0, 0), NoButtons, EKeys::RightMouseButton, 0.0f, FModifierKeysState()), true);
	State.SetMouseButtonState(FPointerEvent(FVector2D(0, 0), FVector2D(0, 0), NoButtons, EKeys::RightMouseButton, 0.0f, FModifierKeysState()), false);
	EXPECT_TRUE(State.GetMouseButtonStates()[1]);
	EXPECT_EQ(State.GetChangedMouseButtons().GetBegin(), 1u);
	EXPECT_EQ(State.GetChangedMouseButtons().GetEnd(), 2u);
	EXPECT_EQ(State.GetQueuedTransitionCount(), 1);

	State.ClearFrameInput();
	EXPECT_TRUE(State.GetChangedKeys().IsEmpty());
	EXPECT_TRUE(State.GetChangedMouseButtons().IsEmpty());
	// Levels survive the clear: only the record of changes goes.
	EXPECT_TRUE(State.GetKeyStates()[10]);
	EXPECT_TRUE(State.GetKeyStates()[40]);
}

TEST(ImGuiInputState, EachMouseButtonOfAPointerEventSetsItsOwnEntry)
{
	const TSet<FKey> NoButtons;
	const struct
	{
		FKey Button;
		uint32 Index;
	} Buttons[] = {
		{ EKeys::LeftMouseButton, 0 },
		{ EKeys::RightMouseButton, 1 },
		{ EKeys::MiddleMouseButton, 2 },
		{ EKeys::ThumbMouseButton, 3 },
		{ EKeys::ThumbMouseButton2, 4 },
	};
	for (const auto& Case : Buttons)
	{
		const FPointerEvent Event(FVector2D(0, 0), FVector2D(0, 0), NoButtons, Case.Button, 0.0f, FModifierKeysState());
		FImGuiInputState State = MakeClearedState();
		State.SetMouseButtonState(Event, true);
		for (uint32 Index = 0; Index < ImGuiInputMapping::MouseIndexCount; ++Index)
		{
			EXPECT_EQ(State.GetMouseButtonStates()[Index], Index == Case.Index) << TCHAR_TO_UTF8(*Case.Button.ToString()) << " entry " << Index;
		}
		EXPECT_EQ(State.GetChangedMouseButtons().GetBegin(), Case.Index);
		EXPECT_EQ(State.GetChangedMouseButtons().GetEnd(), Case.Index + 1);

		State.SetMouseButtonState(Event, false);
		NextFrame(State);
		EXPECT_FALSE(State.GetMouseButtonStates()[Case.Index]) << TCHAR_TO_UTF8(*Case.Button.ToString());
	}
}

TEST(ImGuiInputState, PointerEventsWhoseButtonIsNoMouseButtonChangeNothing)
{
	const TSet<FKey> NoButtons;
	// A keyboard key, a wheel direction, a gamepad button and an empty key: none of them may fall
	// back to some mouse entry.
	const FKey Keys[] = {EKeys::A, EKeys::MouseScrollUp, EKeys::Gamepad_FaceButton_Bottom, FKey()};
	for (const FKey& Key : Keys)
	{
		FImGuiInputState State = MakeClearedState();
		State.SetMouseButtonState(FPointerEvent(FVector2D(0, 0), FVector2D(0, 0), NoButtons, Key, 0.0f, FModifierKeysState()), true);
		EXPECT_TRUE(State.GetChangedMouseButtons().IsEmpty()) << TCHAR_TO_UTF8(*Key.ToString());
		EXPECT_EQ(std::count(std::begin(State.GetMouseButtonStates()), std::end(State.GetMouseButtonStates()), true), 0);
	}

	// The same call with a real button does set its entry, which shows that the loop above passes
	// because of the keys and not because such events are ignored altogether.
	FImGuiInputState State = MakeClearedState();
	State.SetMouseButtonState(FPointerEvent(FVector2D(0, 0), FVector2D(0, 0), NoButtons, EKeys::ThumbMouseButton2, 0.0f, FModifierKeysState()), true);
	EXPECT_TRUE(State.GetMouseButtonStates()[4]);
}

TEST(ImGuiInputState, WheelDeltasAccumulateUntilTheClear)
{
	FImGuiInputState State;
	State.AddWheelDelta(1.0f);
	State.AddWheelDelta(2.0f);
	EXPECT_FLOAT_EQ(State.GetMouseWheelDelta(), 3.0f);
	State.ClearFrameInput();
	EXPECT_FLOAT_EQ(State.GetMouseWheelDelta(), 0.0f);
}

// NaN and infinite positions and deltas reached Dear ImGui, whose integer roundings of them are
// undefined behaviour; so are finite positions past what an int holds.
TEST(ImGuiInputState, PositionsAndWheelDeltasThatAreNoNumbersAreDroppedAndExtremesCapped)
{
	const float NaN = std::nanf("");
	FImGuiInputState State;
	State.SetMousePosition(FVector2D(10.0f, 20.0f));
	State.SetTouchPosition(FVector2D(30.0f, 40.0f));
	// One bad coordinate drops the whole position: the finite 5 beside a NaN or an infinity is not
	// taken on its own, and the last good position stays.
	for (const FVector2D& Bad : {FVector2D(NaN, 5.0f), FVector2D(5.0f, INFINITY), FVector2D(-INFINITY, NaN)})
	{
		State.SetMousePosition(Bad);
		State.SetTouchPosition(Bad);
	}
	EXPECT_EQ(State.GetMousePosition(), FVector2D(10.0f, 20.0f));
	EXPECT_EQ(State.GetTouchPosition(), FVector2D(30.0f, 40.0f));

	// Finite positions are not dropped but capped on each axis by itself, at 1048576 either way,
	// so 1.0e7 becomes 1048576 and -1.0e10 becomes -1048576.
	State.SetMousePosition(FVector2D(3.0e38f, -1.0e10f));
	State.SetTouchPosition(FVector2D(-3.0e38f, 1.0e7f));
	EXPECT_EQ(State.GetMousePosition(), FVector2D(1048576.0f, -1048576.0f));
	EXPECT_EQ(State.GetTouchPosition(), FVector2D(-1048576.0f, 1048576.0f));

	State.AddWheelDelta(2.0f);
	State.AddWheelDelta(NaN);
	State.AddWheelDelta(INFINITY);
	EXPECT_FLOAT_EQ(State.GetMouseWheelDelta(), 2.0f);
	// The cap applies to the running sum after each addition. Two uncapped steps of 3.0e38 would
	// overflow a float to infinity; capped, the sum is 1000 after the first and again after the
	// second.
	State.AddWheelDelta(3.0e38f);
	State.AddWheelDelta(3.0e38f);
	EXPECT_FLOAT_EQ(State.GetMouseWheelDelta(), 1000.0f);
	State.AddWheelDelta(-1.0e30f);
	EXPECT_FLOAT_EQ(State.GetMouseWheelDelta(), -1000.0f);
}

TEST(ImGuiInputState, NineTypedCharactersAreKeptInOrderAndTheClearGoesBackInline)
{
	FImGuiInputState State;
	// Nothing is filtered or joined: the zero, the tab and both halves of the surrogate pair each
	// take a place of their own.
	const TCHAR Typed[] = {TEXT('H'), TEXT('e'), 0, TEXT('\t'), TEXT('l'), 0x00E9, 0xD83D, 0xDE00, TEXT('!')};
	for (const TCHAR Char : Typed)
	{
		State.PushCharacter(Char);
	}
	ASSERT_EQ(State.GetTypedCharacters().Num(), 9);
	for (int32 Index = 0; Index < 9; ++Index)
	{
		EXPECT_EQ(State.GetTypedCharacters()[Index], Typed[Index]) << "character " << Index;
	}

	State.ClearFrameInput();
	EXPECT_TRUE(State.GetTypedCharacters().IsEmpty());
	// Eight characters fit inline, so the ninth above needed the heap. A capacity of 8 with
	// nothing allocated shows that the clear gave that memory back.
	EXPECT_EQ(State.GetTypedCharacters().Max(), 8);
	EXPECT_EQ(State.GetTypedCharacters().GetAllocatedSize(), 0u);
}

TEST(ImGuiInputState, ReleasesClearTheirDeviceAndLeaveTouchCursorAndNavigationFlags)
{
	FImGuiInputState State;
	// Empties the ranges first, so the full ranges seen after the releases below come from the
	// releases and not from construction.
	State.ClearFrameInput();
	State.SetKeyState(30u, true);
	State.SetControlDown(true);
	State.SetShiftDown(true);
	State.SetAltDown(true);
	State.PushCharacter(TEXT('x'));
	State.SetMouseButtonState(0u, true);
	State.SetMousePosition(FVector2D(3.0f, 4.0f));
	State.AddWheelDelta(1.5f);
	State.ApplyGamepadButton(MakeKeyEvent(EKeys::Gamepad_FaceButton_Bottom, 0), true);
	State.SetTouchHeld(true);
	State.SetTouchPosition(FVector2D(7.0f, 8.0f));
	State.SetDrawMouseCursor(true);
	State.SetKeyboardNavigation(true);
	State.SetGamepadNavigation(true);
	State.SetGamepadAttached(true);

	State.ReleaseKeyboard();
	EXPECT_EQ(CountKeysDown(State), 0);
	// Only key 30 was down, yet the release marks all 512 entries as changed.
	EXPECT_EQ(State.GetChangedKeys().GetBegin(), 0u);
	EXPECT_EQ(State.GetChangedKeys().GetEnd(), 512u);
	EXPECT_FALSE(State.IsControlDown() || State.IsShiftDown() || State.IsAltDown());
	EXPECT_TRUE(State.GetTypedCharacters().IsEmpty());
	// The other devices are untouched by a keyboard release.
	EXPECT_TRUE(State.GetMouseButtonStates()[0]);
	EXPECT_FLOAT_EQ(State.GetNavigationValues()[ImGuiNavInput_Activate], 1.0f);

	State.ReleaseMouse();
	EXPECT_FALSE(State.GetMouseButtonStates()[0]);
	EXPECT_EQ(State.GetChangedMouseButtons().GetBegin(), 0u);
	EXPECT_EQ(State.GetChangedMouseButtons().GetEnd(), 5u);
	// The position returns to the origin from (3, 4), and the pending wheel delta of 1.5 is
	// dropped with it.
	EXPECT_EQ(State.GetMousePosition(), FVector2D(0.0f, 0.0f));
	EXPECT_FLOAT_EQ(State.GetMouseWheelDelta(), 0.0f);

	State.ReleaseGamepad();
	for (const float Value : State.GetNavigationValues())
	{
		EXPECT_FLOAT_EQ(Value, 0.0f);
	}

	// Even the full reset followed by a clear leaves what is not a device's input: the touch and
	// its position, the cursor flag, the navigation switches and whether a gamepad is attached.
	State.ResetAll();
	State.ClearFrameInput();
	EXPECT_TRUE(State.IsTouchHeld());
	EXPECT_EQ(State.GetTouchPosition(), FVector2D(7.0f, 8.0f));
	EXPECT_TRUE(State.DrawsMouseCursor());
	EXPECT_TRUE(State.HasKeyboardNavigation());
	EXPECT_TRUE(State.HasGamepadNavigation());
	EXPECT_TRUE(State.IsGamepadAttached());
}

TEST(ImGuiInputState, TouchStaysInChargeForOneClearAfterItEnds)
{
	FImGuiInputState State;
	State.SetTouchHeld(true);
	EXPECT_TRUE(State.IsTouchInCharge());
	State.ClearFrameInput();

	State.SetTouchHeld(false);
	EXPECT_TRUE(State.IsTouchInCharge());
	State.ClearFrameInput();
	EXPECT_FALSE(State.IsTouchInCharge());

	// Started and ended between two clears: held for one frame, released in the next.
	State.SetTouchHeld(true);
	State.SetTouchHeld(false);
	EXPECT_TRUE(State.IsTouchHeld());
	NextFrame(State);
	EXPECT_FALSE(State.IsTouchHeld());
	EXPECT_TRUE(State.IsTouchInCharge());
	NextFrame(State);
	EXPECT_FALSE(State.IsTouchInCharge());
}

namespace
{
	enum class EHand
	{
		Left,
		Right,
		A,
		B,
		// The Control key, with its event's modifier flag, as the input handler records it.
		Control,
		Touch,
	};

	struct FHandStep
	{
		EHand Hand;
		bool bDown;
	};

	constexpr uint32 KeyIndexA = 65;
	constexpr uint32 KeyIndexB = 66;
	constexpr uint32 KeyIndexControl = 17;

	void Perform(FImGuiInputState& State, const FHandStep& Step)
	{
		switch (Step.Hand)
		{
		case EHand::Left: State.SetMouseButtonState(0u, Step.bDown); break;
		case EHand::Right: State.SetMouseButtonState(1u, Step.bDown); break;
		case EHand::A: State.SetKeyState(KeyIndexA, Step.bDown); break;
		case EHand::B: State.SetKeyState(KeyIndexB, Step.bDown); break;
		case EHand::Control:
			State.SetKeyState(KeyIndexControl, Step.bDown);
			State.SetControlDown(Step.bDown);
			break;
		case EHand::Touch: State.SetTouchHeld(Step.bDown); break;
		}
	}

	// What a copy into ImGui would carry: each thing held, "ctrl" for the modifier flag.
	std::string Held(const FImGuiInputState& State)
	{
		std::string Text;
		auto Add = [&Text](bool bHeld, const char* Name) { Text += bHeld ? (Text.empty() ? "" : " ") + std::string(Name) : ""; };
		Add(State.GetMouseButtonStates()[0], "L");
		Add(State.GetMouseButtonStates()[1], "R");
		Add(State.GetKeyStates()[KeyIndexA], "A");
		Add(State.GetKeyStates()[KeyIndexB], "B");
		Add(State.GetKeyStates()[KeyIndexControl], "Control");
		Add(State.IsControlDown(), "ctrl");
		Add(State.IsTouchHeld(), "touch");
		return Text;
	}
}

TEST(ImGuiInputState, ChangesWithinOneFrameReachImGuiOneChangeOfEachKeyAndButtonPerFrameInTheirOrder)
{
	const struct
	{
		const char* Name;
		std::vector<FHandStep> Steps;
		// What each copy carries, from the copy that ends the steps' frame on.
		std::vector<std::string> Copies;
	} Cases[] = {
		{"click", {{EHand::Left, true}, {EHand::Left, false}}, {"L", ""}},
		{"double click", {{EHand::Left, true}, {EHand::Left, false}, {EHand::Left, true}, {EHand::Left, false}}, {"L", "", "L", ""}},
		{"key tap", {{EHand::A, true}, {EHand::A, false}}, {"A", ""}},
		{"auto-repeat of a held key", {{EHand::A, true}, {EHand::A, true}, {EHand::A, true}, {EHand::A, false}}, {"A", ""}},
		// B was free to go down at once, but a press never overtakes one that waits.
		{"two taps keep their order", {{EHand::A, true}, {EHand::A, false}, {EHand::B, true}, {EHand::B, false}}, {"A", "B", ""}},
		{"two buttons down together", {{EHand::Left, true}, {EHand::Right, true}, {EHand::Left, false}, {EHand::Right, false}}, {"L R", ""}},
		// The A of Control-A reaches ImGui with Control held, although Control is up by the copy.
		{"Control-A", {{EHand::Control, true}, {EHand::A, true}, {EHand::A, false}, {EHand::Control, false}}, {"A Control ctrl", ""}},
		{"touch tap", {{EHand::Touch, true}, {EHand::Touch, false}}, {"touch", ""}},
		{"click with a key held through it", {{EHand::B, true}, {EHand::Left, true}, {EHand::Left, false}}, {"L B", "B"}},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FImGuiInputState State = MakeClearedState();
		for (const FHandStep& Step : Case.Steps)
		{
			Perform(State, Step);
		}
		for (size_t Copy = 0; Copy < Case.Copies.size(); ++Copy)
		{
			State.ApplyQueuedTransitions();
			EXPECT_EQ(Held(State), Case.Copies[Copy]) << "copy " << Copy;
			State.ClearFrameInput();
		}
		EXPECT_EQ(State.GetQueuedTransitionCount(), 0);
	}
}

TEST(ImGuiInputState, WaitingChangesLeaveTheCharactersWheelAndPositionOfTheirFrameAlone)
{
	FImGuiInputState State = MakeClearedState();
	State.SetMousePosition(FVector2D(10.0f, 20.0f));
	State.SetMouseButtonState(0u, true);
	State.SetMouseButtonState(0u, false);
	State.SetKeyState(KeyIndexA, true);
	State.SetKeyState(KeyIndexA, false);
	State.PushCharacter(TEXT('a'));
	State.AddWheelDelta(2.0f);
	State.SetMousePosition(FVector2D(30.0f, 40.0f));
	State.ApplyQueuedTransitions();
	EXPECT_EQ(State.GetTypedCharacters().Num(), 1);
	EXPECT_FLOAT_EQ(State.GetMouseWheelDelta(), 2.0f);
	EXPECT_EQ(State.GetMousePosition(), FVector2D(30.0f, 40.0f));
	EXPECT_EQ(Held(State), "L");
}

TEST(ImGuiInputState, ReleasesDropWhatWaitsOfTheirDeviceAndNothingElse)
{
	FImGuiInputState State = MakeClearedState();
	// A double click and a key tap in one frame: the left button is down, the rest waits.
	for (const FHandStep& Step : {FHandStep{EHand::Left, true}, FHandStep{EHand::Left, false}, FHandStep{EHand::A, true},
		FHandStep{EHand::A, false}, FHandStep{EHand::Control, true}, FHandStep{EHand::Left, true}, FHandStep{EHand::Left, false}})
	{
		Perform(State, Step);
	}
	ASSERT_EQ(Held(State), "L");

	// The keyboard goes: none of its waiting presses comes back, the mouse's still do.
	State.ReleaseKeyboard();
	const std::vector<std::string> Copies = {"L", "", "L", ""};
	for (size_t Copy = 0; Copy < Copies.size(); ++Copy)
	{
		State.ApplyQueuedTransitions();
		EXPECT_EQ(Held(State), Copies[Copy]) << "copy " << Copy;
		State.ClearFrameInput();
	}

	// The mouse goes with a click waiting: the next session starts with nothing held.
	Perform(State, {EHand::Left, true});
	Perform(State, {EHand::Left, false});
	Perform(State, {EHand::Left, true});
	State.ReleaseMouse();
	EXPECT_EQ(State.GetQueuedTransitionCount(), 0);
	for (int32 Copy = 0; Copy < 3; ++Copy)
	{
		State.ApplyQueuedTransitions();
		EXPECT_EQ(Held(State), "") << "copy " << Copy;
		State.ClearFrameInput();
	}
}

TEST(ImGuiInputState, BurstBeyondTheQueuesRoomLetsTheOldestThroughAndLeavesNothingHeld)
{
	FImGuiInputState State = MakeClearedState();
	constexpr int32 Clicks = FImGuiInputState::MaxQueuedTransitions;
	for (int32 Click = 0; Click < Clicks; ++Click)
	{
		State.SetMouseButtonState(0u, true);
		State.SetMouseButtonState(0u, false);
		EXPECT_LE(State.GetQueuedTransitionCount(), FImGuiInputState::MaxQueuedTransitions);
	}
	State.SetKeyState(KeyIndexA, true);

	int32 Presses = 0;
	bool bWasDown = false;
	for (int32 Copy = 0; Copy <= 2 * Clicks && State.GetQueuedTransitionCount() > 0; ++Copy)
	{
		State.ApplyQueuedTransitions();
		Presses += State.GetMouseButtonStates()[0] && !bWasDown ? 1 : 0;
		bWasDown = State.GetMouseButtonStates()[0];
		State.ClearFrameInput();
	}
	EXPECT_EQ(State.GetQueuedTransitionCount(), 0);
	EXPECT_EQ(Held(State), "A") << "the last event is the last level";
	// What had to go through early is what was lost: the queue's room less the press held at once.
	EXPECT_GE(Presses, FImGuiInputState::MaxQueuedTransitions / 2 - 1);
}

TEST(ImGuiInputState, GamepadEventsGoThroughTheNavigationMapping)
{
	FImGuiInputState State;
	State.ApplyGamepadButton(MakeKeyEvent(EKeys::Gamepad_RightShoulder, 0), true);
	// One button can feed several navigation inputs: the right shoulder sets both of these to 1.
	EXPECT_FLOAT_EQ(State.GetNavigationValues()[ImGuiNavInput_FocusNext], 1.0f);
	EXPECT_FLOAT_EQ(State.GetNavigationValues()[ImGuiNavInput_TweakFast], 1.0f);

	// The sign picks the direction: -1 on the vertical axis becomes a positive value for down and
	// leaves up at 0. A full push arrives as 0.834, not 1.
	State.ApplyGamepadAxis(FAnalogInputEvent(EKeys::Gamepad_LeftY, FModifierKeysState(), 0, false, 0, 0, -1.0f), -1.0f);
	EXPECT_NEAR(State.GetNavigationValues()[ImGuiNavInput_LStickDown], 0.834f, 1e-6f);
	EXPECT_FLOAT_EQ(State.GetNavigationValues()[ImGuiNavInput_LStickUp], 0.0f);
}

TEST(ImGuiInputStateDeathTest, IndicesOutsideTheArraysStopBeforeAnyWrite)
{
	// Each death check runs its statement in a child process, so this state is not changed by the
	// first and serves the second as well. The indices used, 512 and 5, are the first ones past
	// each array.
	FImGuiInputState InputState;
	// The entry past the end may already hold the value written, so the check cannot wait for a change.
	EXPECT_DEATH(InputState.SetKeyState(uint32(ImGuiInputMapping::KeyIndexCount), false), "Key index 512 out of range");
	EXPECT_DEATH(InputState.SetMouseButtonState(uint32(ImGuiInputMapping::MouseIndexCount), false), "Mouse button index 5 out of range");
}
