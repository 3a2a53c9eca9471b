// A check box toggles on a click released over it and on Space while focused, reporting the new
// state; a bound state is left to its owner.
#include "SlateTestDriver.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/SOverlay.h"

namespace
{
	// The parameterised test clicks a check box from each of its three start states and compares
	// both the state it holds and the state it reports. The remaining tests cover a state read
	// from outside, a press released elsewhere and the keyboard. Clicks go to (5, 5), near the top
	// left corner where the box lies.
	struct FToggleCase
	{
		// Becomes part of the test's name, so it must be unique and hold only letters, digits or
		// underscores.
		const char* Label;
		ECheckBoxState Initial;
		ECheckBoxState Expected;
	};

	class CheckBoxToggle : public FSlateTestDriver, public ::testing::WithParamInterface<FToggleCase>
	{
	};
}

TEST_P(CheckBoxToggle, ClickMovesToTheNextState)
{
	TSharedPtr<SCheckBox> CheckBox;
	TArray<ECheckBoxState> Reported;
	Show(SAssignNew(CheckBox, SCheckBox)
		.IsChecked(GetParam().Initial)
		.OnCheckStateChanged_Lambda([&Reported](ECheckBoxState NewState) { Reported.Add(NewState); }));

	Click(5.0f, 5.0f);

	EXPECT_EQ(CheckBox->GetCheckedState(), GetParam().Expected);
	// Asserted because the next line reads the first element; one click must give exactly one
	// report.
	ASSERT_EQ(Reported.Num(), 1);
	EXPECT_EQ(Reported[0], GetParam().Expected);
}

// Undetermined goes to Checked and no click leads back to it.
INSTANTIATE_TEST_SUITE_P(States, CheckBoxToggle,
	::testing::Values(FToggleCase{"Unchecked", ECheckBoxState::Unchecked, ECheckBoxState::Checked},
		FToggleCase{"Checked", ECheckBoxState::Checked, ECheckBoxState::Unchecked},
		FToggleCase{"Undetermined", ECheckBoxState::Undetermined, ECheckBoxState::Checked}),
	[](const ::testing::TestParamInfo<FToggleCase>& Info) { return std::string(Info.param.Label); });

TEST_F(FSlateTestDriver, CheckBoxWithBoundStateOnlyReportsTheChange)
{
	ECheckBoxState Owned = ECheckBoxState::Unchecked;
	TSharedPtr<SCheckBox> CheckBox;
	// The state is read through the lambda and the change handler ignores the report, so the click
	// leaves Owned, and with it the box, unchecked.
	Show(SAssignNew(CheckBox, SCheckBox)
		.IsChecked_Lambda([&Owned]() { return Owned; })
		.OnCheckStateChanged_Lambda([](ECheckBoxState) {}));

	Click(5.0f, 5.0f);
	EXPECT_EQ(CheckBox->GetCheckedState(), ECheckBoxState::Unchecked);

	Owned = ECheckBoxState::Checked;
	EXPECT_TRUE(CheckBox->IsChecked());
}

TEST_F(FSlateTestDriver, CheckBoxReleasedOutsideDoesNotToggle)
{
	TSharedPtr<SCheckBox> CheckBox;
	// The alignment keeps the box at its own size in the corner; filling the window, it would
	// contain the release point (300, 300) too.
	Show(SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)[SAssignNew(CheckBox, SCheckBox)]);

	MoveMouse(5.0f, 5.0f);
	Press();
	EXPECT_TRUE(CheckBox->IsPressed());
	MoveMouse(300.0f, 300.0f);
	Release();

	EXPECT_FALSE(CheckBox->IsPressed());
	EXPECT_EQ(CheckBox->GetCheckedState(), ECheckBoxState::Unchecked);
	EXPECT_FALSE(CheckBox->HasMouseCapture());
}

TEST_F(FSlateTestDriver, CheckBoxTogglesWithSpaceWhileFocused)
{
	TSharedPtr<SCheckBox> CheckBox;
	Show(SAssignNew(CheckBox, SCheckBox));
	ASSERT_TRUE(App().SetKeyboardFocus(CheckBox));

	EXPECT_TRUE(PressKey(EKeys::SpaceBar) || CheckBox->IsChecked());
	EXPECT_TRUE(CheckBox->IsChecked());
}
