/*
 * Checks input chords, the binding manager and command lists using two small command contexts, one
 * the parent of the other. Registering a context creates its commands and makes them findable by
 * name or chord; a command list then maps those commands to actions and runs them directly or from
 * key events. The fixture registers both contexts before each test that uses it and unregisters
 * them afterwards, because the registrations live in shared singletons and would leak into the
 * next test.
 */
#include "Framework/Commands/Commands.h"
#include "Framework/Commands/InputBindingManager.h"
#include "Framework/Commands/InputChord.h"
#include "Framework/Commands/UICommandInfo.h"
#include "Framework/Commands/UICommandList.h"
#include "Input/Events.h"
#include "InputCoreTypes.h"

#include <gtest/gtest.h>

namespace
{
	// Child context whose three commands cover the chord cases: one chord, two chords and none.
	// Its parent is given by name, which is what lets a chord lookup continue into TestParent.
	class FTestCommands : public TCommands<FTestCommands>
	{
	public:
		FTestCommands()
			: TCommands<FTestCommands>(TEXT("TestContext"), NSLOCTEXT("Contexts", "TestContext", "Test"), TEXT("TestParent"), NAME_None)
		{
		}

		virtual void RegisterCommands() override
		{
			// FInputChord takes its flags in the order Shift, Ctrl, Alt, Cmd, so this is Ctrl+S.
			// Save is registered first, and a later test relies on that order.
			UI_COMMAND(Save, "Save", "Saves", EUserInterfaceActionType::Button, FInputChord(EKeys::S, false, true, false, false));
			// The first chord fills the primary slot and the second the secondary one: F5 and
			// Shift+R.
			UI_COMMAND(Refresh, "Refresh", "Refreshes", EUserInterfaceActionType::Button, FInputChord(EKeys::F5), FInputChord(EKeys::R, true, false, false, false));
			UI_COMMAND(Unbound, "Unbound", "Has no chord", EUserInterfaceActionType::Button, FInputChord());
		}

		TSharedPtr<FUICommandInfo> Save;
		TSharedPtr<FUICommandInfo> Refresh;
		TSharedPtr<FUICommandInfo> Unbound;
	};

	// Root context without a parent, so a chord lookup that starts here ends here.
	class FTestParentCommands : public TCommands<FTestParentCommands>
	{
	public:
		FTestParentCommands()
			: TCommands<FTestParentCommands>(TEXT("TestParent"), NSLOCTEXT("Contexts", "TestParent", "Parent"), NAME_None, NAME_None)
		{
		}

		virtual void RegisterCommands() override
		{
			UI_COMMAND(Help, "Help", "Shows help", EUserInterfaceActionType::Button, FInputChord(EKeys::F1));
		}

		TSharedPtr<FUICommandInfo> Help;
	};

	// Registers the parent before the child that names it and unregisters in the reverse order.
	class UICommandTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			FTestParentCommands::Register();
			FTestCommands::Register();
		}
		void TearDown() override
		{
			FTestCommands::Unregister();
			FTestParentCommands::Unregister();
		}
	};

	// Sets only the left-hand key of each modifier pair; the right-hand keys and Caps Lock stay
	// up.
	FModifierKeysState Modifiers(bool bShift, bool bCtrl, bool bAlt, bool bCmd)
	{
		return FModifierKeysState(bShift, false, bCtrl, false, bAlt, false, bCmd, false, false);
	}
}

TEST(InputChordTest, EqualsOnlyTheSameKeyWithTheSameModifiers)
{
	struct FCase
	{
		FInputChord Chord;
		bool bEqualsCtrlS;
	};
	const FInputChord CtrlS(EKeys::S, false, true, false, false);
	// Each row but the first departs from Ctrl+S: modifier missing, Shift, Alt or Cmd added, Cmd
	// in place of Ctrl, or another key. A comparison that skipped one field would fail at least
	// one row.
	const FCase Cases[] = {
		{FInputChord(EKeys::S, false, true, false, false), true},
		{FInputChord(EKeys::S), false},
		{FInputChord(EKeys::S, true, true, false, false), false},
		{FInputChord(EKeys::S, false, true, true, false), false},
		{FInputChord(EKeys::S, false, true, false, true), false},
		{FInputChord(EKeys::S, false, false, false, true), false},
		{FInputChord(EKeys::A, false, true, false, false), false},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Case.Chord == CtrlS, Case.bEqualsCtrlS) << TCHAR_TO_UTF8(*Case.Chord.GetInputText().ToString());
		// The inequality operator is checked separately so that the two operators cannot drift
		// apart.
		EXPECT_EQ(Case.Chord != CtrlS, !Case.bEqualsCtrlS) << TCHAR_TO_UTF8(*Case.Chord.GetInputText().ToString());
	}
	// Equal chords must hash alike, or a hashed container would miss an existing entry.
	EXPECT_EQ(GetTypeHash(FInputChord(EKeys::S, false, true, false, false)), GetTypeHash(CtrlS));
}

TEST(InputChordTest, OnlyANonModifierKeyMakesAValidChord)
{
	EXPECT_TRUE(FInputChord(EKeys::Escape).IsValidChord());
	EXPECT_FALSE(FInputChord().IsValidChord());
	EXPECT_FALSE(FInputChord(EKeys::LeftShift).IsValidChord());
	// Setting the Shift flag as well does not help: a chord needs a key that is not itself a
	// modifier.
	EXPECT_FALSE(FInputChord(EKeys::LeftShift, true, false, false, false).IsValidChord());
}

TEST_F(UICommandTest, CommandsAreFoundByContextAndNameWithTheirDefaultChordsActive)
{
	TSharedPtr<FUICommandInfo> Save = FInputBindingManager::Get().FindCommandInContext(TEXT("TestContext"), TEXT("Save"));
	ASSERT_TRUE(Save.IsValid());
	EXPECT_EQ(Save, FTestCommands::Get().Save);
	EXPECT_EQ(Save->GetCommandName(), FName(TEXT("Save")));
	EXPECT_EQ(Save->GetBindingContext(), FName(TEXT("TestContext")));
	EXPECT_EQ(Save->GetLabel().ToString(), FString(TEXT("Save")));
	EXPECT_TRUE(*Save->GetActiveChord(EMultipleKeyBindingIndex::Primary) == FInputChord(EKeys::S, false, true, false, false));
	// An unused slot still yields a chord object that can be dereferenced; emptiness shows through
	// IsValidChord, not through a null.
	EXPECT_FALSE(Save->GetActiveChord(EMultipleKeyBindingIndex::Secondary)->IsValidChord());
	// Slots can be addressed by number too, and 0 is the primary one.
	EXPECT_TRUE(*Save->GetActiveChord(0) == *Save->GetActiveChord(EMultipleKeyBindingIndex::Primary));

	EXPECT_FALSE(FInputBindingManager::Get().FindCommandInContext(TEXT("TestContext"), TEXT("Load")).IsValid());
	EXPECT_FALSE(FInputBindingManager::Get().FindCommandInContext(TEXT("NoSuchContext"), TEXT("Save")).IsValid());
	EXPECT_FALSE(FInputBindingManager::Get().FindCommandInContext(TEXT("TestParent"), TEXT("Save")).IsValid()) << "commands belong to one context";
	// Compares addresses: the manager holds the registered context object itself, not a copy.
	EXPECT_EQ(FInputBindingManager::Get().GetContextByName(TEXT("TestContext")).Get(), &FTestCommands::Get());
}

TEST_F(UICommandTest, HasActiveChordMatchesEitherSlotButNeverAnEmptyOne)
{
	const FUICommandInfo& Refresh = *FTestCommands::Get().Refresh;
	EXPECT_TRUE(Refresh.HasActiveChord(FInputChord(EKeys::F5)));
	EXPECT_TRUE(Refresh.HasActiveChord(FInputChord(EKeys::R, true, false, false, false)));
	// Shift belongs to the secondary chord only; a match must take key and modifiers from the same
	// slot, so Shift+F5 and plain R both fail.
	EXPECT_FALSE(Refresh.HasActiveChord(FInputChord(EKeys::F5, true, false, false, false)));
	EXPECT_FALSE(Refresh.HasActiveChord(FInputChord(EKeys::R)));

	const FUICommandInfo& Unbound = *FTestCommands::Get().Unbound;
	// Unbound's slots hold empty chords, which a plain comparison would find equal to the empty
	// argument. HasActiveChord has to rule that out, or a command without keys would match.
	EXPECT_FALSE(Unbound.HasActiveChord(FInputChord()));
}

TEST_F(UICommandTest, RebindingAChordChangesWhatMatchesAndLeavesTheDefault)
{
	FUICommandInfo& Save = *FTestCommands::Get().Save;
	// Keeps a reference to the chord from before the rebinding, to show that SetActiveChord puts a
	// new chord in the slot rather than changing the shared one.
	const TSharedRef<const FInputChord> Before = Save.GetActiveChord(EMultipleKeyBindingIndex::Primary);
	Save.SetActiveChord(FInputChord(EKeys::F2), EMultipleKeyBindingIndex::Primary);

	EXPECT_TRUE(Save.HasActiveChord(FInputChord(EKeys::F2)));
	EXPECT_FALSE(Save.HasActiveChord(FInputChord(EKeys::S, false, true, false, false)));
	EXPECT_TRUE(Save.GetDefaultChord(EMultipleKeyBindingIndex::Primary) == FInputChord(EKeys::S, false, true, false, false));
	EXPECT_TRUE(*Before == FInputChord(EKeys::S, false, true, false, false)) << "a chord handed out keeps its value";

	// Clears the slot instead of restoring the default, so F2 stops matching.
	Save.RemoveActiveChord(EMultipleKeyBindingIndex::Primary);
	EXPECT_FALSE(Save.HasActiveChord(FInputChord(EKeys::F2)));
}

TEST_F(UICommandTest, ChordLookupSearchesTheContextThenItsParents)
{
	FInputBindingManager& Manager = FInputBindingManager::Get();
	// The last argument chooses which chords are compared: false for the active ones, true for the
	// defaults.
	EXPECT_EQ(Manager.FindCommandInContext(TEXT("TestContext"), FInputChord(EKeys::R, true, false, false, false), false), FTestCommands::Get().Refresh);
	// F1 is not bound in TestContext, so the search moves up and finds Help in the parent.
	EXPECT_EQ(Manager.FindCommandInContext(TEXT("TestContext"), FInputChord(EKeys::F1), false), FTestParentCommands::Get().Help);
	// The search goes upwards only: F5 belongs to the child and is not seen from the parent.
	EXPECT_FALSE(Manager.FindCommandInContext(TEXT("TestParent"), FInputChord(EKeys::F5), false).IsValid());
	EXPECT_FALSE(Manager.FindCommandInContext(TEXT("TestContext"), FInputChord(), false).IsValid());

	// After this Save is active on F2 while its default stays Ctrl+S, so the same Ctrl+S lookup
	// fails with false and succeeds with true.
	FTestCommands::Get().Save->SetActiveChord(FInputChord(EKeys::F2), EMultipleKeyBindingIndex::Primary);
	EXPECT_FALSE(Manager.FindCommandInContext(TEXT("TestContext"), FInputChord(EKeys::S, false, true, false, false), false).IsValid());
	EXPECT_EQ(Manager.FindCommandInContext(TEXT("TestContext"), FInputChord(EKeys::S, false, true, false, false), true), FTestCommands::Get().Save);
}

TEST_F(UICommandTest, UnregisteringForgetsTheContextAndItsCommands)
{
	TArray<TSharedPtr<FUICommandInfo>> Commands;
	FInputBindingManager::Get().GetCommandInfosFromContext(TEXT("TestContext"), Commands);
	ASSERT_EQ(Commands.Num(), 3);
	EXPECT_EQ(Commands[0], FTestCommands::Get().Save);

	FTestCommands::Unregister();
	EXPECT_FALSE(FTestCommands::IsRegistered());
	EXPECT_FALSE(FInputBindingManager::Get().FindCommandInContext(TEXT("TestContext"), TEXT("Save")).IsValid());
	EXPECT_FALSE(FInputBindingManager::Get().GetContextByName(TEXT("TestContext")).IsValid());
	// Commands still holds the three entries from the first call; asking for an unknown context
	// must empty the array, not leave old results in it.
	FInputBindingManager::Get().GetCommandInfosFromContext(TEXT("TestContext"), Commands);
	EXPECT_TRUE(Commands.IsEmpty());

	// Registers again so that TearDown finds the context in place to unregister.
	FTestCommands::Register();
	EXPECT_TRUE(FInputBindingManager::Get().FindCommandInContext(TEXT("TestContext"), TEXT("Save")).IsValid()) << "registers again";
}

TEST_F(UICommandTest, ACommandListRunsMappedActionsAndAsksTheirCanExecute)
{
	int32 Runs = 0;
	bool bAllowed = false;
	FUICommandList List;
	// The lambdas capture locals by reference, so changing bAllowed later changes the answer
	// without mapping again. The list is declared after those locals and is destroyed before them.
	List.MapAction(FTestCommands::Get().Save, FExecuteAction::CreateLambda([&Runs] { ++Runs; }),
		FCanExecuteAction::CreateLambda([&bAllowed] { return bAllowed; }));
	const TSharedRef<const FUICommandInfo> Save = FTestCommands::Get().Save.ToSharedRef();
	const TSharedRef<const FUICommandInfo> Refresh = FTestCommands::Get().Refresh.ToSharedRef();

	EXPECT_TRUE(List.IsActionMapped(FTestCommands::Get().Save));
	EXPECT_FALSE(List.CanExecuteAction(Save));
	EXPECT_FALSE(List.TryExecuteAction(Save));
	EXPECT_EQ(Runs, 0);
	// bAllowed is still false here, yet the action runs and Runs goes from 0 to 1. Callers that
	// need the check must use TryExecuteAction or ask first.
	EXPECT_TRUE(List.ExecuteAction(Save)) << "ExecuteAction does not ask CanExecute";
	EXPECT_EQ(Runs, 1);

	bAllowed = true;
	EXPECT_TRUE(List.CanExecuteAction(Save));
	EXPECT_TRUE(List.TryExecuteAction(Save));
	EXPECT_EQ(Runs, 2);

	EXPECT_FALSE(List.IsActionMapped(FTestCommands::Get().Refresh));
	EXPECT_FALSE(List.ExecuteAction(Refresh));
	EXPECT_FALSE(List.TryExecuteAction(Refresh));
	// A true result therefore does not prove that the command would run; IsActionMapped answers
	// whether this list has an action for it.
	EXPECT_TRUE(List.CanExecuteAction(Refresh)) << "a command without action here counts as executable";

	List.UnmapAction(FTestCommands::Get().Save);
	// Unmapping removes the action, so Runs stays at 2.
	EXPECT_FALSE(List.ExecuteAction(Save));
	EXPECT_EQ(Runs, 2);
}

TEST_F(UICommandTest, ActionWithoutCanExecuteAlwaysRuns)
{
	int32 Runs = 0;
	FUICommandList List;
	// With no can-execute delegate the command counts as allowed.
	List.MapAction(FTestCommands::Get().Save, FExecuteAction::CreateLambda([&Runs] { ++Runs; }));
	EXPECT_TRUE(List.CanExecuteAction(FTestCommands::Get().Save.ToSharedRef()));
	EXPECT_TRUE(List.TryExecuteAction(FTestCommands::Get().Save.ToSharedRef()));
	EXPECT_EQ(Runs, 1);
}

TEST_F(UICommandTest, KeyEventsRunTheCommandBoundToTheirChordWhenItCanExecute)
{
	int32 Saves = 0;
	int32 Refreshes = 0;
	bool bRefreshAllowed = true;
	FUICommandList List;
	List.MapAction(FTestCommands::Get().Save, FExecuteAction::CreateLambda([&Saves] { ++Saves; }));
	List.MapAction(FTestCommands::Get().Refresh, FExecuteAction::CreateLambda([&Refreshes] { ++Refreshes; }),
		FCanExecuteAction::CreateLambda([&bRefreshAllowed] { return bRefreshAllowed; }));

	// S without Ctrl matches no chord, so the event is reported as unhandled.
	EXPECT_FALSE(List.ProcessCommandBindings(FKeyEvent(EKeys::S, Modifiers(false, false, false, false), 0, false, 0, 0)));
	EXPECT_TRUE(List.ProcessCommandBindings(FKeyEvent(EKeys::S, Modifiers(false, true, false, false), 0, false, 0, 0)));
	// The fourth argument marks the event as a repeat; a held Ctrl+S leaves Saves at 1.
	EXPECT_FALSE(List.ProcessCommandBindings(FKeyEvent(EKeys::S, Modifiers(false, true, false, false), 0, true, 0, 0))) << "repeats run nothing";
	// Shift+R is the secondary chord, which runs Refresh just as F5 would.
	EXPECT_TRUE(List.ProcessCommandBindings(FKeyEvent(EKeys::R, Modifiers(true, false, false, false), 0, false, 0, 0)));
	bRefreshAllowed = false;
	// F5 matches Refresh but the command is refused, so the event counts as unhandled and
	// Refreshes stays at 1.
	EXPECT_FALSE(List.ProcessCommandBindings(FKeyEvent(EKeys::F5, Modifiers(false, false, false, false), 0, false, 0, 0)));
	EXPECT_EQ(Saves, 1);
	EXPECT_EQ(Refreshes, 1);
}

TEST_F(UICommandTest, ASecondCommandOfTheSameNameInAContextIsFatal)
{
	TSharedPtr<FUICommandInfo> Duplicate;
	// The death check runs the statement in a child process, so the registered commands here are
	// untouched. F9 is used by no other command, which leaves the repeated name as the only
	// conflict. The cast is needed because Get returns a const context.
	EXPECT_DEATH(FUICommandInfo::MakeCommandInfo(ConstCastSharedRef<FBindingContext>(FTestCommands::Get().AsShared()), Duplicate, TEXT("Save"),
					 FText::FromString(TEXT("Save")), FText(), EUserInterfaceActionType::Button, FInputChord(EKeys::F9)),
		"A command named 'Save' already exists in context 'TestContext'");
}

TEST_F(UICommandTest, MisusedChordSlotsAndNullCommandsAreFatal)
{
	const FUICommandInfo& Save = *FTestCommands::Get().Save;
	// The valid slots are 0 and 1, so 2 is the first index past the end, and -1 covers the lower
	// bound.
	EXPECT_DEATH(Save.GetActiveChord(2), "Chord index 2 out of range: a command has 2 chord slots");
	EXPECT_DEATH(Save.GetActiveChord(-1), "Chord index -1 out of range");
	FUICommandList List;
	EXPECT_DEATH(List.MapAction(nullptr, FExecuteAction()), "MapAction: null command");
}
