/*
 * Checks how key presses turn into console commands, first on a bare player input and then through
 * a whole game viewport. A binding in DebugExecBindings names a console command; the tests
 * register a counting command under that name, send key events and compare the count. The viewport
 * fixture builds engine, game instance, viewport client and local player in that order, so that a
 * key enters at the viewport client and goes to the console while that is open, and to the player
 * input otherwise. The closing tests look at the reflected properties that hold the console keys
 * and the bindings.
 */
#include "Engine/Console.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "HAL/IConsoleManager.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include "EngineTestHelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
	// A console command that counts its runs for as long as the test lives.
	class FCountingCommand
	{
	public:
		// The lambda captures this, so the object has to stay where it was built: a copied or
		// moved one would count into the old address.
		explicit FCountingCommand(const TCHAR* Name)
			: Command(Name, TEXT("Counts its runs"), FConsoleCommandDelegate::CreateLambda([this] { ++Runs; }))
		{
		}

		// Initialised before Command registers the lambda that increments it.
		int32 Runs = 0;

	private:
		// Declared after Runs, so it is destroyed first and the lambda is gone before its counter.
		FAutoConsoleCommand Command;
	};

	// Leaves the modifier and bIgnore* flags at their defaults. Tests that add no flags of their
	// own count on this meaning that modifiers do not matter.
	FKeyBind MakeBinding(FKey Key, const TCHAR* Command)
	{
		FKeyBind Binding;
		Binding.Key = Key;
		Binding.Command = Command;
		return Binding;
	}

	// Both helpers drop the result of InputKey; a test that needs to know whether the key was used
	// calls InputKey itself.
	void Press(UPlayerInput* Input, FKey Key) { Input->InputKey(Key, IE_Pressed, 1.0f, false); }
	void Release(UPlayerInput* Input, FKey Key) { Input->InputKey(Key, IE_Released, 0.0f, false); }
}

TEST(PlayerInputTest, DebugExecBindingRunsItsCommandOnlyWhenItsModifierConditionsHold)
{
	// Modifiers as flags: required ones set Control/Shift/Alt/Cmd, forbidden ones bIgnore*.
	enum : uint8
	{
		// One bit each, so that a case can combine them: all four together are 1 + 2 + 4 + 8 = 15.
		None = 0,
		Ctrl = 1,
		Shift = 2,
		Alt = 4,
		Cmd = 8,
	};
	struct FCase
	{
		const char* Name;
		uint8 Required;
		uint8 Forbidden;
		// Pressed in this order before F1 and not released, so they all count as held when F1
		// arrives.
		std::vector<FKey> Held;
		bool bDisabled;
		// Expected both as one run of the command and as the return value of InputKey.
		bool bRuns;
	};
	// The left and the right key of a modifier count alike. A modifier that is neither required
	// nor forbidden has no influence, and Ctrl does not stand in for Alt or Cmd.
	const FCase Cases[] = {
		{"required Ctrl held", Ctrl, None, {EKeys::RightControl}, false, true},
		{"required Ctrl missing", Ctrl, None, {}, false, false},
		{"required Shift held", Shift, None, {EKeys::LeftShift}, false, true},
		{"required Alt held", Alt, None, {EKeys::LeftAlt}, false, true},
		{"required Alt missing, Ctrl held instead", Alt, None, {EKeys::LeftControl}, false, false},
		{"required Cmd held (left)", Cmd, None, {EKeys::LeftCommand}, false, true},
		{"required Cmd held (right)", Cmd, None, {EKeys::RightCommand}, false, true},
		{"required Cmd missing, Ctrl held instead", Cmd, None, {EKeys::LeftControl}, false, false},
		{"all four required and held", Ctrl | Shift | Alt | Cmd, None,
			{EKeys::LeftControl, EKeys::RightShift, EKeys::RightAlt, EKeys::LeftCommand}, false, true},
		{"all four required, Cmd missing", Ctrl | Shift | Alt | Cmd, None, {EKeys::LeftControl, EKeys::RightShift, EKeys::RightAlt},
			false, false},
		{"forbidden Shift held", None, Shift, {EKeys::LeftShift}, false, false},
		{"forbidden Shift not held", None, Shift, {}, false, true},
		{"forbidden Ctrl held", None, Ctrl, {EKeys::LeftControl}, false, false},
		{"forbidden Ctrl not held, Shift held", None, Ctrl, {EKeys::LeftShift}, false, true},
		{"forbidden Alt held", None, Alt, {EKeys::RightAlt}, false, false},
		{"forbidden Alt not held, Cmd held", None, Alt, {EKeys::LeftCommand}, false, true},
		{"forbidden Cmd held", None, Cmd, {EKeys::RightCommand}, false, false},
		{"forbidden Cmd not held, Alt held", None, Cmd, {EKeys::LeftAlt}, false, true},
		{"required Ctrl held but forbidden Shift held too", Ctrl, Shift, {EKeys::RightControl, EKeys::LeftShift}, false, false},
		{"modifiers that do not matter", None, None, {EKeys::RightControl, EKeys::LeftShift, EKeys::LeftAlt, EKeys::LeftCommand}, false,
			true},
		{"disabled binding", None, None, {}, true, false},
	};
	for (const FCase& Case : Cases)
	{
		// Command and input are new in each case: the count starts at 0, no modifier stays held
		// from the case before, and the name is free again because the last command went out of
		// scope.
		FCountingCommand Command(TEXT("Test.DebugExec"));
		UPlayerInput* Input = NewObject<UPlayerInput>();
		FKeyBind Binding = MakeBinding(EKeys::F1, TEXT("Test.DebugExec"));
		// Unpacks the two masks into flags. "Required Ctrl held but forbidden Shift held too" has
		// Required 1 and Forbidden 2, which sets Control and bIgnoreShift; with both keys held the
		// requirement is met but the ban is broken, so nothing runs.
		Binding.Control = (Case.Required & Ctrl) != 0;
		Binding.Shift = (Case.Required & Shift) != 0;
		Binding.Alt = (Case.Required & Alt) != 0;
		Binding.Cmd = (Case.Required & Cmd) != 0;
		Binding.bIgnoreCtrl = (Case.Forbidden & Ctrl) != 0;
		Binding.bIgnoreShift = (Case.Forbidden & Shift) != 0;
		Binding.bIgnoreAlt = (Case.Forbidden & Alt) != 0;
		Binding.bIgnoreCmd = (Case.Forbidden & Cmd) != 0;
		Binding.bDisabled = Case.bDisabled;
		Input->DebugExecBindings.Add(Binding);

		for (const FKey& Modifier : Case.Held)
		{
			Press(Input, Modifier);
		}
		// The result has to agree with the count: the press is reported as used just when a
		// binding ran.
		const bool bRan = Input->InputKey(EKeys::F1, IE_Pressed, 1.0f, false);

		EXPECT_EQ(Command.Runs, Case.bRuns ? 1 : 0) << Case.Name;
		EXPECT_EQ(bRan, Case.bRuns) << Case.Name;
	}
}

TEST(PlayerInputTest, OnlyPressesOfTheBoundKeyRunAndReleasedModifiersNoLongerCount)
{
	FCountingCommand Command(TEXT("Test.DebugExec"));
	UPlayerInput* Input = NewObject<UPlayerInput>();
	FKeyBind Binding = MakeBinding(EKeys::F2, TEXT("Test.DebugExec"));
	Binding.Alt = true;
	Input->DebugExecBindings.Add(Binding);

	// Alt stays held through the next three events, so each of them fails for its own reason: F3
	// has no binding, and a repeat or a release of F2 is not a press.
	Press(Input, EKeys::LeftAlt);
	Press(Input, EKeys::F3);
	Input->InputKey(EKeys::F2, IE_Repeat, 1.0f, false);
	Release(Input, EKeys::F2);
	EXPECT_EQ(Command.Runs, 0);

	Press(Input, EKeys::F2);
	EXPECT_EQ(Command.Runs, 1);

	// The same F2 press that ran a moment ago must now do nothing, which shows that a release
	// takes the modifier out of the held state.
	Release(Input, EKeys::LeftAlt);
	Press(Input, EKeys::F2);
	EXPECT_EQ(Command.Runs, 1);
}

TEST(PlayerInputTest, EveryMatchingBindingRuns)
{
	FCountingCommand First(TEXT("Test.First"));
	FCountingCommand Second(TEXT("Test.Second"));
	UPlayerInput* Input = NewObject<UPlayerInput>();
	Input->DebugExecBindings.Add(MakeBinding(EKeys::F5, TEXT("Test.First")));
	Input->DebugExecBindings.Add(MakeBinding(EKeys::F6, TEXT("Test.Second")));
	// The second F5 binding sits behind one for another key, so the search may neither stop at the
	// first match nor at a mismatch. Had the F6 binding run too, Second would count 2.
	Input->DebugExecBindings.Add(MakeBinding(EKeys::F5, TEXT("Test.Second")));

	Press(Input, EKeys::F5);

	EXPECT_EQ(First.Runs, 1);
	EXPECT_EQ(Second.Runs, 1);
}

TEST(PlayerInputTest, NewPlayerInputsStartWithTheClassDefaultObjectsBindings)
{
	// The class default object is shared by the whole process, so its list is saved here and put
	// back below; otherwise the extra binding would leak into later tests.
	UPlayerInput* Default = GetMutableDefault<UPlayerInput>();
	const TArray<FKeyBind> Saved = Default->DebugExecBindings;
	UPlayerInput* Earlier = NewObject<UPlayerInput>();

	FKeyBind Binding = MakeBinding(EKeys::F9, TEXT("Test.FromDefault"));
	Binding.Shift = true;
	Binding.bIgnoreCmd = true;
	Default->DebugExecBindings.Add(Binding);
	UPlayerInput* Later = NewObject<UPlayerInput>();
	// Restored before the assertions, because a failing ASSERT leaves the test at once and would
	// skip it.
	Default->DebugExecBindings = Saved;

	// Counted relative to Saved, so the test holds whatever bindings the defaults already have.
	ASSERT_EQ(Later->DebugExecBindings.Num(), Saved.Num() + 1);
	const FKeyBind& Copied = Later->DebugExecBindings.Last();
	EXPECT_EQ(Copied.Key, EKeys::F9);
	EXPECT_EQ(Copied.Command, FString(TEXT("Test.FromDefault")));
	EXPECT_TRUE(Copied.Shift);
	EXPECT_TRUE(Copied.bIgnoreCmd);
	EXPECT_FALSE(Copied.Control);
	EXPECT_EQ(Earlier->DebugExecBindings.Num(), Saved.Num()) << "objects made before keep their own list";
}

namespace
{
	class ViewportInputTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// Kept so that TearDown can hand the earlier value to TearDownEngine.
			bPreviousIsEditor = GIsEditor;
			GIsEditor = true;
			UEngine* Engine = NewObject<UEngine>();
			Engine->Init();
			Instance = NewObject<UGameInstance>(Engine);
			Instance->InitializeForPlayInEditor(0);
			Viewport = NewObject<UGameViewportClient>(Engine);
			// Dereferences the world context, so the game instance must have been initialised
			// before the viewport client.
			Viewport->Init(*Instance->GetWorldContext(), Instance);
			FString Error;
			Instance->CreateLocalPlayer(0, Error, false);
			Viewport->CreateGameViewport(FIntPoint(800, 600));
			Instance->StartGameInstance();
			// Follows the chain from player to controller to input without null checks, so it has
			// to come after the player was created and the game instance started.
			PlayerInput = Instance->GetFirstGamePlayer()->PlayerController->PlayerInput;
			PlayerInput->DebugExecBindings.Add(MakeBinding(EKeys::F1, TEXT("Test.ViewportExec")));
		}

		void TearDown() override { TearDownEngine(bPreviousIsEditor); }

		// Enters at the viewport client, not at the player input, so the console gets its chance
		// at the key first. Returns whether the key was used.
		bool Key(FKey InKey, EInputEvent Event = IE_Pressed)
		{
			return Viewport->InputKey(FInputKeyEventArgs(Viewport->GetViewport(), 0, InKey, Event));
		}

		UGameInstance* Instance = nullptr;
		UGameViewportClient* Viewport = nullptr;
		UPlayerInput* PlayerInput = nullptr;
		bool bPreviousIsEditor = false;
	};
}

TEST_F(ViewportInputTest, KeysReachingTheViewportGoToThePlayerInputWhileTheConsoleIsClosed)
{
	FCountingCommand Command(TEXT("Test.ViewportExec"));
	ASSERT_NE(Viewport->ViewportConsole, nullptr);
	EXPECT_TRUE(Viewport->ViewportConsole->ConsoleState.IsNone());

	EXPECT_TRUE(Key(EKeys::F1));
	EXPECT_EQ(Command.Runs, 1);

	EXPECT_TRUE(Key(EKeys::Tilde));
	EXPECT_FALSE(Viewport->ViewportConsole->ConsoleState.IsNone()) << "the console key opens the console";
	// F1 is still bound, but the console stands before the player input, so the count stays at 1.
	Key(EKeys::F1);
	EXPECT_EQ(Command.Runs, 1) << "an open console takes the keys";

	EXPECT_TRUE(Key(EKeys::Tilde));
	EXPECT_TRUE(Viewport->ViewportConsole->ConsoleState.IsNone()) << "the console key closes it again";
	// The count goes to 2, not 3: the F1 pressed while the console was open was dropped, not saved
	// up for later.
	Key(EKeys::F1);
	EXPECT_EQ(Command.Runs, 2);
}

TEST_F(ViewportInputTest, TypedLineRunsAsConsoleCommandOnEnter)
{
	FCountingCommand Command(TEXT("Test.Typed"));
	Key(EKeys::Tilde);
	// The press of the console key is followed by a separate character event. It is reported as
	// used but must not show up in the typed string checked below.
	EXPECT_TRUE(Viewport->InputChar(Viewport->GetViewport(), 0, TEXT('`'))) << "the console key's own character is not text";
	// Types one character too many, so that the BackSpace below has something to remove:
	// "Test.Typedx" becomes "Test.Typed". BackSpace and Enter arrive as keys, not as characters.
	for (TCHAR Character : FString(TEXT("Test.Typedx")))
	{
		Viewport->InputChar(Viewport->GetViewport(), 0, Character);
	}
	Key(EKeys::BackSpace);
	EXPECT_EQ(Viewport->ViewportConsole->GetTypedString(), FString(TEXT("Test.Typed")));

	Key(EKeys::Enter);

	EXPECT_EQ(Command.Runs, 1);
	EXPECT_TRUE(Viewport->ViewportConsole->ConsoleState.IsNone());
	EXPECT_FALSE(Viewport->InputChar(Viewport->GetViewport(), 0, TEXT('a'))) << "a closed console takes no text";
}

TEST(InputSettingsTest, ConsoleKeysDefaultToTilde)
{
	const UInputSettings* Settings = UInputSettings::GetInputSettings();
	ASSERT_NE(Settings, nullptr);
	EXPECT_TRUE(Settings->ConsoleKeys.Contains(EKeys::Tilde));
	// The property is also looked up by its name as a string, so renaming the member breaks this
	// check even if the code still compiles.
	EXPECT_NE(UInputSettings::StaticClass()->FindPropertyByName(TEXT("ConsoleKeys")), nullptr);
}

TEST(PlayerInputTest, DebugExecBindingsImportFromTheirTextForm)
{
	FProperty* Property = UPlayerInput::StaticClass()->FindPropertyByName(TEXT("DebugExecBindings"));
	ASSERT_NE(Property, nullptr);
	// CPF_Config marks a property whose value is read from configuration files.
	EXPECT_TRUE(Property->HasAnyPropertyFlags(CPF_Config));
	TArray<FKeyBind> Bindings;
	// The outer parentheses hold the array, the inner ones a single structure. Fields not named
	// keep their defaults, which is why Shift is expected to be false.
	const TCHAR* Text = TEXT("((Key=F7,Command=\"Test.Imported\",Control=True,bIgnoreShift=True))");
	// ImportText writes through an untyped pointer, so Bindings must have exactly the property's
	// type. It returns null when the text cannot be parsed.
	ASSERT_NE(Property->ImportText(Text, &Bindings, PPF_None, nullptr), nullptr);
	ASSERT_EQ(Bindings.Num(), 1);
	EXPECT_EQ(Bindings[0].Key, EKeys::F7);
	EXPECT_EQ(Bindings[0].Command, FString(TEXT("Test.Imported")));
	EXPECT_TRUE(Bindings[0].Control);
	EXPECT_TRUE(Bindings[0].bIgnoreShift);
	EXPECT_FALSE(Bindings[0].Shift);
}
