// A drop-down as a person uses it: a click opens its menu in the window's popup layer, below the
// button; a click on an entry chooses it; a click beside the menu, Escape or another click on
// the button close it without a choice.
#include "SlateTestDriver.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

#include <gmock/gmock.h>

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class FComboButtonTest : public FSlateTestDriver
{
protected:
	void SetUp() override
	{
		FSlateTestDriver::SetUp();
		Show(SNew(SVerticalBox)
			+ SVerticalBox::Slot().AutoHeight()
			[
				SNew(SBox).WidthOverride(200.0f).HeightOverride(24.0f)
				[
					SAssignNew(Combo, SComboButton)
					.OnGetMenuContent_Lambda([this]() { return MakeMenu(); })
					.ButtonContent()[SNew(STextBlock).Text(FText::FromString(TEXT("Choose")))]
				]
			]
			// Right below the button, where the menu opens: it must not get the menu's clicks.
			+ SVerticalBox::Slot().AutoHeight()
			[
				SNew(STestRecorder).Name("below").DesiredSize(FVector2D(800.0f, 300.0f)).bHandleMouse(true).Log(&Log)
			]);
	}

public:
	void PressEscape()
	{
		PressKey(EKeys::Escape);
		Tick();
	}

	TSharedRef<SWidget> MakeMenu()
	{
		TSharedRef<SVerticalBox> Menu = SNew(SVerticalBox);
		for (const char* Entry : {"Custom", "Desktop", "Viewport"})
		{
			Menu->AddSlot().AutoHeight()
			[
				SNew(SBox).HeightOverride(20.0f)
				[
					SNew(SButton).bDrawFrame(false).Text(FText::FromString(UTF8_TO_TCHAR(Entry))).OnClicked_Lambda([this, Entry]()
					{
						Chosen.push_back(Entry);
						Combo->SetIsOpen(false);
						return FReply::Handled();
					})
				]
			];
		}
		return Menu;
	}

	void ClickAt(const FVector2D& Point)
	{
		Click(Point.X, Point.Y);
		Tick();
	}
	FVector2D ButtonCentre() const { return Combo->GetTickSpaceGeometry().GetAbsolutePositionAtCoordinates(FVector2D(0.5f, 0.5f)); }
	// The centre of the menu's n-th entry (20 units each, after the menu's one-unit frame).
	FVector2D EntryCentre(int32 Index) const
	{
		const FGeometry& Menu = Combo->GetMenu()->GetTickSpaceGeometry();
		return Menu.GetAbsolutePosition() + FVector2D(50.0f, 1.0f + 20.0f * float(Index) + 10.0f);
	}

	TSharedPtr<SComboButton> Combo;
	std::vector<std::string> Chosen;
};

TEST_F(FComboButtonTest, ClickOpensTheMenuBelowTheButtonAndAnEntryIsChosenByClickingIt)
{
	ClickAt(ButtonCentre());
	ASSERT_TRUE(Combo->IsOpen());
	EXPECT_EQ(Window->NumPopups(), 1);
	const FGeometry& Menu = Combo->GetMenu()->GetTickSpaceGeometry();
	EXPECT_FLOAT_EQ(Menu.GetAbsolutePosition().Y, Combo->GetTickSpaceGeometry().GetAbsolutePosition().Y + 24.0f);
	EXPECT_GE(Menu.GetLocalSize().X, 200.0f) << "the menu is at least as wide as its button";

	ClickAt(EntryCentre(2));

	EXPECT_THAT(Chosen, ElementsAre("Viewport"));
	EXPECT_FALSE(Combo->IsOpen());
	EXPECT_EQ(Window->NumPopups(), 0);
	EXPECT_THAT(Log, Not(Contains("below:MouseDown"))) << "the widget under the menu saw none of its clicks";
}

TEST_F(FComboButtonTest, MenuClosesWithoutAChoice)
{
	const struct
	{
		const char* Name;
		std::function<void(FComboButtonTest&)> Close;
	} Cases[] = {
		{"a click beside the menu", [](FComboButtonTest& Test) { Test.ClickAt(FVector2D(700.0f, 200.0f)); }},
		{"Escape", [](FComboButtonTest& Test) { Test.PressEscape(); }},
		{"a second click on the button", [](FComboButtonTest& Test) { Test.ClickAt(Test.ButtonCentre()); }},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Log.clear();
		ClickAt(ButtonCentre());
		ASSERT_TRUE(Combo->IsOpen());

		Case.Close(*this);

		EXPECT_FALSE(Combo->IsOpen());
		EXPECT_TRUE(Chosen.empty());
		EXPECT_THAT(Log, Not(Contains("below:MouseDown"))) << "the closing click goes no further";
	}
}
