// Input events: modifier-key queries, pointer event data, drag-and-drop type tests.
#include "Input/DragAndDrop.h"
#include "Input/Events.h"

#include <gtest/gtest.h>

namespace
{
	// The order carries meaning. Left and right of a kind are neighbours, so dividing by 2 gives
	// the kind, and the values also index the answers of Queries. NumModifiers must stay last,
	// because it is used as the count.
	enum EModifier
	{
		LeftShift,
		RightShift,
		LeftControl,
		RightControl,
		LeftAlt,
		RightAlt,
		LeftCommand,
		RightCommand,
		NumModifiers
	};

	// Builds a state with exactly one modifier down and caps lock off. The flags are passed in the
	// order of EModifier.
	FModifierKeysState MakeState(EModifier Held)
	{
		bool Down[NumModifiers] = {};
		Down[Held] = true;
		return FModifierKeysState(Down[LeftShift], Down[RightShift], Down[LeftControl], Down[RightControl], Down[LeftAlt],
			Down[RightAlt], Down[LeftCommand], Down[RightCommand], false);
	}

	// Every query of an input event, indexed like EModifier, then Shift, Control, Alt, Command.
	TArray<bool> Queries(const FInputEvent& Event)
	{
		// Twelve answers: indices 0 to 7 are the single sides, 8 to 11 the queries that accept
		// either side.
		return TArray<bool>{Event.IsLeftShiftDown(), Event.IsRightShiftDown(), Event.IsLeftControlDown(),
			Event.IsRightControlDown(), Event.IsLeftAltDown(), Event.IsRightAltDown(), Event.IsLeftCommandDown(),
			Event.IsRightCommandDown(), Event.IsShiftDown(), Event.IsControlDown(), Event.IsAltDown(), Event.IsCommandDown()};
	}

	class ModifierKeys : public testing::TestWithParam<EModifier>
	{
	};

	// Root of a small type hierarchy for the type tests. The macro names the class and its base,
	// which is what lets IsOfType accept base types too.
	class FTestOperation : public FDragDropOperation
	{
	public:
		DRAG_DROP_OPERATOR_TYPE(FTestOperation, FDragDropOperation)

		FTestOperation()
		{
			MouseCursor = EMouseCursor::GrabHandClosed;
			// With no window of its own, the operation reports itself as windowless.
			bCreateNewWindow = false;
		}
	};

	class FDerivedTestOperation : public FTestOperation
	{
	public:
		DRAG_DROP_OPERATOR_TYPE(FDerivedTestOperation, FTestOperation)
	};

	// Shares only the common base with FTestOperation, so a type test between the two must fail.
	class FUnrelatedOperation : public FDragDropOperation
	{
	public:
		DRAG_DROP_OPERATOR_TYPE(FUnrelatedOperation, FDragDropOperation)
	};
}

TEST_P(ModifierKeys, OnlyTheHeldKeyAndItsSideFreeQueryAnswerTrue)
{
	const EModifier Held = GetParam();
	const FKeyEvent Event(EKeys::A, MakeState(Held), 0, false, 'a', 65);
	const TArray<bool> Answers = Queries(Event);

	for (int32 Index = 0; Index < NumModifiers; ++Index)
	{
		EXPECT_EQ(Answers[Index], Index == Held) << "side query " << Index << " with modifier " << Held << " held";
	}
	// RightControl is 3, and 3 / 2 is 1, the Control kind. Its either-side answer is then at index
	// 8 + 1 = 9.
	const int32 HeldPair = Held / 2;
	for (int32 Pair = 0; Pair < 4; ++Pair)
	{
		EXPECT_EQ(Answers[NumModifiers + Pair], Pair == HeldPair) << "either-side query " << Pair << " with modifier " << Held;
	}
	// One held key of any kind is enough for this query.
	EXPECT_TRUE(Event.GetModifierKeys().AnyModifiersDown());
}

INSTANTIATE_TEST_SUITE_P(EachModifier, ModifierKeys,
	testing::Values(LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, LeftCommand, RightCommand));

TEST(ModifierKeysState, LeftShiftWithLeftAltIsTheChordBothSidesReport)
{
	// The first flag is left shift, the fifth left alt and the last caps lock.
	const FModifierKeysState State(true, false, false, false, true, false, false, false, true);
	EXPECT_TRUE(State.IsLeftShiftDown() && State.IsLeftAltDown());
	EXPECT_FALSE(State.IsRightAltDown());
	EXPECT_TRUE(State.AreCapsLocked());
	EXPECT_FALSE(FModifierKeysState().AnyModifiersDown());
	// Only the last flag is set, so the lock alone does not count as a held key.
	EXPECT_FALSE(FModifierKeysState(false, false, false, false, false, false, false, false, true).AnyModifiersDown())
		<< "caps lock is not a held modifier";
}

TEST(KeyEvent, CarriesKeyCharacterCodeUserAndRepeat)
{
	// After the modifiers come user index, repeat flag, character and key code. The numbers all
	// differ, so a mix-up of two arguments would show.
	const FKeyEvent Event(EKeys::Enter, FModifierKeysState(), 2, true, 13, 40);
	EXPECT_EQ(Event.GetKey(), EKeys::Enter);
	EXPECT_EQ(Event.GetCharacter(), 13u);
	EXPECT_EQ(Event.GetKeyCode(), 40u);
	EXPECT_EQ(Event.GetUserIndex(), 2u);
	EXPECT_TRUE(Event.IsRepeat());

	// The analog event takes the arguments of a key event and adds its value at the end; negative
	// values are kept.
	const FAnalogInputEvent Analog(EKeys::Gamepad_LeftX, FModifierKeysState(), 1, false, 0, 0, -0.5f);
	EXPECT_FLOAT_EQ(Analog.GetAnalogValue(), -0.5f);
	EXPECT_EQ(Analog.GetKey(), EKeys::Gamepad_LeftX);
}

TEST(PointerEvent, MouseEventReportsPositionsDeltaButtonsAndWheel)
{
	TSet<FKey> Pressed;
	Pressed.Add(EKeys::RightMouseButton);
	const FPointerEvent Event(FVector2D(30.0f, 40.0f), FVector2D(25.0f, 50.0f), Pressed, EKeys::RightMouseButton, 2.0f,
		FModifierKeysState());

	EXPECT_EQ(Event.GetScreenSpacePosition(), FVector2D(30.0f, 40.0f));
	EXPECT_EQ(Event.GetLastScreenSpacePosition(), FVector2D(25.0f, 50.0f));
	// The delta is current minus last position: 30 - 25 = 5 and 40 - 50 = -10.
	EXPECT_EQ(Event.GetCursorDelta(), FVector2D(5.0f, -10.0f));
	// Answered from the set of pressed buttons, which holds only the right one.
	EXPECT_TRUE(Event.IsMouseButtonDown(EKeys::RightMouseButton));
	EXPECT_FALSE(Event.IsMouseButtonDown(EKeys::LeftMouseButton));
	EXPECT_EQ(Event.GetEffectingButton(), EKeys::RightMouseButton);
	EXPECT_FLOAT_EQ(Event.GetWheelDelta(), 2.0f);
	EXPECT_FALSE(Event.IsTouchEvent());
	EXPECT_EQ(Event.GetUserIndex(), 0u);
}

TEST(PointerEvent, TouchActsAsTheLeftMouseButtonWhenAskedTo)
{
	// This constructor takes a user and a pointer index in place of buttons. The final flag makes
	// the touch count as a held left button.
	const FPointerEvent Touch(0, 3, FVector2D(1.0f, 2.0f), FVector2D(1.0f, 2.0f), 1.0f, true);
	EXPECT_TRUE(Touch.IsTouchEvent());
	EXPECT_EQ(Touch.GetPointerIndex(), 3u);
	EXPECT_TRUE(Touch.IsMouseButtonDown(EKeys::LeftMouseButton));

	const FPointerEvent Lifted(0, 3, FVector2D(1.0f, 2.0f), FVector2D(1.0f, 2.0f), 0.0f, false);
	EXPECT_FALSE(Lifted.IsMouseButtonDown(EKeys::LeftMouseButton));
}

// The test goes from derived to base only: a derived operation passes as its base, while a base
// operation is not accepted as the derived type.
TEST(DragDropOperation, TypeTestAcceptsItsTypeAndBasesWithoutRegardToCase)
{
	const TSharedRef<FDerivedTestOperation> Derived = MakeShared<FDerivedTestOperation>();
	EXPECT_TRUE(Derived->IsOfType<FDerivedTestOperation>());
	EXPECT_TRUE(Derived->IsOfType<FTestOperation>());
	EXPECT_TRUE(Derived->IsOfType<FDragDropOperation>());
	EXPECT_FALSE(Derived->IsOfType<FUnrelatedOperation>());
	EXPECT_FALSE(MakeShared<FTestOperation>()->IsOfType<FDerivedTestOperation>());
	EXPECT_EQ(FTestOperation::GetTypeId(), FString(TEXT("FTestOperation")));

	// Type names compare without regard to case.
	struct FLowerCaseCheck : FTestOperation
	{
		// Calls the name comparison from inside a derived class, with the type's name in lower
		// case.
		bool Check() const { return IsOfTypeImpl(FString(TEXT("ftestoperation"))); }
	};
	EXPECT_TRUE(FLowerCaseCheck().Check());
}

TEST(DragDropOperation, CursorOverrideWinsOverTheOperationCursor)
{
	const TSharedRef<FTestOperation> Operation = MakeShared<FTestOperation>();
	EXPECT_TRUE(Operation->IsWindowlessOperation());
	EXPECT_EQ(Operation->OnCursorQuery().GetCursorType(), EMouseCursor::GrabHandClosed);

	Operation->SetCursorOverride(EMouseCursor::SlashedCircle);
	EXPECT_EQ(Operation->OnCursorQuery().GetCursorType(), EMouseCursor::SlashedCircle);

	// The plain base operation has no cursor set, so its reply is unhandled and the choice is left
	// to others.
	EXPECT_FALSE(MakeShared<FDragDropOperation>()->OnCursorQuery().IsEventHandled());
}

TEST(DragDropEvent, GetOperationAsChecksTheType)
{
	const FDragDropEvent Event(FPointerEvent(), MakeShared<FTestOperation>());
	EXPECT_TRUE(Event.GetOperationAs<FTestOperation>().IsValid());
	// A mismatch gives an empty pointer instead of a wrongly typed one, so callers can test the
	// result. An event without an operation behaves the same way.
	EXPECT_FALSE(Event.GetOperationAs<FUnrelatedOperation>().IsValid());
	EXPECT_FALSE(FDragDropEvent(FPointerEvent(), nullptr).GetOperationAs<FTestOperation>().IsValid());
}
