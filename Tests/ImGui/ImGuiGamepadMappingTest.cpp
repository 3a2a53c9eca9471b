// Gamepad buttons and the left stick as ImGui navigation inputs.
#include "ImGuiInputMapping.h"
#include "ImGuiInputState.h"

#include "ImGuiTestFrames.h"
#include "Input/Events.h"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <vector>

namespace
{
	using FValues = ImGuiInputMapping::FNavigationInputArray;

	// Not a value any mapping writes: shows which entries were left alone.
	constexpr float Untouched = 0.5f;

	// Needed before each mapping call under test, since a local FValues starts with indeterminate
	// contents.
	void FillUntouched(FValues& Values)
	{
		std::fill(std::begin(Values), std::end(Values), Untouched);
	}

	// Every entry but the listed ones still holds Untouched; the listed ones hold Value.
	void ExpectOnly(const FValues& Values, const std::vector<ImGuiNavInput>& Written, float Value, const char* What)
	{
		for (int32 Index = 0; Index < int32(ImGuiInputMapping::NavigationIndexCount); ++Index)
		{
			// With an empty Written list each entry is expected to hold Untouched, and Value plays
			// no part.
			const bool bWritten = std::find(Written.begin(), Written.end(), Index) != Written.end();
			EXPECT_FLOAT_EQ(Values[Index], bWritten ? Value : Untouched) << What << ", navigation input " << Index;
		}
	}
}

TEST(ImGuiGamepadMapping, EveryNavigationInputOfTheGamepadReachesImGuiInItsOwnEntry)
{
	// All that the gamepad drives at once: every mapped button and the stick pushed up and left.
	FImGuiTestContext Context;
	ImGuiIO& IO = ImGui::GetIO();
	FImGuiInputState State;
	State.SetGamepadNavigation(true);
	State.SetGamepadAttached(true);
	// D-pad right and down are left out on purpose: their entries must come out as 0, not as
	// Untouched.
	for (const FKey& Key : { EKeys::Gamepad_FaceButton_Bottom, EKeys::Gamepad_FaceButton_Right, EKeys::Gamepad_FaceButton_Top,
			 EKeys::Gamepad_FaceButton_Left, EKeys::Gamepad_DPad_Left, EKeys::Gamepad_DPad_Up, EKeys::Gamepad_LeftShoulder,
			 EKeys::Gamepad_RightShoulder })
	{
		State.ApplyGamepadButton(FKeyEvent(Key, FModifierKeysState(), 0, false, 0, 0), true);
	}
	// Left is the negative side of X and up the positive side of Y, so these two full deflections
	// drive LStickLeft and LStickUp.
	State.ApplyGamepadAxis(FAnalogInputEvent(EKeys::Gamepad_LeftX, FModifierKeysState(), 0, false, 0, 0, -1.0f), -1.0f);
	State.ApplyGamepadAxis(FAnalogInputEvent(EKeys::Gamepad_LeftY, FModifierKeysState(), 0, false, 0, 0, 1.0f), 1.0f);
	// Done after the state is built and just before the transfer, so that a 0 found afterwards was
	// written by TransferInput and is not simply ImGui's initial value.
	std::fill(std::begin(IO.NavInputs), std::end(IO.NavInputs), Untouched);

	ImGuiInputMapping::TransferInput(IO, State);

	// A stick pushed all the way reports less than 1, because the dead zone is subtracted and the
	// rest is not scaled back up: 1 - 0.166 = 0.834.
	const float Pushed = 1.0f - ImGuiInputMapping::StickDeadZone;
	const struct
	{
		ImGuiNavInput Input;
		float Value;
	} Expected[] = {
		{ ImGuiNavInput_Activate, 1.0f }, { ImGuiNavInput_Cancel, 1.0f }, { ImGuiNavInput_Input, 1.0f },
		{ ImGuiNavInput_Menu, 1.0f }, { ImGuiNavInput_DpadLeft, 1.0f }, { ImGuiNavInput_DpadRight, 0.0f },
		{ ImGuiNavInput_DpadUp, 1.0f }, { ImGuiNavInput_DpadDown, 0.0f }, { ImGuiNavInput_LStickLeft, Pushed },
		{ ImGuiNavInput_LStickRight, 0.0f }, { ImGuiNavInput_LStickUp, Pushed }, { ImGuiNavInput_LStickDown, 0.0f },
		{ ImGuiNavInput_FocusPrev, 1.0f }, { ImGuiNavInput_FocusNext, 1.0f }, { ImGuiNavInput_TweakSlow, 1.0f },
		{ ImGuiNavInput_TweakFast, 1.0f },
	};
	// The eight buttons account for ten entries at 1, since each shoulder button drives two: a
	// focus change and a tweak speed.
	for (const auto& Entry : Expected)
	{
		EXPECT_FLOAT_EQ(IO.NavInputs[Entry.Input], Entry.Value) << "navigation input " << int(Entry.Input);
	}
	// The entries past the gamepad's are ImGui's own keyboard inputs: the copy sets them to 0.
	for (int Index = ImGuiNavInput_TweakFast + 1; Index < ImGuiNavInput_COUNT; ++Index)
	{
		EXPECT_FLOAT_EQ(IO.NavInputs[Index], 0.0f) << "navigation input " << Index;
	}
}

TEST(ImGuiGamepadMapping, ButtonsWriteTheirNavigationInputsOnlyDownAndUp)
{
	const struct
	{
		FKey Key;
		// The entries that the key sets to 1 when pressed and to 0 when released; an empty list
		// means that neither may change anything.
		std::vector<ImGuiNavInput> Written;
	} Cases[] = {
		{EKeys::Gamepad_FaceButton_Bottom, {ImGuiNavInput_Activate}},
		{EKeys::Gamepad_FaceButton_Right, {ImGuiNavInput_Cancel}},
		{EKeys::Gamepad_FaceButton_Top, {ImGuiNavInput_Input}},
		{EKeys::Gamepad_FaceButton_Left, {ImGuiNavInput_Menu}},
		{EKeys::Gamepad_DPad_Left, {ImGuiNavInput_DpadLeft}},
		{EKeys::Gamepad_DPad_Right, {ImGuiNavInput_DpadRight}},
		{EKeys::Gamepad_DPad_Up, {ImGuiNavInput_DpadUp}},
		{EKeys::Gamepad_DPad_Down, {ImGuiNavInput_DpadDown}},
		{EKeys::Gamepad_LeftShoulder, {ImGuiNavInput_FocusPrev, ImGuiNavInput_TweakSlow}},
		{EKeys::Gamepad_RightShoulder, {ImGuiNavInput_FocusNext, ImGuiNavInput_TweakFast}},
		// Gamepad keys without a row, and keys of other devices, write nothing.
		{EKeys::Gamepad_RightTrigger, {}},
		{EKeys::Gamepad_LeftTrigger, {}},
		{EKeys::Gamepad_LeftThumbstick, {}},
		{EKeys::Gamepad_Special_Right, {}},
		{EKeys::Gamepad_LeftStick_Up, {}},
		{EKeys::SpaceBar, {}},
		{EKeys::LeftMouseButton, {}},
	};
	for (const auto& Case : Cases)
	{
		// Copied into a std::string at once, because the converted text lasts only until the end
		// of the full expression.
		const std::string Name = TCHAR_TO_UTF8(*Case.Key.ToString());
		FValues Values;

		FillUntouched(Values);
		ImGuiInputMapping::MapGamepadButton(Values, Case.Key, true);
		ExpectOnly(Values, Case.Written, 1.0f, (Name + " down").c_str());

		// Filled again so that the release is judged by itself: it must write 0 to its entries
		// whether or not a press came before.
		FillUntouched(Values);
		ImGuiInputMapping::MapGamepadButton(Values, Case.Key, false);
		ExpectOnly(Values, Case.Written, 0.0f, (Name + " up").c_str());
	}
}

TEST(ImGuiGamepadMapping, LeftStickSubtractsTheDeadZoneAndResetsTheOtherDirection)
{
	const struct
	{
		FKey Axis;
		float Value;
		// The entry driven by the negative side of the axis. For LeftY that is down, since up is
		// positive.
		ImGuiNavInput Negative;
		ImGuiNavInput Positive;
		// Expected entry values are magnitudes, so both directions are positive: -0.5 on LeftX
		// puts 0.5 - 0.166 = 0.334 in LStickLeft and 0 in LStickRight. The limit to full
		// deflection comes before the subtraction, so 3.0 gives 0.834 and not 1.
		float ExpectedNegative;
		float ExpectedPositive;
	} Cases[] = {
		{EKeys::Gamepad_LeftX, 0.5f, ImGuiNavInput_LStickLeft, ImGuiNavInput_LStickRight, 0.0f, 0.5f - 0.166f},
		{EKeys::Gamepad_LeftX, 1.0f, ImGuiNavInput_LStickLeft, ImGuiNavInput_LStickRight, 0.0f, 1.0f - 0.166f},
		{EKeys::Gamepad_LeftX, -0.5f, ImGuiNavInput_LStickLeft, ImGuiNavInput_LStickRight, 0.5f - 0.166f, 0.0f},
		{EKeys::Gamepad_LeftY, -1.0f, ImGuiNavInput_LStickDown, ImGuiNavInput_LStickUp, 1.0f - 0.166f, 0.0f},
		{EKeys::Gamepad_LeftY, 0.75f, ImGuiNavInput_LStickDown, ImGuiNavInput_LStickUp, 0.0f, 0.75f - 0.166f},
		// Inside the dead zone, either way, and centred: both directions of that axis at rest.
		{EKeys::Gamepad_LeftX, 0.1f, ImGuiNavInput_LStickLeft, ImGuiNavInput_LStickRight, 0.0f, 0.0f},
		{EKeys::Gamepad_LeftX, -0.1f, ImGuiNavInput_LStickLeft, ImGuiNavInput_LStickRight, 0.0f, 0.0f},
		{EKeys::Gamepad_LeftY, 0.166f, ImGuiNavInput_LStickDown, ImGuiNavInput_LStickUp, 0.0f, 0.0f},
		{EKeys::Gamepad_LeftY, 0.0f, ImGuiNavInput_LStickDown, ImGuiNavInput_LStickUp, 0.0f, 0.0f},
		// Beyond a full deflection counts as full; a value that is no number changes nothing (ImGui
		// scrolled by whatever it was given, and NaN stuck in its navigation).
		{EKeys::Gamepad_LeftX, 3.0f, ImGuiNavInput_LStickLeft, ImGuiNavInput_LStickRight, 0.0f, 1.0f - 0.166f},
		{EKeys::Gamepad_LeftY, -1.0e30f, ImGuiNavInput_LStickDown, ImGuiNavInput_LStickUp, 1.0f - 0.166f, 0.0f},
		{EKeys::Gamepad_LeftX, std::nanf(""), ImGuiNavInput_LStickLeft, ImGuiNavInput_LStickRight, Untouched, Untouched},
		{EKeys::Gamepad_LeftY, -INFINITY, ImGuiNavInput_LStickDown, ImGuiNavInput_LStickUp, Untouched, Untouched},
	};
	for (const auto& Case : Cases)
	{
		FValues Values;
		FillUntouched(Values);
		ImGuiInputMapping::MapGamepadAxis(Values, Case.Axis, Case.Value);

		const std::string What = std::string(TCHAR_TO_UTF8(*Case.Axis.ToString())) + " at " + std::to_string(Case.Value);
		for (int32 Index = 0; Index < int32(ImGuiInputMapping::NavigationIndexCount); ++Index)
		{
			// In the NaN and infinity rows both expected values are Untouched, so the whole array
			// must stay as it was. Elsewhere the opposite direction has to be written as 0, or a
			// quick reversal of the stick would leave both directions active.
			const float Expected =
				Index == Case.Negative ? Case.ExpectedNegative : Index == Case.Positive ? Case.ExpectedPositive : Untouched;
			// The tolerance allows for rounding in the subtraction. A NaN written to an entry
			// still fails, because it is not near any number.
			EXPECT_NEAR(Values[Index], Expected, 1e-6f) << What << ", navigation input " << Index;
		}
	}
}

TEST(ImGuiGamepadMapping, OtherAxesWriteNothing)
{
	const FKey Axes[] = {EKeys::Gamepad_RightX, EKeys::Gamepad_RightY, EKeys::Gamepad_LeftTriggerAxis,
		EKeys::Gamepad_RightTriggerAxis, EKeys::MouseX};
	for (const FKey& Axis : Axes)
	{
		FValues Values;
		FillUntouched(Values);
		// A full deflection lies well outside the dead zone, so an unchanged array shows that the
		// axis is ignored, not that the value was too small.
		ImGuiInputMapping::MapGamepadAxis(Values, Axis, 1.0f);
		// The value 0 is not used because no entry is listed. The converted name is a temporary
		// that lasts until the call returns.
		ExpectOnly(Values, {}, 0.0f, TCHAR_TO_UTF8(*Axis.ToString()));
	}
}
