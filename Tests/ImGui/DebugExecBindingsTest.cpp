// The toggle key as a debug exec binding of the player inputs: the modifier rule, which keys can be
// bound, and how the one binding of a command is added, overwritten in place or removed in the
// default object and in every existing player input.
#include "Utilities/DebugExecBindings.h"

#include "ImGuiModuleSettings.h"

#include "GameFramework/PlayerInput.h"
#include "HAL/IConsoleManager.h"
#include "UObject/Reflection.h"
#include "UObject/StrongObjectPtr.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// A game's own player input, as projects derive them.
class UTestGamePlayerInput : public UPlayerInput
{
	DECLARE_CLASS_BODY(UTestGamePlayerInput, UPlayerInput)

public:
	UTestGamePlayerInput() = default;
};

DEFINE_CLASS(UTestGamePlayerInput, "ImGuiTests")
{
}

namespace
{
	const TCHAR* const ToggleCommand = TEXT("ImGui.ToggleInput");

	// The modifiers come in the order Shift, Ctrl, Alt, Cmd and default to Undetermined, which
	// leaves both flags of that modifier false in the resulting binding.
	FImGuiKeyInfo MakeKeyInfo(const FKey& Key, ECheckBoxState Shift = ECheckBoxState::Undetermined,
		ECheckBoxState Ctrl = ECheckBoxState::Undetermined, ECheckBoxState Alt = ECheckBoxState::Undetermined,
		ECheckBoxState Cmd = ECheckBoxState::Undetermined)
	{
		FImGuiKeyInfo KeyInfo;
		KeyInfo.Key = Key;
		KeyInfo.Shift = Shift;
		KeyInfo.Ctrl = Ctrl;
		KeyInfo.Alt = Alt;
		KeyInfo.Cmd = Cmd;
		return KeyInfo;
	}

	// An entry standing in for one already in the array. The disabled flag and Alt differ from
	// what MakeKeyBind gives for the keys used here, so a comparison shows whether an entry was
	// left alone or fully replaced, not just given a new key.
	FKeyBind MakeOtherBinding(const FKey& Key, const TCHAR* Command)
	{
		FKeyBind Binding;
		Binding.Key = Key;
		Binding.Command = Command;
		Binding.bDisabled = true;
		Binding.Alt = true;
		return Binding;
	}

	// Compares the key, the command, each modifier with its ignore flag, and the disabled flag, so
	// a stale flag left after an overwrite counts as a difference. FString's == ignores case, so
	// the spelling of the command is not checked.
	bool SameBinding(const FKeyBind& A, const FKeyBind& B)
	{
		return A.Key == B.Key && A.Command == B.Command && A.Control == B.Control && A.Shift == B.Shift
			&& A.Alt == B.Alt && A.Cmd == B.Cmd && A.bIgnoreCtrl == B.bIgnoreCtrl && A.bIgnoreShift == B.bIgnoreShift
			&& A.bIgnoreAlt == B.bIgnoreAlt && A.bIgnoreCmd == B.bIgnoreCmd && A.bDisabled == B.bDisabled;
	}
}

// Keeps the default player input's bindings as they were and collects the player inputs a test made.
class DebugExecBindingsTest : public testing::Test
{
protected:
	// The default object is shared by the whole process and new player inputs copy their initial
	// bindings from it. It is therefore emptied before a test calls NewPlayerInput, or entries
	// from the configuration would shift the counts and indices the tests expect.
	void SetUp() override
	{
		EKeys::Initialize();
		SavedDefaultBindings = DefaultPlayerInput()->DebugExecBindings;
		DefaultPlayerInput()->DebugExecBindings.Reset();
	}

	// The strong pointers are released before the collection. Otherwise this test's player inputs
	// would survive it and still be among the existing ones that the next test's
	// ApplyToPlayerInputs goes through.
	void TearDown() override
	{
		DefaultPlayerInput()->DebugExecBindings = SavedDefaultBindings;
		PlayerInputs.Empty();
		CollectGarbage();
	}

	static UPlayerInput* DefaultPlayerInput() { return GetMutableDefault<UPlayerInput>(); }

	UPlayerInput* NewPlayerInput()
	{
		UPlayerInput* PlayerInput = NewObject<UPlayerInput>();
		// Nothing else refers to the object, so without this strong pointer a garbage collection
		// could free it while the test still uses the raw pointer.
		PlayerInputs.Emplace(PlayerInput);
		return PlayerInput;
	}

	TArray<FKeyBind> SavedDefaultBindings;
	TArray<TStrongObjectPtr<UPlayerInput>> PlayerInputs;
};

// Each modifier is tested alone by moving the condition one argument further along. For Ctrl,
// Checked gives Control true and bIgnoreCtrl false, Unchecked gives false and true, and
// Undetermined gives false and false; the two flags are never both set.
TEST_F(DebugExecBindingsTest, KeyBindFollowsTheModifierRule)
{
	struct FCase
	{
		const char* Name;
		ECheckBoxState Condition;
		bool bModifier;
		bool bIgnore;
	};
	const FCase Cases[] = {
		{"Checked", ECheckBoxState::Checked, true, false},
		{"Unchecked", ECheckBoxState::Unchecked, false, true},
		{"Undetermined", ECheckBoxState::Undetermined, false, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FKeyBind Shift = DebugExecBindings::MakeKeyBind(MakeKeyInfo(EKeys::F1, Case.Condition), ToggleCommand);
		EXPECT_EQ(Shift.Shift, Case.bModifier);
		EXPECT_EQ(Shift.bIgnoreShift, Case.bIgnore);
		const FKeyBind Ctrl = DebugExecBindings::MakeKeyBind(MakeKeyInfo(EKeys::F1, ECheckBoxState::Undetermined, Case.Condition), ToggleCommand);
		EXPECT_EQ(Ctrl.Control, Case.bModifier);
		EXPECT_EQ(Ctrl.bIgnoreCtrl, Case.bIgnore);
		const FKeyBind Alt = DebugExecBindings::MakeKeyBind(MakeKeyInfo(EKeys::F1, ECheckBoxState::Undetermined, ECheckBoxState::Undetermined, Case.Condition), ToggleCommand);
		EXPECT_EQ(Alt.Alt, Case.bModifier);
		EXPECT_EQ(Alt.bIgnoreAlt, Case.bIgnore);
		const FKeyBind Cmd = DebugExecBindings::MakeKeyBind(
			MakeKeyInfo(EKeys::F1, ECheckBoxState::Undetermined, ECheckBoxState::Undetermined, ECheckBoxState::Undetermined, Case.Condition), ToggleCommand);
		EXPECT_EQ(Cmd.Cmd, Case.bModifier);
		EXPECT_EQ(Cmd.bIgnoreCmd, Case.bIgnore);
	}
}

// CanBindKey and ApplyToPlayerInputs must agree on every key: one that can be bound replaces the
// existing entry, and one that cannot removes it. The modifier conditions in the first two cases
// play no part in whether the key is accepted.
TEST_F(DebugExecBindingsTest, OnlyPlainKeyboardKeysAreBound)
{
	struct FCase
	{
		const char* Name;
		FImGuiKeyInfo KeyInfo;
		bool bBound;
	};
	const FCase Cases[] = {
		{"F1 with Ctrl checked", MakeKeyInfo(EKeys::F1, ECheckBoxState::Undetermined, ECheckBoxState::Checked), true},
		{"F1 with Shift unchecked", MakeKeyInfo(EKeys::F1, ECheckBoxState::Unchecked), true},
		{"letter", MakeKeyInfo(EKeys::K), true},
		{"empty key", MakeKeyInfo(FKey()), false},
		{"unknown key name", MakeKeyInfo(FKey(TEXT("NoSuchKey"))), false},
		{"mouse button", MakeKeyInfo(EKeys::LeftMouseButton), false},
		{"mouse axis", MakeKeyInfo(EKeys::MouseX), false},
		{"gamepad button", MakeKeyInfo(EKeys::Gamepad_FaceButton_Bottom), false},
		{"gamepad axis", MakeKeyInfo(EKeys::Gamepad_LeftX), false},
		{"modifier", MakeKeyInfo(EKeys::LeftShift), false},
		{"any key", MakeKeyInfo(EKeys::AnyKey), false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		EXPECT_EQ(DebugExecBindings::CanBindKey(Case.KeyInfo.Key), Case.bBound);

		// From a bound F1, the key either replaces the binding or removes it.
		UPlayerInput* PlayerInput = NewPlayerInput();
		// Puts every case in the same starting state, one F1 entry, so that a count of 0
		// afterwards proves a removal and not merely that nothing was added.
		DebugExecBindings::ApplyToPlayerInputs(MakeKeyInfo(EKeys::F1), ToggleCommand);
		ASSERT_EQ(PlayerInput->DebugExecBindings.Num(), 1);

		DebugExecBindings::ApplyToPlayerInputs(Case.KeyInfo, ToggleCommand);
		for (UPlayerInput* Target : {PlayerInput, DefaultPlayerInput()})
		{
			const TArray<FKeyBind>& Bindings = Target->DebugExecBindings;
			// An assertion rather than an expectation, because Bindings[0] is read next and must
			// exist.
			ASSERT_EQ(Bindings.Num(), Case.bBound ? 1 : 0);
			if (Case.bBound)
			{
				EXPECT_TRUE(SameBinding(Bindings[0], DebugExecBindings::MakeKeyBind(Case.KeyInfo, ToggleCommand)));
			}
		}
		// An empty key cannot be bound, so this removes the command again. Without it the default
		// object would keep the entry of a bindable case, and the next case's new player input
		// would start with a copy of it.
		DebugExecBindings::ApplyToPlayerInputs(MakeKeyInfo(FKey()), ToggleCommand);
	}
}

TEST_F(DebugExecBindingsTest, F1WithCtrlCheckedBindsEveryPlayerInput)
{
	UPlayerInput* First = NewPlayerInput();
	UPlayerInput* Second = NewPlayerInput();

	DebugExecBindings::ApplyToPlayerInputs(MakeKeyInfo(EKeys::F1, ECheckBoxState::Undetermined, ECheckBoxState::Checked), ToggleCommand);

	// Written out by hand instead of through MakeKeyBind, so a mistake in that function cannot
	// hide by appearing on both sides of the comparison. The flags not set here are expected to
	// stay false.
	FKeyBind Expected;
	Expected.Key = EKeys::F1;
	Expected.Command = ToggleCommand;
	Expected.Control = true;
	for (UPlayerInput* PlayerInput : {First, Second, DefaultPlayerInput()})
	{
		ASSERT_EQ(PlayerInput->DebugExecBindings.Num(), 1);
		EXPECT_TRUE(SameBinding(PlayerInput->DebugExecBindings[0], Expected));
	}
}

// The search for existing player inputs has to include subclasses. One limited to objects of
// exactly UPlayerInput would leave this array empty and stop at the count assertion.
TEST_F(DebugExecBindingsTest, PlayerInputsOfADerivedClassAreBoundToo)
{
	TStrongObjectPtr<UTestGamePlayerInput> GameInput(NewObject<UTestGamePlayerInput>());

	DebugExecBindings::ApplyToPlayerInputs(MakeKeyInfo(EKeys::F2), ToggleCommand);

	ASSERT_EQ(GameInput->DebugExecBindings.Num(), 1);
	EXPECT_EQ(GameInput->DebugExecBindings[0].Key, EKeys::F2);
	EXPECT_EQ(GameInput->DebugExecBindings[0].Command, FString(ToggleCommand));
}

// The entries go from A, F1, B to A, F2 with Shift, B: the position is kept and the neighbours are
// unchanged. Removing the old entry and appending a new one would give A, B, F2 and fail at index
// 1.
TEST_F(DebugExecBindingsTest, ChangedKeyOverwritesTheEntryInPlace)
{
	UPlayerInput* PlayerInput = NewPlayerInput();
	PlayerInput->DebugExecBindings.Add(MakeOtherBinding(EKeys::A, TEXT("Stat FPS")));
	DebugExecBindings::ApplyToPlayerInputs(MakeKeyInfo(EKeys::F1), ToggleCommand);
	PlayerInput->DebugExecBindings.Add(MakeOtherBinding(EKeys::B, TEXT("Stat Unit")));

	DebugExecBindings::ApplyToPlayerInputs(MakeKeyInfo(EKeys::F2, ECheckBoxState::Checked), ToggleCommand);

	const TArray<FKeyBind>& Bindings = PlayerInput->DebugExecBindings;
	ASSERT_EQ(Bindings.Num(), 3);
	EXPECT_TRUE(SameBinding(Bindings[0], MakeOtherBinding(EKeys::A, TEXT("Stat FPS"))));
	EXPECT_TRUE(SameBinding(Bindings[1], DebugExecBindings::MakeKeyBind(MakeKeyInfo(EKeys::F2, ECheckBoxState::Checked), ToggleCommand)));
	EXPECT_TRUE(SameBinding(Bindings[2], MakeOtherBinding(EKeys::B, TEXT("Stat Unit"))));
}

// The existing entry differs from ToggleCommand only in case, so it has to be found and replaced.
// A case-sensitive search would add a second entry and make the count 2.
TEST_F(DebugExecBindingsTest, CommandIsMatchedWithoutRegardToCase)
{
	UPlayerInput* PlayerInput = NewPlayerInput();
	PlayerInput->DebugExecBindings.Add(MakeOtherBinding(EKeys::G, TEXT("imgui.toggleINPUT")));

	DebugExecBindings::ApplyToPlayerInputs(MakeKeyInfo(EKeys::F3), ToggleCommand);

	ASSERT_EQ(PlayerInput->DebugExecBindings.Num(), 1);
	EXPECT_TRUE(SameBinding(PlayerInput->DebugExecBindings[0], DebugExecBindings::MakeKeyBind(MakeKeyInfo(EKeys::F3), ToggleCommand)));
	// A disabled entry becomes active again, since the overwrite replaces all of its fields and
	// not only the key.
	EXPECT_FALSE(PlayerInput->DebugExecBindings[0].bDisabled);
}

// The entries go from G, H to F4, H, and then to H alone. Each call stops at the first match, so
// the removal takes the F4 entry and leaves the duplicate, which a further call would then find as
// the first.
TEST_F(DebugExecBindingsTest, OnlyTheFirstOfTwoEntriesWithTheCommandIsTouched)
{
	UPlayerInput* PlayerInput = NewPlayerInput();
	const FKeyBind Second = MakeOtherBinding(EKeys::H, ToggleCommand);
	PlayerInput->DebugExecBindings.Add(MakeOtherBinding(EKeys::G, ToggleCommand));
	PlayerInput->DebugExecBindings.Add(Second);

	DebugExecBindings::ApplyToPlayerInputs(MakeKeyInfo(EKeys::F4), ToggleCommand);
	ASSERT_EQ(PlayerInput->DebugExecBindings.Num(), 2);
	EXPECT_TRUE(SameBinding(PlayerInput->DebugExecBindings[0], DebugExecBindings::MakeKeyBind(MakeKeyInfo(EKeys::F4), ToggleCommand)));
	EXPECT_TRUE(SameBinding(PlayerInput->DebugExecBindings[1], Second));

	DebugExecBindings::ApplyToPlayerInputs(MakeKeyInfo(EKeys::LeftMouseButton), ToggleCommand);
	ASSERT_EQ(PlayerInput->DebugExecBindings.Num(), 1);
	EXPECT_TRUE(SameBinding(PlayerInput->DebugExecBindings[0], Second));
}

// Removal must cope with finding nothing: the unrelated entry stays, and the default object does
// not gain one for a key that cannot be bound.
TEST_F(DebugExecBindingsTest, UnbindableKeyWithoutAnEntryChangesNothing)
{
	UPlayerInput* PlayerInput = NewPlayerInput();
	PlayerInput->DebugExecBindings.Add(MakeOtherBinding(EKeys::A, TEXT("Stat FPS")));

	DebugExecBindings::ApplyToPlayerInputs(MakeKeyInfo(EKeys::AnyKey), ToggleCommand);

	ASSERT_EQ(PlayerInput->DebugExecBindings.Num(), 1);
	EXPECT_TRUE(SameBinding(PlayerInput->DebugExecBindings[0], MakeOtherBinding(EKeys::A, TEXT("Stat FPS"))));
	EXPECT_TRUE(DefaultPlayerInput()->DebugExecBindings.IsEmpty());
}

// NewObject initialises the new player input from its class's default object, so updating that
// object is what reaches inputs created after the call.
TEST_F(DebugExecBindingsTest, PlayerInputMadeLaterStartsWithTheBinding)
{
	DebugExecBindings::ApplyToPlayerInputs(MakeKeyInfo(EKeys::F5, ECheckBoxState::Undetermined, ECheckBoxState::Checked), ToggleCommand);

	UPlayerInput* Later = NewPlayerInput();
	ASSERT_EQ(Later->DebugExecBindings.Num(), 1);
	EXPECT_TRUE(SameBinding(Later->DebugExecBindings[0],
		DebugExecBindings::MakeKeyBind(MakeKeyInfo(EKeys::F5, ECheckBoxState::Undetermined, ECheckBoxState::Checked), ToggleCommand)));
}

TEST_F(DebugExecBindingsTest, BoundKeyRunsTheCommandThroughThePlayerInput)
{
	UPlayerInput* PlayerInput = NewPlayerInput();
	// Declared before the command whose lambda refers to it, so it is destroyed after the command
	// has been unregistered.
	int32 Runs = 0;
	FAutoConsoleCommand Command(TEXT("ImGuiTest.CountRuns"), TEXT("Counts its runs."),
		FConsoleCommandDelegate::CreateLambda([&Runs]() { ++Runs; }));
	DebugExecBindings::ApplyToPlayerInputs(MakeKeyInfo(EKeys::F6, ECheckBoxState::Undetermined, ECheckBoxState::Checked), TEXT("ImGuiTest.CountRuns"));

	// Without Ctrl held the binding must not fire. The release lets the later F6 event count as a
	// new press.
	PlayerInput->InputKey(EKeys::F6, IE_Pressed, 1.0f, false);
	PlayerInput->InputKey(EKeys::F6, IE_Released, 0.0f, false);
	EXPECT_EQ(Runs, 0);

	// The player input remembers that Ctrl is down, and the binding's modifier condition is tested
	// against that state when F6 arrives.
	PlayerInput->InputKey(EKeys::LeftControl, IE_Pressed, 1.0f, false);
	PlayerInput->InputKey(EKeys::F6, IE_Pressed, 1.0f, false);
	EXPECT_EQ(Runs, 1);
}

TEST_F(DebugExecBindingsTest, EmptyCommandIsFatal)
{
	// The statement runs in a child process, so its abort and any change to the bindings do not
	// reach the tests that follow.
	EXPECT_DEATH(DebugExecBindings::ApplyToPlayerInputs(MakeKeyInfo(EKeys::F1), FString()),
		"Assertion failed: !Command\\.IsEmpty\\(\\).*Source/ImGui/Private/Utilities/DebugExecBindings.*Empty command\\.");
}
