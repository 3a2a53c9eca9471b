// TransferInput: the copy of an input state into ImGuiIO at a frame start, and what ImGui makes of it.
#include "ImGuiInputMapping.h"
#include "ImGuiInputState.h"

#include "ImGuiTestFrames.h"
#include "Input/Events.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
	// One frame start as the context proxy does it: what waited for this frame goes in, the copy,
	// then the clear of the per-frame part.
	void StartFrame(ImGuiIO& IO, FImGuiInputState& State)
	{
		State.ApplyQueuedTransitions();
		ImGuiInputMapping::TransferInput(IO, State);
		State.ClearFrameInput();
	}

	// Copies ImGui's own vector type into a std::vector, which gtest can compare and print as a
	// whole.
	std::vector<ImWchar> QueuedCharacters(const ImGuiIO& IO)
	{
		return std::vector<ImWchar>(IO.InputQueueCharacters.begin(), IO.InputQueueCharacters.end());
	}
}

TEST(ImGuiInputTransfer, OnlyTheChangedSpanOfKeysAndButtonsIsWritten)
{
	FImGuiTestContext Context;
	ImGuiIO& IO = ImGui::GetIO();
	FImGuiInputState State;
	StartFrame(IO, State);

	// ImGui holds values the state does not: whatever lies outside the span must survive.
	std::fill(std::begin(IO.KeysDown), std::end(IO.KeysDown), true);
	std::fill(std::begin(IO.MouseDown), std::end(IO.MouseDown), true);
	ImGuiInputMapping::TransferInput(IO, State);
	EXPECT_EQ(std::count(std::begin(IO.KeysDown), std::end(IO.KeysDown), true), 512) << "an empty key range wrote keys";
	EXPECT_EQ(std::count(std::begin(IO.MouseDown), std::end(IO.MouseDown), true), 5) << "an empty button range wrote buttons";

	State.SetKeyState(40u, true);
	State.SetKeyState(10u, true);
	State.SetMouseButtonState(3u, true);
	State.SetMouseButtonState(1u, true);
	State.SetMouseButtonState(1u, false);
	ImGuiInputMapping::TransferInput(IO, State);
	for (int Index = 0; Index < 512; ++Index)
	{
		const bool bExpected = Index < 10 || Index > 40 || Index == 10 || Index == 40;
		ASSERT_EQ(IO.KeysDown[Index], bExpected) << "key " << Index;
	}
	// The span [1, 4) is written, entry 2 too; the release of button 1 waits for the next copy.
	EXPECT_EQ(std::vector<bool>(std::begin(IO.MouseDown), std::end(IO.MouseDown)),
		(std::vector<bool>{true, true, false, true, true}));
	State.ClearFrameInput();
	StartFrame(IO, State);
	EXPECT_EQ(std::vector<bool>(std::begin(IO.MouseDown), std::end(IO.MouseDown)),
		(std::vector<bool>{true, false, false, true, true}));
}

TEST(ImGuiInputTransfer, AfterReleaseKeyboardEveryKeyAndModifierIsUpInImGui)
{
	FImGuiTestContext Context;
	ImGuiIO& IO = ImGui::GetIO();
	FImGuiInputState State;
	StartFrame(IO, State);
	// These keys are down in ImGui only; the state never had them pressed.
	std::fill(std::begin(IO.KeysDown), std::end(IO.KeysDown), true);
	State.SetControlDown(true);
	State.SetShiftDown(true);
	State.SetAltDown(true);
	StartFrame(IO, State);
	EXPECT_TRUE(IO.KeyCtrl && IO.KeyShift && IO.KeyAlt);

	// Since the state holds no key down, the count can only reach 0 if the release marks the whole
	// key array as changed, not just the keys it knows to be pressed.
	State.ReleaseKeyboard();
	StartFrame(IO, State);
	EXPECT_EQ(std::count(std::begin(IO.KeysDown), std::end(IO.KeysDown), true), 0);
	EXPECT_FALSE(IO.KeyCtrl || IO.KeyShift || IO.KeyAlt);
}

TEST(ImGuiInputTransfer, SuperIsNeverHeld)
{
	FImGuiTestContext Context;
	ImGuiIO& IO = ImGui::GetIO();
	FImGuiInputState State;
	State.SetControlDown(true);
	// Set beforehand, so the check passes only if the transfer writes false and does not merely
	// leave the field alone.
	IO.KeySuper = true;
	ImGuiInputMapping::TransferInput(IO, State);
	EXPECT_FALSE(IO.KeySuper);
	EXPECT_TRUE(IO.KeyCtrl);
}

TEST(ImGuiInputTransfer, TypedCharactersAreQueuedInOrderWithoutTheCharacterZero)
{
	FImGuiTestContext Context;
	ImGuiIO& IO = ImGui::GetIO();
	FImGuiInputState State;
	// Ten entries with two zeros among them: the zeros are skipped without ending the text, which
	// leaves eight characters.
	const TCHAR Typed[] = {TEXT('a'), 0, TEXT('b'), TEXT('\t'), 0x00E9, 0, TEXT('c'), TEXT('d'), TEXT('e'), TEXT('f')};
	for (const TCHAR Char : Typed)
	{
		State.PushCharacter(Char);
	}
	StartFrame(IO, State);
	EXPECT_EQ(QueuedCharacters(IO), (std::vector<ImWchar>{'a', 'b', '\t', 0x00E9, 'c', 'd', 'e', 'f'}));

	// Cleared after the copy: the next frame queues nothing more.
	StartFrame(IO, State);
	// No ImGui frame runs in this test, so the queue keeps its first eight characters. A second
	// transfer of the same text would make it sixteen.
	EXPECT_EQ(QueuedCharacters(IO).size(), 8u);
}

TEST(ImGuiInputTransfer, CharacterBeyondTheBasicPlaneTypesOneCharacterIntoATextField)
{
	FImGuiTestContext Context;
	ImGuiIO& IO = ImGui::GetIO();
	FImGuiInputState State;
	char Text[32] = "";
	auto DrawField = [&Text](bool bFocus) {
		ImGui::Begin("Typing");
		if (bFocus)
		{
			ImGui::SetKeyboardFocusHere();
		}
		ImGui::InputText("Field", Text, sizeof(Text));
		ImGui::End();
	};
	// A focus request takes effect in the following frame, and a text field only consumes
	// characters while it is active. Two frames therefore pass before anything is typed.
	Context.RenderFrame([&] { DrawField(true); });
	Context.RenderFrame([&] { DrawField(false); });

	// U+1F600 arrives as the engine's characters do, in UTF-16: a surrogate pair. With 16-bit
	// ImWchar the pair becomes one replacement character, not two broken ones.
	for (const TCHAR Char : { TCHAR('a'), TCHAR(0xD83D), TCHAR(0xDE00), TCHAR('b') })
	{
		State.PushCharacter(Char);
	}
	StartFrame(IO, State);
	Context.RenderFrame([&] { DrawField(false); });
	// The three bytes are U+FFFD in UTF-8. The literal is split because a directly following b
	// would be read as another hex digit of the last escape.
	EXPECT_STREQ(Text, "a\xEF\xBF\xBD" "b");
}

TEST(ImGuiInputTransfer, NavigationFlagsAndInputsFollowTheState)
{
	const struct
	{
		bool bKeyboardNavigation;
		bool bGamepadNavigation;
		bool bGamepadAttached;
		// True only where gamepad navigation is enabled and a gamepad is attached; keyboard
		// navigation makes no difference.
		bool bNavInputsWritten;
	} Cases[] = {
		{false, false, false, false},
		{true, false, false, false},
		{false, true, false, false},
		{false, false, true, false},
		{false, true, true, true},
		{true, true, true, true},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << "keyboard " << Case.bKeyboardNavigation << ", gamepad " << Case.bGamepadNavigation
											<< ", attached " << Case.bGamepadAttached);
		FImGuiTestContext Context;
		ImGuiIO& IO = ImGui::GetIO();
		// Bits the transfer does not own stay as they are, and the owned ones start opposite.
		IO.ConfigFlags = ImGuiConfigFlags_NoMouseCursorChange | (Case.bKeyboardNavigation ? 0 : ImGuiConfigFlags_NavEnableKeyboard)
			| (Case.bGamepadNavigation ? 0 : ImGuiConfigFlags_NavEnableGamepad);
		IO.BackendFlags = ImGuiBackendFlags_HasMouseCursors | (Case.bGamepadAttached ? 0 : ImGuiBackendFlags_HasGamepad);
		// A value that is neither 0 nor 1, so an entry left alone can be told from one written as
		// released or pressed.
		std::fill(std::begin(IO.NavInputs), std::end(IO.NavInputs), 0.25f);

		FImGuiInputState State;
		State.SetKeyboardNavigation(Case.bKeyboardNavigation);
		State.SetGamepadNavigation(Case.bGamepadNavigation);
		State.SetGamepadAttached(Case.bGamepadAttached);
		// The button is pressed in every case, so the state has an input to offer even where the
		// transfer must hold it back.
		State.ApplyGamepadButton(FKeyEvent(EKeys::Gamepad_FaceButton_Bottom, FModifierKeysState(), 0, false, 0, 0), true);
		ImGuiInputMapping::TransferInput(IO, State);

		EXPECT_EQ((IO.ConfigFlags & ImGuiConfigFlags_NavEnableKeyboard) != 0, Case.bKeyboardNavigation);
		EXPECT_EQ((IO.ConfigFlags & ImGuiConfigFlags_NavEnableGamepad) != 0, Case.bGamepadNavigation);
		EXPECT_EQ((IO.BackendFlags & ImGuiBackendFlags_HasGamepad) != 0, Case.bGamepadAttached);
		EXPECT_TRUE(IO.ConfigFlags & ImGuiConfigFlags_NoMouseCursorChange);
		EXPECT_TRUE(IO.BackendFlags & ImGuiBackendFlags_HasMouseCursors);
		if (Case.bNavInputsWritten)
		{
			EXPECT_FLOAT_EQ(IO.NavInputs[ImGuiNavInput_Activate], 1.0f);
			// An input that is not pressed is written too: 0 replaces the 0.25.
			EXPECT_FLOAT_EQ(IO.NavInputs[ImGuiNavInput_Cancel], 0.0f);
		}
		else
		{
			for (const float Value : IO.NavInputs)
			{
				EXPECT_FLOAT_EQ(Value, 0.25f);
			}
		}
	}
}

TEST(ImGuiInputTransfer, CursorFlagAndMouseWithItsWheelAddedToImGuis)
{
	FImGuiTestContext Context;
	ImGuiIO& IO = ImGui::GetIO();
	FImGuiInputState State;
	State.SetDrawMouseCursor(true);
	State.SetMousePosition(FVector2D(12.0f, 34.0f));
	State.AddWheelDelta(2.0f);
	IO.MouseWheel = 0.5f;
	ImGuiInputMapping::TransferInput(IO, State);
	EXPECT_TRUE(IO.MouseDrawCursor);
	EXPECT_EQ(IO.MousePos.x, 12.0f);
	EXPECT_EQ(IO.MousePos.y, 34.0f);
	// The delta is added to what ImGui already holds, 0.5 + 2.0, and does not replace it.
	EXPECT_FLOAT_EQ(IO.MouseWheel, 2.5f);
}

TEST(ImGuiInputTransfer, WheelIsNotAppliedWhileTouchIsInCharge)
{
	FImGuiTestContext Context;
	ImGuiIO& IO = ImGui::GetIO();
	FImGuiInputState State;
	StartFrame(IO, State);

	State.SetTouchHeld(true);
	State.SetTouchPosition(FVector2D(100.0f, 50.0f));
	State.AddWheelDelta(3.0f);
	// ImGui resets its wheel as its frames go by, but none runs here, so 0.5 stays and a delta
	// applied by any of the copies below would show.
	IO.MouseWheel = 0.5f;
	StartFrame(IO, State);
	EXPECT_FLOAT_EQ(IO.MouseWheel, 0.5f);

	// Touch ended but still in charge for this copy: a wheel delta is still not applied ...
	State.SetTouchHeld(false);
	State.AddWheelDelta(4.0f);
	StartFrame(IO, State);
	EXPECT_FLOAT_EQ(IO.MouseWheel, 0.5f);
	// ... and the clear dropped it: the mouse's next copy adds nothing.
	StartFrame(IO, State);
	EXPECT_FLOAT_EQ(IO.MouseWheel, 0.5f);
}

TEST(ImGuiInputTransfer, TouchHandsTheMouseBackOneFrameAfterItEnds)
{
	FImGuiTestContext Context;
	ImGuiIO& IO = ImGui::GetIO();
	FImGuiInputState State;
	// The mouse position is set before the touch and not again. It has to survive the touch to be
	// there for the last frame.
	State.SetMousePosition(FVector2D(5.0f, 6.0f));
	const FVector2D TouchAt(200.0f, 150.0f);
	const auto RunFrame = [&] {
		StartFrame(IO, State);
		ImGui::NewFrame();
		ImGui::EndFrame();
	};

	// Held across a frame start: ImGui's mouse is the touch, its left button down.
	State.SetTouchHeld(true);
	State.SetTouchPosition(TouchAt);
	RunFrame();
	EXPECT_EQ(IO.MousePos.x, TouchAt.X);
	EXPECT_EQ(IO.MousePos.y, TouchAt.Y);
	EXPECT_TRUE(IO.MouseDown[0]);

	// Ended: one more frame at the touch position with the button released ...
	State.SetTouchHeld(false);
	StartFrame(IO, State);
	ImGui::NewFrame();
	EXPECT_EQ(IO.MousePos.x, TouchAt.X);
	EXPECT_EQ(IO.MousePos.y, TouchAt.Y);
	EXPECT_FALSE(IO.MouseDown[0]);
	// ImGui detects a release by comparing the button with the previous frame. The extra frame
	// lets that release happen where the touch was; handing back at once would place it at the
	// mouse position (5, 6).
	EXPECT_TRUE(ImGui::IsMouseReleased(0));
	ImGui::EndFrame();

	// ... then the mouse again.
	RunFrame();
	EXPECT_EQ(IO.MousePos.x, 5.0f);
	EXPECT_EQ(IO.MousePos.y, 6.0f);
	EXPECT_FALSE(IO.MouseDown[0]);
}

// A tap on a touch screen: the touch holds the left button for one frame and lets it go in the
// next, at the touch position, before the mouse takes over again.
TEST(ImGuiInputTransfer, TouchBetweenTwoFrameStartsIsHeldForOneFrameAndEndedInTheNext)
{
	FImGuiTestContext Context;
	ImGuiIO& IO = ImGui::GetIO();
	FImGuiInputState State;
	State.SetMousePosition(FVector2D(5.0f, 6.0f));
	StartFrame(IO, State);

	State.SetTouchHeld(true);
	State.SetTouchPosition(FVector2D(200.0f, 150.0f));
	State.SetTouchHeld(false);
	StartFrame(IO, State);
	EXPECT_EQ(IO.MousePos.x, 200.0f);
	EXPECT_TRUE(IO.MouseDown[0]);
	StartFrame(IO, State);
	EXPECT_EQ(IO.MousePos.x, 200.0f);
	EXPECT_FALSE(IO.MouseDown[0]);
	StartFrame(IO, State);
	EXPECT_EQ(IO.MousePos.x, 5.0f);
	EXPECT_FALSE(IO.MouseDown[0]);
}

TEST(ImGuiInputTransfer, KeyEventsReachImGuiThroughTheKeyMap)
{
	FImGuiTestContext Context;
	ImGuiIO& IO = ImGui::GetIO();
	// Without the map GetKeyIndex returns -1 for Tab, and ImGui reports such an index as not
	// pressed.
	ImGuiInputMapping::FillKeyMap(IO);
	FImGuiInputState State;

	// The platform's code for Tab, as the key event carries it.
	State.SetKeyState(FKeyEvent(EKeys::Tab, FModifierKeysState(), 0, false, 0, 9), true);
	StartFrame(IO, State);
	ImGui::NewFrame();
	EXPECT_TRUE(ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Tab)));
	EXPECT_FALSE(ImGui::IsKeyDown(ImGui::GetKeyIndex(ImGuiKey_Escape)));
	ImGui::EndFrame();

	State.SetKeyState(FKeyEvent(EKeys::Tab, FModifierKeysState(), 0, false, 0, 9), false);
	StartFrame(IO, State);
	ImGui::NewFrame();
	// This needs the frame above, in which ImGui saw the key down: a release is reported only for
	// a key that was down in the frame before.
	EXPECT_TRUE(ImGui::IsKeyReleased(ImGui::GetKeyIndex(ImGuiKey_Tab)));
	ImGui::EndFrame();
}
