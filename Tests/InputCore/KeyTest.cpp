// FKey, FKeyDetails and the EKeys key table.
#include "InputCoreTypes.h"

#include "Containers/Array.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
	// Copies the text, because the converted buffer is gone after the full expression.
	std::string ToUtf8(const FString& Value)
	{
		return std::string(TCHAR_TO_UTF8(*Value));
	}

	// What a key is, as the queries of FKey report it.
	struct FKindCase
	{
		// Only the address is stored, so the table does not depend on the key constants being
		// constructed before it.
		const FKey* Key;
		bool bGamepad;
		bool bModifier;
		// True for the mouse axes as well as the buttons: MouseX and Mouse2D both count.
		bool bMouse;
		bool bAxis1D;
		bool bAxis2D;
		bool bAxis3D;
		bool bTouch;
		// Separate from the axis flags: MouseScrollUp is a button axis but not a 1D axis, and so
		// still counts as digital.
		bool bButtonAxis;
	};

	// Makes GoogleTest show a failing case by its key name.
	void PrintTo(const FKindCase& Case, std::ostream* Out)
	{
		*Out << ToUtf8(Case.Key->ToString());
	}

	class KeyKindTest : public ::testing::TestWithParam<FKindCase>
	{
	};

	//                                         gamepad modifier mouse  axis1D axis2D axis3D touch  btnaxis
	const FKindCase KindCases[] = {
		{ &EKeys::AnyKey,                    false, false, false, false, false, false, false, false },
		{ &EKeys::A,                         false, false, false, false, false, false, false, false },
		{ &EKeys::SpaceBar,                  false, false, false, false, false, false, false, false },
		{ &EKeys::F5,                        false, false, false, false, false, false, false, false },
		{ &EKeys::CapsLock,                  false, false, false, false, false, false, false, false },
		{ &EKeys::LeftShift,                 false, true,  false, false, false, false, false, false },
		{ &EKeys::RightControl,              false, true,  false, false, false, false, false, false },
		{ &EKeys::LeftAlt,                   false, true,  false, false, false, false, false, false },
		{ &EKeys::RightCommand,              false, true,  false, false, false, false, false, false },
		{ &EKeys::LeftMouseButton,           false, false, true,  false, false, false, false, false },
		{ &EKeys::ThumbMouseButton2,         false, false, true,  false, false, false, false, false },
		{ &EKeys::MouseX,                    false, false, true,  true,  false, false, false, false },
		{ &EKeys::Mouse2D,                   false, false, true,  false, true,  false, false, false },
		{ &EKeys::MouseWheelAxis,            false, false, true,  true,  false, false, false, false },
		{ &EKeys::MouseScrollUp,             false, false, true,  false, false, false, false, true  },
		{ &EKeys::Gamepad_LeftX,             true,  false, false, true,  false, false, false, false },
		{ &EKeys::Gamepad_RightY,            true,  false, false, true,  false, false, false, false },
		{ &EKeys::Gamepad_Left2D,            true,  false, false, false, true,  false, false, false },
		{ &EKeys::Gamepad_RightTriggerAxis,  true,  false, false, true,  false, false, false, false },
		{ &EKeys::Gamepad_RightTrigger,      true,  false, false, false, false, false, false, false },
		{ &EKeys::Gamepad_FaceButton_Bottom, true,  false, false, false, false, false, false, false },
		{ &EKeys::Gamepad_DPad_Left,         true,  false, false, false, false, false, false, false },
		{ &EKeys::Gamepad_LeftShoulder,      true,  false, false, false, false, false, false, false },
		{ &EKeys::Gamepad_RightThumbstick,   true,  false, false, false, false, false, false, false },
		{ &EKeys::Gamepad_Special_Right,     true,  false, false, false, false, false, false, false },
		{ &EKeys::Gamepad_LeftStick_Up,      true,  false, false, false, false, false, false, false },
		{ &EKeys::Tilt,                      false, false, false, false, false, true,  false, false },
		{ &EKeys::Touch1,                    false, false, false, false, false, false, true,  false },
		{ &EKeys::Touch10,                   false, false, false, false, false, false, true,  false },
	};
}

// Runs each row against every query, so a key must report its own kinds and also deny all the
// others.
TEST_P(KeyKindTest, KeyReportsItsKind)
{
	const FKindCase& Case = GetParam();
	const FKey& Key = *Case.Key;
	EXPECT_TRUE(Key.IsValid());
	EXPECT_EQ(Key.IsGamepadKey(), Case.bGamepad);
	EXPECT_EQ(Key.IsModifierKey(), Case.bModifier);
	EXPECT_EQ(Key.IsMouseButton(), Case.bMouse);
	EXPECT_EQ(Key.IsAxis1D(), Case.bAxis1D);
	// IsFloatAxis has no column of its own because it must agree with IsAxis1D.
	EXPECT_EQ(Key.IsFloatAxis(), Case.bAxis1D);
	EXPECT_EQ(Key.IsAxis2D(), Case.bAxis2D);
	EXPECT_EQ(Key.IsAxis3D(), Case.bAxis3D);
	EXPECT_EQ(Key.IsTouch(), Case.bTouch);
	EXPECT_EQ(Key.IsButtonAxis(), Case.bButtonAxis);
	// Derived from the three axis columns: a key is digital unless it is an axis, so Touch1 and
	// LeftShift are digital while Tilt is not.
	EXPECT_EQ(Key.IsDigital(), !Case.bAxis1D && !Case.bAxis2D && !Case.bAxis3D);

	const FKeyDetails* Details = EKeys::GetKeyDetails(Key);
	// The details are dereferenced below, so a key missing from the table has to end the test
	// here.
	ASSERT_NE(Details, nullptr);
	EXPECT_EQ(Details->GetKey(), Key);
	EXPECT_EQ(Details->IsGamepadKey(), Case.bGamepad);
	EXPECT_EQ(Details->IsAxis1D(), Case.bAxis1D);
}

INSTANTIATE_TEST_SUITE_P(KeyTable, KeyKindTest, ::testing::ValuesIn(KindCases),
	[](const ::testing::TestParamInfo<FKindCase>& Info) { return ToUtf8(Info.param.Key->ToString()); });

TEST(KeyTest, EmptyAndUnknownKeysAreInvalidAndOfNoKind)
{
	// The first four are different ways to get the key named None. The last has a proper name that
	// was never registered, and must be just as invalid.
	const FKey Keys[] = { FKey(), EKeys::Invalid, FKey(NAME_None), FKey(TEXT("None")), FKey(TEXT("NotAKeyAtAll")) };
	for (const FKey& Key : Keys)
	{
		SCOPED_TRACE(ToUtf8(Key.ToString()));
		EXPECT_FALSE(Key.IsValid());
		EXPECT_EQ(EKeys::GetKeyDetails(Key), nullptr);
		// Each query must cope with a key that has no details and answer false.
		EXPECT_FALSE(Key.IsGamepadKey() || Key.IsModifierKey() || Key.IsMouseButton() || Key.IsTouch()
			|| Key.IsAxis1D() || Key.IsAxis2D() || Key.IsAxis3D() || Key.IsButtonAxis());
	}
	EXPECT_EQ(FKey(), EKeys::Invalid);
	EXPECT_TRUE(EKeys::Invalid.GetFName().IsNone());
}

TEST(KeyTest, KeysAreEqualByNameIgnoringCase)
{
	EXPECT_EQ(FKey(TEXT("spacebar")), EKeys::SpaceBar);
	EXPECT_TRUE(FKey(TEXT("spacebar")).IsValid());
	// Keys that compare equal must also hash equal, or a hashed container would miss a key spelled
	// in another case.
	EXPECT_EQ(GetTypeHash(FKey(TEXT("GAMEPAD_LEFTX"))), GetTypeHash(EKeys::Gamepad_LeftX));
	EXPECT_EQ(FKey("LeftShift"), EKeys::LeftShift);
	EXPECT_EQ(FKey(FName(TEXT("Tab"))), EKeys::Tab);

	EXPECT_NE(EKeys::A, EKeys::B);
	EXPECT_NE(EKeys::LeftMouseButton, EKeys::RightMouseButton);
	// The trigger as a button and the trigger as an axis are two keys, although they belong to the
	// same control.
	EXPECT_NE(EKeys::Gamepad_LeftTrigger, EKeys::Gamepad_LeftTriggerAxis);
	// One name is the beginning of the other, so a comparison by prefix would confuse them.
	EXPECT_NE(EKeys::Touch1, EKeys::Touch10);
}

TEST(KeyTest, EveryRegisteredKeyIsFoundAgainFromItsTextForm)
{
	TArray<FKey> Keys;
	EKeys::GetAllKeys(Keys);
	// Asserted first because Keys[0] is read next. It is a lower bound, so added keys do not break
	// it.
	ASSERT_GT(Keys.Num(), 150);
	EXPECT_EQ(Keys[0], EKeys::AnyKey);

	std::set<std::string> Names;
	for (const FKey& Key : Keys)
	{
		const std::string Name = ToUtf8(Key.ToString());
		SCOPED_TRACE(Name);
		// The second member of the result is false when the name was already in the set.
		EXPECT_TRUE(Names.insert(Name).second) << "registered twice";
		const FKey Parsed(*Key.ToString());
		EXPECT_EQ(Parsed, Key);
		// Compares addresses, so both keys must lead to the same table entry and not merely to
		// equal details.
		EXPECT_EQ(EKeys::GetKeyDetails(Parsed), EKeys::GetKeyDetails(Key));
		EXPECT_FALSE(Key.GetDisplayName().IsEmpty());
	}
}

// Spells the names out by hand, since a constant registered under a wrong but unique name would
// still survive the round trip through its text.
TEST(KeyTest, ConstantsCarryTheirMemberNames)
{
	const struct
	{
		const FKey* Key;
		const char* Name;
	} Cases[] = {
		{ &EKeys::SpaceBar, "SpaceBar" },
		{ &EKeys::BackSpace, "BackSpace" },
		{ &EKeys::Zero, "Zero" },
		{ &EKeys::Gamepad_FaceButton_Bottom, "Gamepad_FaceButton_Bottom" },
		{ &EKeys::Gamepad_LeftTriggerAxis, "Gamepad_LeftTriggerAxis" },
		{ &EKeys::ThumbMouseButton2, "ThumbMouseButton2" },
		{ &EKeys::AnyKey, "AnyKey" },
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(ToUtf8(Case.Key->ToString()), Case.Name);
	}
}

TEST(KeyTest, TouchKeysAreTheTouchConstantsInOrder)
{
	const FKey* Expected[] = { &EKeys::Touch1, &EKeys::Touch2, &EKeys::Touch3, &EKeys::Touch4, &EKeys::Touch5,
		&EKeys::Touch6, &EKeys::Touch7, &EKeys::Touch8, &EKeys::Touch9, &EKeys::Touch10 };
	// Expected lists ten keys by hand, so a changed count must stop the build before the loop can
	// run past the list or skip part of it.
	static_assert(EKeys::NUM_TOUCH_KEYS == 10);
	for (int32 Index = 0; Index < EKeys::NUM_TOUCH_KEYS; ++Index)
	{
		EXPECT_EQ(EKeys::TouchKeys[Index], *Expected[Index]) << Index;
		EXPECT_TRUE(EKeys::TouchKeys[Index].IsTouch()) << Index;
	}
}

TEST(KeyTest, DisplayNameIsLongOrShortAndFallsBackToTheName)
{
	EXPECT_EQ(ToUtf8(EKeys::LeftMouseButton.GetDisplayName().ToString()), "Left Mouse Button");
	// Passing false asks for the short name.
	EXPECT_EQ(ToUtf8(EKeys::LeftMouseButton.GetDisplayName(false).ToString()), "LMB");
	// Without a short name, the short form is the long one.
	EXPECT_EQ(ToUtf8(EKeys::A.GetDisplayName(false).ToString()), "A");
	EXPECT_EQ(ToUtf8(EKeys::SpaceBar.GetDisplayName().ToString()), "Space Bar");
	// A key that was never registered has no display text, so its plain name is shown.
	EXPECT_EQ(ToUtf8(FKey(TEXT("SomePedal")).GetDisplayName().ToString()), "SomePedal");

	// Localizable under the key's name, so translations can find them.
	const FText SpaceBar = EKeys::SpaceBar.GetDisplayName();
	EXPECT_EQ(ToUtf8(SpaceBar.GetNamespace()), "InputKeys");
	EXPECT_EQ(ToUtf8(SpaceBar.GetKey()), "SpaceBar");
	// The short form has a key of its own, so it can be translated apart from the long one.
	EXPECT_EQ(ToUtf8(EKeys::SpaceBar.GetDisplayName(false).GetKey()), "SpaceBar_Short");
}

TEST(KeyTest, AddedKeyBecomesValidWithItsFlags)
{
	// The name must not be registered before this point in the process, because the test first
	// shows that the key is invalid.
	const FKey Pedal(TEXT("Test_FootPedal"));
	ASSERT_FALSE(Pedal.IsValid());

	EKeys::AddKey(FKeyDetails(Pedal, FText::FromString(FString(TEXT("Foot Pedal"))),
		FKeyDetails::GamepadKey | FKeyDetails::Axis1D));

	// Pedal was made before the registration and is not assigned again, so validity cannot be
	// fixed at construction.
	EXPECT_TRUE(Pedal.IsValid());
	// A fresh key in another case must reach the same details.
	EXPECT_TRUE(FKey(TEXT("test_footpedal")).IsGamepadKey());
	EXPECT_TRUE(Pedal.IsAxis1D());
	EXPECT_FALSE(Pedal.IsMouseButton());
	EXPECT_EQ(ToUtf8(Pedal.GetDisplayName().ToString()), "Foot Pedal");
}

TEST(KeyTest, RegisteringAKeyAgainKeepsTheFirstDetails)
{
	const FKeyDetails* Before = EKeys::GetKeyDetails(EKeys::A);
	FLogCapture Capture;
	// The name "a" equals the registered "A", so this is a duplicate. Its gamepad flag and display
	// name differ from the first ones, which lets the checks below detect a replacement.
	EKeys::AddKey(FKeyDetails(FKey(TEXT("a")), FText::FromString(FString(TEXT("Other A"))), FKeyDetails::GamepadKey));
	EXPECT_TRUE(Capture.Contains("LogInputKeys: Warning: Key 'A' is already registered"));
	// The same address as before means that the entry was neither replaced nor moved, so pointers
	// obtained earlier still hold.
	EXPECT_EQ(EKeys::GetKeyDetails(EKeys::A), Before);
	EXPECT_FALSE(EKeys::A.IsGamepadKey());
	EXPECT_EQ(ToUtf8(EKeys::A.GetDisplayName().ToString()), "A");
}

TEST(KeyDeathTest, RegisteringAKeyWithoutANameIsFatal)
{
	// The statement runs in a child process, so the fatal error does not end the test run. The
	// pattern is a regular expression, hence the escaped parentheses.
	EXPECT_DEATH(EKeys::AddKey(FKeyDetails(FKey(), FText::FromString(FString(TEXT("Nameless"))))),
		"A key needs a name to be registered \\(display name 'Nameless'\\)");
}

TEST(KeyTest, ImportReadsANameAndStopsAfterIt)
{
	const struct
	{
		const TCHAR* Text;
		const FKey* Expected;
		// Characters the buffer pointer moves, including skipped spaces and quotes but not the
		// delimiter: two spaces and "Tab" make 5, as do "F12" and its two quotes. Gamepad_LeftX
		// stops at the comma after 13.
		int32 Consumed;
	} Cases[] = {
		{ TEXT("SpaceBar"), &EKeys::SpaceBar, 8 },
		{ TEXT("Gamepad_LeftX,Next=1"), &EKeys::Gamepad_LeftX, 13 },
		{ TEXT("  Tab)"), &EKeys::Tab, 5 },
		{ TEXT("\"F12\" rest"), &EKeys::F12, 5 },
		{ TEXT("None"), &EKeys::Invalid, 4 },
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(ToUtf8(FString(Case.Text)));
		// Starts as a valid key that no case expects, so even the None case shows that the import
		// really wrote a value.
		FKey Key = EKeys::Escape;
		const TCHAR* Buffer = Case.Text;
		// Buffer is advanced by the call, which lets a caller go on parsing behind the name.
		ASSERT_TRUE(Key.ImportTextItem(Buffer, 0, nullptr, nullptr));
		EXPECT_EQ(Key, *Case.Expected);
		EXPECT_EQ(Buffer - Case.Text, Case.Consumed);
	}
}

// A failed import must change nothing: the key stays Escape and the pointer stays at the start,
// even when the text was scanned to its end for a closing quote.
TEST(KeyTest, ImportWithoutANameFailsSaysWhyAndLeavesKeyAndBuffer)
{
	const struct
	{
		const TCHAR* Text;
		const char* Error;
	} Cases[] = {
		{ TEXT(""), "Expected a key name at ''" },
		{ TEXT(",A"), "Expected a key name at ',A'" },
		{ TEXT("\"Unclosed"), "Missing closing quote after key name at '\"Unclosed'" },
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(ToUtf8(FString(Case.Text)));
		// Passed as the error device, so the message is checked where the caller asked for it.
		FLogCapture Errors;
		FKey Key = EKeys::Escape;
		const TCHAR* Buffer = Case.Text;
		EXPECT_FALSE(Key.ImportTextItem(Buffer, 0, nullptr, &Errors));
		EXPECT_TRUE(Errors.Contains(Case.Error));
		EXPECT_EQ(Key, EKeys::Escape);
		EXPECT_EQ(Buffer, Case.Text);
		// Without an error device it fails the same way.
		EXPECT_FALSE(Key.ImportTextItem(Buffer, 0, nullptr, nullptr));
	}
}

TEST(KeyTest, ExportWritesTheNameThatImportReads)
{
	// The invalid key is included because it must also survive the round trip, although it equals
	// the default value passed to the export.
	for (const FKey& Key : { EKeys::Gamepad_DPad_Up, EKeys::Invalid })
	{
		FString Text;
		ASSERT_TRUE(Key.ExportTextItem(Text, FKey(), nullptr, 0, nullptr));
		FKey Imported = EKeys::Escape;
		// Points into Text, which therefore has to stay unchanged until the last check.
		const TCHAR* Buffer = *Text;
		ASSERT_TRUE(Imported.ImportTextItem(Buffer, 0, nullptr, nullptr));
		EXPECT_EQ(Imported, Key);
		// The import must use up the whole export, so nothing extra was written after the name.
		EXPECT_EQ(*Buffer, TEXT('\0'));
	}
}
