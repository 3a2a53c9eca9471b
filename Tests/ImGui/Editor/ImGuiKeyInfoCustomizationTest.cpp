// The key info editor in the details panel: one row with the key selector and a tri-state check
// box per modifier, clicks cycling a modifier through its three conditions, and the key selector
// showing the key that all edited objects share and storing a chosen key in each of them.
#include "ImGuiEditorTestHelpers.h"
#include "ImGuiSettingsTestHelpers.h"

#include "SKeySelector.h"
#include "Widgets/Input/SCheckBox.h"

using namespace ImGuiEditorTest;

namespace
{
	FImGuiKeyInfo& ToggleInputOf(UImGuiSettings* Settings)
	{
		return ImGuiSettingsTest::ObjectField<UImGuiSettings, FImGuiKeyInfo>(Settings, TEXT("ToggleInput"));
	}
}

class ImGuiKeyInfoCustomizationTest : public FImGuiDetailsPanelTest
{
protected:
	// The four modifier check boxes of the ToggleInput row, Shift first.
	std::vector<TSharedRef<SWidget>> ModifierCheckBoxes() const
	{
		return FindWidgetsOfType(ValueWidgetOf("ToggleInput"), "SPropertyTriStateCheckBox");
	}

	TSharedRef<SKeySelector> KeySelector() const
	{
		const std::vector<TSharedRef<SWidget>> Selectors = FindWidgetsOfType(ValueWidgetOf("ToggleInput"), "SKeySelector");
		EXPECT_EQ(Selectors.size(), 1u);
		return StaticCastSharedRef<SKeySelector>(Selectors.at(0));
	}
};

TEST_F(ImGuiKeyInfoCustomizationTest, HeaderRowHoldsTheKeySelectorAndTheFourModifiersInOrder)
{
	ShowSettings({NewSettings()});

	const TSharedPtr<FDetailsViewRow> Row = View->FindRow(TEXT("ToggleInput"));
	ASSERT_TRUE(Row.IsValid());
	EXPECT_TRUE(Row->GetCustomization().IsValid());
	EXPECT_EQ(Row->GetWidgetRow().ValueWidget.MaxWidth.Get(0.0f), 400.0f);
	EXPECT_FALSE(View->FindRow(TEXT("ToggleInput.Key")).IsValid()) << "the fields get no rows of their own";
	EXPECT_FALSE(View->FindRow(TEXT("ToggleInput.Shift")).IsValid());

	// Left to right: the key selector's 200 wide box, then each modifier's label and check box,
	// every part 4 from the next.
	const TSharedRef<SWidget> Parts = ValueWidgetOf("ToggleInput");
	FChildren* Slots = Parts->GetChildren();
	ASSERT_EQ(Slots->Num(), 9);
	const TOptional<FSlateRect> KeyBox = Placement(Slots->GetChildAt(0));
	ASSERT_TRUE(KeyBox.IsSet());
	EXPECT_FLOAT_EQ(KeyBox->GetSize().X, 200.0f);
	float ExpectedLeft = KeyBox->Right + 4.0f;
	for (int32 Index = 1; Index < 9; ++Index)
	{
		const TOptional<FSlateRect> Part = Placement(Slots->GetChildAt(Index));
		ASSERT_TRUE(Part.IsSet()) << "part " << Index;
		EXPECT_FLOAT_EQ(Part->Left, ExpectedLeft) << "part " << Index;
		ExpectedLeft = Part->Right + 4.0f;
	}
	EXPECT_EQ(ModifierCheckBoxes().size(), 4u);
	EXPECT_EQ(ModifierCheckBoxes().at(0), Slots->GetChildAt(2)) << "Shift's check box follows its label";
}

TEST_F(ImGuiKeyInfoCustomizationTest, ClicksMoveAModifierFromUndeterminedToCheckedToUncheckedAndBack)
{
	UImGuiSettings* Settings = NewSettings();
	ShowSettings({Settings});
	const TSharedRef<SWidget> ShiftBox = ModifierCheckBoxes().at(0);
	const TSharedRef<SCheckBox> Shown = StaticCastSharedRef<SCheckBox>(FindWidgetsOfType(ShiftBox, "SCheckBox").at(0));
	ASSERT_EQ(ToggleInputOf(Settings).Shift, ECheckBoxState::Undetermined);

	for (const ECheckBoxState Expected : {ECheckBoxState::Checked, ECheckBoxState::Unchecked, ECheckBoxState::Undetermined})
	{
		Click(ShiftBox);
		EXPECT_EQ(ToggleInputOf(Settings).Shift, Expected);
		EXPECT_EQ(Shown->GetCheckedState(), Expected) << "the box shows the stored condition";
	}
	EXPECT_EQ(ToggleInputOf(Settings).Ctrl, ECheckBoxState::Undetermined) << "other modifiers are left alone";
	EXPECT_EQ(ToggleInputOf(Settings).Alt, ECheckBoxState::Undetermined);
	EXPECT_EQ(ToggleInputOf(Settings).Cmd, ECheckBoxState::Undetermined);
}

TEST_F(ImGuiKeyInfoCustomizationTest, ObjectsThatDisagreeShowUndeterminedAndAClickChecksEveryOne)
{
	UImGuiSettings* First = NewSettings();
	UImGuiSettings* Second = NewSettings();
	ToggleInputOf(First).Ctrl = ECheckBoxState::Checked;
	ToggleInputOf(Second).Ctrl = ECheckBoxState::Unchecked;
	ShowSettings({First, Second});
	const TSharedRef<SWidget> CtrlBox = ModifierCheckBoxes().at(1);
	EXPECT_EQ(StaticCastSharedRef<SCheckBox>(FindWidgetsOfType(CtrlBox, "SCheckBox").at(0))->GetCheckedState(), ECheckBoxState::Undetermined);

	Click(CtrlBox);
	EXPECT_EQ(ToggleInputOf(First).Ctrl, ECheckBoxState::Checked);
	EXPECT_EQ(ToggleInputOf(Second).Ctrl, ECheckBoxState::Checked);
}

TEST_F(ImGuiKeyInfoCustomizationTest, KeySelectorShowsTheSharedKeyOrNoneAndStoresAChosenKeyInEveryObject)
{
	UImGuiSettings* First = NewSettings();
	UImGuiSettings* Second = NewSettings();
	ToggleInputOf(First).Key = EKeys::F1;
	ToggleInputOf(Second).Key = EKeys::F1;
	ShowSettings({First, Second});
	const TSharedRef<SKeySelector> Selector = KeySelector();
	EXPECT_EQ(Selector->GetCurrentKey(), TOptional<FKey>(EKeys::F1));

	ToggleInputOf(Second).Key = EKeys::F2;
	EXPECT_FALSE(Selector->GetCurrentKey().IsSet()) << "no single key to show";
	EXPECT_EQ(Selector->GetKeyDescription().ToString(), FString(TEXT("Multiple Values")));

	// A click makes the selector listen; the next key pressed is the choice.
	Click(Selector);
	ASSERT_TRUE(Selector->IsListeningForKey());
	PressKey(EKeys::F3);
	EXPECT_EQ(ToggleInputOf(First).Key, EKeys::F3);
	EXPECT_EQ(ToggleInputOf(Second).Key, EKeys::F3);
	EXPECT_EQ(Selector->GetCurrentKey(), TOptional<FKey>(EKeys::F3));
	EXPECT_EQ(ToggleInputOf(First).Shift, ECheckBoxState::Undetermined) << "only the key changed";
}
