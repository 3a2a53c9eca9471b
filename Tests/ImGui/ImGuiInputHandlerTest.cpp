// The input handler behind the game viewport's ImGui widget, fed the way a person gives input: what
// Dear ImGui receives at the next frame and what still reaches the game, by the sharing switches;
// the toggle key and its modifier conditions; the console key; releases on focus and pointer loss;
// the software cursor; and the handler class named in the settings.
#include "ImGuiInputHandler.h"

#include "ImGuiViewportTest.h"
#include "LogCapture.h"

#include "GameFramework/PlayerInput.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/UObjectIterator.h"

namespace
{
	class ImGuiInputHandlerTest : public FImGuiViewportTest
	{
	protected:
		void SetUp() override
		{
			FImGuiViewportTest::SetUp();
			StartPlugin();
			EnterInputMode();
			ASSERT_TRUE(App().GetKeyboardFocusedWidget().IsValid());
			ASSERT_EQ(App().GetKeyboardFocusedWidget()->GetTypeAsString(), FString(TEXT("SImGuiWidget")))
				<< "input mode gives the ImGui widget the keyboard";
		}

		UPlayerInput* GameInput() const { return Player->PlayerController->PlayerInput; }
	};

	enum class EInput
	{
		Key,
		GamepadButton,
		GamepadAxis,
		MouseButton,
	};
}

TEST_F(ImGuiInputHandlerTest, EachKindOfInputReachesImGuiOrTheGameBySharingAndNavigation)
{
	const struct
	{
		const char* Name;
		EInput Input;
		FKey Key;
		bool bKeyboardShared;
		bool bGamepadShared;
		bool bGamepadNavigation;
		// What ImGui sees at the next frame.
		TFunction<bool(const ImGuiIO&)> ImGuiGot;
		bool bImGuiGets;
		bool bGameGets;
	} Cases[] = {
		{"key, keyboard not shared", EInput::Key, EKeys::A, false, false, false,
			[](const ImGuiIO& IO) { return IO.KeysDown[IO.KeyMap[ImGuiKey_A]]; }, true, false},
		{"key, keyboard shared", EInput::Key, EKeys::A, true, false, false,
			[](const ImGuiIO& IO) { return IO.KeysDown[IO.KeyMap[ImGuiKey_A]]; }, true, true},
		{"gamepad button, navigation off", EInput::GamepadButton, EKeys::Gamepad_FaceButton_Bottom, false, false, false,
			[](const ImGuiIO& IO) { return IO.NavInputs[ImGuiNavInput_Activate] > 0.0f; }, false, true},
		{"gamepad button, navigation on", EInput::GamepadButton, EKeys::Gamepad_FaceButton_Bottom, false, false, true,
			[](const ImGuiIO& IO) { return IO.NavInputs[ImGuiNavInput_Activate] > 0.0f; }, true, false},
		{"gamepad button, navigation on, gamepad shared", EInput::GamepadButton, EKeys::Gamepad_FaceButton_Bottom, false, true, true,
			[](const ImGuiIO& IO) { return IO.NavInputs[ImGuiNavInput_Activate] > 0.0f; }, true, true},
		{"left stick, navigation on", EInput::GamepadAxis, EKeys::Gamepad_LeftX, false, false, true,
			[](const ImGuiIO& IO) { return IO.NavInputs[ImGuiNavInput_LStickRight] > 0.0f; }, true, false},
		{"left stick, navigation on, gamepad shared", EInput::GamepadAxis, EKeys::Gamepad_LeftX, false, true, true,
			[](const ImGuiIO& IO) { return IO.NavInputs[ImGuiNavInput_LStickRight] > 0.0f; }, true, true},
		{"left stick, navigation off", EInput::GamepadAxis, EKeys::Gamepad_LeftX, false, false, false,
			[](const ImGuiIO& IO) { return IO.NavInputs[ImGuiNavInput_LStickRight] > 0.0f; }, false, true},
		// The right stick means nothing to ImGui's navigation, but the game still does not get it.
		{"right stick, navigation on", EInput::GamepadAxis, EKeys::Gamepad_RightX, false, false, true,
			[](const ImGuiIO& IO)
			{
				for (float Value : IO.NavInputs)
				{
					if (Value != 0.0f)
					{
						return true;
					}
				}
				return false;
			},
			false, false},
		// Mouse sharing is the widget's to apply: over an ImGui window the click is ImGui's.
		{"mouse button", EInput::MouseButton, EKeys::LeftMouseButton, true, true, false,
			[](const ImGuiIO& IO) { return IO.MouseDown[0]; }, true, false},
	};

	App().GetPlatformApplication()->SetGamepadAttached(true);
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FImGuiModuleProperties& Properties = Manager->GetProperties();
		Properties.SetKeyboardInputShared(Case.bKeyboardShared);
		Properties.SetGamepadInputShared(Case.bGamepadShared);
		Properties.SetGamepadNavigationEnabled(Case.bGamepadNavigation);
		// A window under the cursor wants the mouse, so the click is not passed through.
		Properties.SetShowDemo(true);
		MoveMouse(100.0f, 100.0f);
		Frame(2);

		bool bHandled = false;
		switch (Case.Input)
		{
		case EInput::Key:
			bHandled = KeyDown(Case.Key);
			break;
		case EInput::GamepadButton:
			bHandled = GamepadDown(Case.Key);
			break;
		case EInput::GamepadAxis:
			bHandled = GamepadAxis(Case.Key, 0.8f);
			break;
		case EInput::MouseButton:
			bHandled = Press();
			break;
		}
		const bool bGameGot = Case.Input == EInput::GamepadAxis ? !bHandled : GameInput()->IsPressed(Case.Key);
		Frame();
		EXPECT_EQ(Case.ImGuiGot(IO()), Case.bImGuiGets);
		EXPECT_EQ(bGameGot, Case.bGameGets);

		// Let go again, so the next case starts from nothing held.
		switch (Case.Input)
		{
		case EInput::Key:
			KeyUp(Case.Key);
			break;
		case EInput::GamepadButton:
			GamepadUp(Case.Key);
			break;
		case EInput::GamepadAxis:
			GamepadAxis(Case.Key, 0.0f);
			break;
		case EInput::MouseButton:
			Release();
			break;
		}
		GameInput()->FlushPressedKeys();
		Frame();
	}
}

TEST_F(ImGuiInputHandlerTest, ToggleKeyEndsInputModeOnlyWithItsModifierConditionsMet)
{
	const struct
	{
		const char* Name;
		ECheckBoxState Shift;
		FKey HeldModifier;
		bool bToggles;
	} Cases[] = {
		{"Shift checked, no Shift", ECheckBoxState::Checked, EKeys::Invalid, false},
		{"Shift checked, left Shift", ECheckBoxState::Checked, EKeys::LeftShift, true},
		{"Shift checked, right Shift", ECheckBoxState::Checked, EKeys::RightShift, true},
		{"Shift unchecked, Shift", ECheckBoxState::Unchecked, EKeys::LeftShift, false},
		{"Shift unchecked, no Shift", ECheckBoxState::Unchecked, EKeys::Invalid, true},
		{"Shift undetermined, Shift", ECheckBoxState::Undetermined, EKeys::LeftShift, true},
		{"Shift undetermined, no Shift", ECheckBoxState::Undetermined, EKeys::Invalid, true},
		{"Shift undetermined, Control held but not allowed", ECheckBoxState::Undetermined, EKeys::LeftControl, false},
	};

	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FImGuiKeyInfo KeyInfo;
		KeyInfo.Key = EKeys::F5;
		KeyInfo.Shift = Case.Shift;
		KeyInfo.Ctrl = ECheckBoxState::Unchecked;
		EditSetting(TEXT("ToggleInput"), KeyInfo);
		Manager->GetProperties().SetInputEnabled(true);
		Frame(2);

		if (Case.HeldModifier.IsValid())
		{
			KeyDown(Case.HeldModifier);
		}
		EXPECT_TRUE(KeyDown(EKeys::F5)) << "consumed either way: keyboard is not shared";
		EXPECT_EQ(Manager->GetProperties().IsInputEnabled(), !Case.bToggles);
		Frame();
		EXPECT_TRUE(ImGuiKeyDown(EKeys::F5) || !Manager->GetProperties().IsInputEnabled())
			<< "the key-down is recorded in ImGui as well";
		KeyUp(EKeys::F5);
		if (Case.HeldModifier.IsValid())
		{
			KeyUp(Case.HeldModifier);
		}
		Frame();
	}
}

// A shared key reaches the player input too, whose debug binding runs the toggle command: one of
// the two may flip input mode, never both.
TEST_F(ImGuiInputHandlerTest, ToggleKeyInInputModeEndsItWithOneFlipWhetherTheKeyboardIsSharedOrNot)
{
	FImGuiKeyInfo KeyInfo;
	KeyInfo.Key = EKeys::F5;
	EditSetting(TEXT("ToggleInput"), KeyInfo);
	const FKeyBind* Binding = GameInput()->DebugExecBindings.FindByPredicate(
		[](const FKeyBind& Entry) { return Entry.Command == TEXT("ImGui.ToggleInput"); });
	ASSERT_NE(Binding, nullptr) << "the player input has no binding of the toggle key";
	ASSERT_EQ(Binding->Key, EKeys::F5);

	for (const bool bShared : {false, true})
	{
		SCOPED_TRACE(bShared ? "keyboard shared" : "keyboard not shared");
		Manager->GetProperties().SetKeyboardInputShared(bShared);
		Manager->GetProperties().SetInputEnabled(true);
		Frame(2);
		ASSERT_EQ(App().GetKeyboardFocusedWidget()->GetTypeAsString(), FString(TEXT("SImGuiWidget")));

		KeyDown(EKeys::F5);
		Frame();
		KeyUp(EKeys::F5);
		Frame(2);
		EXPECT_FALSE(Manager->GetProperties().IsInputEnabled()) << "flipped twice, or not at all";
		GameInput()->FlushPressedKeys();
	}
}

TEST_F(ImGuiInputHandlerTest, ConsoleKeyAlonePassesToTheConsoleButWithShiftIsImGuis)
{
	EXPECT_FALSE(IsConsoleOpen());
	KeyDown(EKeys::Tilde);
	Frame();
	for (bool bDown : IO().KeysDown)
	{
		EXPECT_FALSE(bDown) << "nothing recorded for the console key";
	}
	EXPECT_TRUE(IsConsoleOpen());
	KeyUp(EKeys::Tilde);
	KeyDown(EKeys::Tilde);
	KeyUp(EKeys::Tilde);
	Frame();
	ASSERT_FALSE(IsConsoleOpen());
	Manager->GetProperties().SetInputEnabled(true);
	Frame(2);

	KeyDown(EKeys::LeftShift);
	EXPECT_TRUE(KeyDown(EKeys::Tilde));
	EXPECT_FALSE(IsConsoleOpen());
	KeyUp(EKeys::Tilde);
	KeyUp(EKeys::LeftShift);
	// Its character is typed text like any other.
	EXPECT_TRUE(Type(TEXT('~')));
	Frame();
	ASSERT_GT(IO().InputQueueCharacters.Size, 0);
	EXPECT_EQ(IO().InputQueueCharacters[0], ImWchar('~'));
}

TEST_F(ImGuiInputHandlerTest, LosingTheKeyboardReleasesKeysOnceAndRegainingItRestoresNothing)
{
	KeyDown(EKeys::LeftControl);
	KeyDown(EKeys::A);
	Frame();
	ASSERT_TRUE(ImGuiKeyDown(EKeys::A));
	ASSERT_TRUE(IO().KeyCtrl);

	// Input mode ends: the focus goes back to the game viewport.
	Manager->GetProperties().SetInputEnabled(false);
	Frame(2);
	EXPECT_FALSE(ImGuiKeyDown(EKeys::A));
	EXPECT_FALSE(IO().KeyCtrl);

	// A second loss in a row finds nothing to release: a key recorded since stays down.
	UImGuiInputHandler* Handler = nullptr;
	for (TObjectIterator<UImGuiInputHandler> It; It; ++It)
	{
		Handler = *It;
	}
	ASSERT_NE(Handler, nullptr);
	Handler->OnKeyDown(FKeyEvent(EKeys::B, FModifierKeysState(), 0, false, CharCode(EKeys::B), KeyCode(EKeys::B)));
	Handler->OnKeyboardInputDisabled();
	Frame();
	EXPECT_TRUE(ImGuiKeyDown(EKeys::B));

	// Regaining the keyboard does not bring back what the loss released.
	EnterInputMode();
	EXPECT_FALSE(ImGuiKeyDown(EKeys::A));
	EXPECT_TRUE(ImGuiKeyDown(EKeys::B));
}

TEST_F(ImGuiInputHandlerTest, TouchHoldsAndMovesImGuisMouseWhileATouchsMouseButtonPasses)
{
	// Where ImGui puts a point of the screen, told by the mouse first.
	MoveMouse(200.0f, 150.0f);
	Frame();
	const ImVec2 Origin = IO().MousePos;
	auto ImGuiAt = [&Origin](float X, float Y) { return ImVec2(Origin.x + X - 200.0f, Origin.y + Y - 150.0f); };

	EXPECT_TRUE(TouchStart(FVector2D(260.0f, 190.0f)));
	Frame();
	EXPECT_TRUE(IO().MouseDown[0]);
	EXPECT_EQ(IO().MousePos.x, ImGuiAt(260.0f, 190.0f).x);
	EXPECT_EQ(IO().MousePos.y, ImGuiAt(260.0f, 190.0f).y);

	EXPECT_TRUE(TouchMove(FVector2D(300.0f, 220.0f)));
	Frame();
	EXPECT_TRUE(IO().MouseDown[0]);
	EXPECT_EQ(IO().MousePos.x, ImGuiAt(300.0f, 220.0f).x);

	EXPECT_TRUE(TouchEnd(FVector2D(300.0f, 220.0f)));
	Frame();
	EXPECT_FALSE(IO().MouseDown[0]);
	EXPECT_EQ(IO().MousePos.y, ImGuiAt(300.0f, 220.0f).y) << "the touch position stays";

	// The mouse button a touch stands for is the game's: the touch functions record the touch.
	UImGuiInputHandler* Handler = nullptr;
	for (TObjectIterator<UImGuiInputHandler> It; It; ++It)
	{
		Handler = *It;
	}
	ASSERT_NE(Handler, nullptr);
	const FPointerEvent Touch(0, 0, FVector2D(260.0f, 190.0f), FVector2D(260.0f, 190.0f), 1.0f, true);
	ASSERT_TRUE(Touch.IsTouchEvent());
	EXPECT_FALSE(Handler->OnMouseButtonDown(Touch).IsEventHandled());
	Frame();
	EXPECT_FALSE(IO().MouseDown[0]);
	EXPECT_FALSE(Handler->OnMouseButtonUp(Touch).IsEventHandled());
	EXPECT_FALSE(Handler->OnMouseMove(FVector2D(10.0f, 10.0f), Touch).IsEventHandled());

	// A double-click is ImGui's whatever made it.
	EXPECT_TRUE(Handler->OnMouseButtonDoubleClick(Touch).IsEventHandled());
	Frame();
	EXPECT_TRUE(IO().MouseDown[0]);
}

TEST_F(ImGuiInputHandlerTest, DoubleClickIsRecordedAndConsumed)
{
	MoveMouse(300.0f, 300.0f);
	Frame();
	EXPECT_TRUE(DoubleClick());
	Frame();
	EXPECT_TRUE(IO().MouseDown[0]);
	EXPECT_FALSE(GameInput()->IsPressed(EKeys::LeftMouseButton));
	Release();
	Frame();
	EXPECT_FALSE(IO().MouseDown[0]);
}

TEST_F(ImGuiInputHandlerTest, SoftwareCursorTurnedOnWhileTheMouseIsOutsideStaysOffUntilItEnters)
{
	MoveMouse(300.0f, 300.0f);
	Frame();
	MoveMouse(-50.0f, -50.0f);
	Frame();
	EditSetting(TEXT("bUseSoftwareCursor"), true);
	Frame();
	EXPECT_FALSE(IO().MouseDrawCursor);

	MoveMouse(300.0f, 300.0f);
	Frame();
	EXPECT_TRUE(IO().MouseDrawCursor);

	// Inside, the setting decides at once.
	EditSetting(TEXT("bUseSoftwareCursor"), false);
	Frame();
	EXPECT_FALSE(IO().MouseDrawCursor);
}

// The plugin logs through one category: a verbosity set on it holds for the handler's messages and
// for the context manager's alike.
TEST_F(ImGuiInputHandlerTest, VerbositySetOnTheLogCategoryHoldsForTheHandlerAndTheContextManager)
{
	FImGuiDPIScaleInfo OutOfRange;
	ImGuiSettingsTest::StructField<FImGuiDPIScaleInfo, float>(OutOfRange, TEXT("Scale")) = 100.0f;
	ImGuiSettingsTest::StructField<FImGuiDPIScaleInfo, bool>(OutOfRange, TEXT("bScaleWithCurve")) = false;
	const TCHAR* const NoSuchClass = TEXT("/Script/ImGui.NoSuchInputHandler");
	const char* const HandlerLine = "LogImGuiInputHandler: Error: Couldn't load ImGui Input Handler class";
	const char* const ManagerLine = "LogImGuiInputHandler: Warning: DPI scale 100.000000 is outside the range";
	struct FRestoreVerbosity
	{
		~FRestoreVerbosity() { LogImGuiInputHandler.ResetToDefault(); }
	} Restore;

	for (const bool bSilenced : {true, false})
	{
		SCOPED_TRACE(bSilenced ? "category at Fatal" : "category at its default");
		if (bSilenced)
		{
			UE_SET_LOG_VERBOSITY(LogImGuiInputHandler, Fatal);
		}
		else
		{
			LogImGuiInputHandler.ResetToDefault();
		}
		FLogCapture Log;
		EditSetting(TEXT("ImGuiInputHandlerClass"), FSoftClassPath(NoSuchClass));
		EditSetting(TEXT("DPIScale"), OutOfRange);
		EXPECT_EQ(Log.Contains(HandlerLine), !bSilenced) << testing::PrintToString(Log.Lines());
		EXPECT_EQ(Log.Contains(ManagerLine), !bSilenced) << testing::PrintToString(Log.Lines());
		EditSetting(TEXT("ImGuiInputHandlerClass"), FSoftClassPath());
		EditSetting(TEXT("DPIScale"), FImGuiDPIScaleInfo());
	}
}

TEST_F(ImGuiInputHandlerTest, HandlerClassThatDoesNotLoadIsReportedAndTheDefaultHandlerServes)
{
	FLogCapture Log;
	EditSetting(TEXT("ImGuiInputHandlerClass"), FSoftClassPath(TEXT("/Script/ImGui.NoSuchInputHandler")));
	EXPECT_TRUE(Log.HasLine("LogImGuiInputHandler: Error: Couldn't load ImGui Input Handler class "
							 "'/Script/ImGui.NoSuchInputHandler'."));
	Frame();

	UImGuiInputHandler* Handler = nullptr;
	for (TObjectIterator<UImGuiInputHandler> It; It; ++It)
	{
		if (It->IsRooted())
		{
			EXPECT_EQ(Handler, nullptr) << "one handler in use";
			Handler = *It;
		}
	}
	ASSERT_NE(Handler, nullptr);
	EXPECT_EQ(Handler->GetClass(), UImGuiInputHandler::StaticClass());
	KeyDown(EKeys::A);
	Frame();
	EXPECT_TRUE(ImGuiKeyDown(EKeys::A)) << "the new handler serves the context";
	KeyUp(EKeys::A);
}
