// The details panel's standard value widgets edited as a person edits them, in a window of a
// running application: the drop-down of an enumeration, the numeric entry of integers and floats,
// the text entry of strings and names. Each edit reaches the object through its property handle
// (announced with its member property); Escape leaves the value alone.
#include "PropertyEditorTestHelpers.h"
#include "SlateTestHands.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Input/SEditableTextBox.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
	// The first widget of that type in the subtree (the widget itself included).
	TSharedPtr<SWidget> FindWidgetOfType(const TSharedRef<SWidget>& Widget, const char* Type)
	{
		// The widget is tested before its children and the children in order, so an outer match
		// hides the ones nested in it. The type name has to be equal, so a widget reporting a
		// derived type's name is passed over.
		if (Widget->GetType() == FName(UTF8_TO_TCHAR(Type)))
		{
			return Widget;
		}
		FChildren* Children = Widget->GetChildren();
		// A widget may hand out no child list at all, and the null check then ends the search on
		// this branch.
		for (int32 Index = 0; Children && Index < Children->Num(); ++Index)
		{
			if (TSharedPtr<SWidget> Found = FindWidgetOfType(Children->GetChildAt(Index), Type))
			{
				return Found;
			}
		}
		return nullptr;
	}
}

// Puts one object into a details view, and the view under simulated mouse and keyboard input. A
// test looks up a row's inner widget by property path, clicks and types into it, then compares the
// object's field with what the recorder noted. The change counts in the tests are totals for the
// whole test, since nothing clears the recorder in between.
class FPropertyValueWidgetsTest : public FPropertyEditorTest
{
protected:
	void SetUp() override
	{
		FPropertyEditorTest::SetUp();
		Object = NewObject<UEditorTestObject>();
		View = MakeView({Object});
		Hands = std::make_unique<FSlateTestHands>(View.ToSharedRef());
	}

	void TearDown() override
	{
		// The hands were built on the view, so they go first and the view is released after them.
		Hands.reset();
		View.Reset();
	}

	// The value widget of a row, found by the type of widget a person clicks into.
	TSharedRef<SWidget> ValueWidget(const char* Path, const char* Type) const
	{
		const TSharedRef<SWidget> Value = View->FindRow(FString(Path))->GetWidgetRow().ValueWidget.Widget;
		const TSharedPtr<SWidget> Found = FindWidgetOfType(Value, Type);
		// A missing widget is recorded as a failure without leaving the function, because a
		// function that returns a value cannot use ASSERT. The row's whole value widget then
		// stands in, as a TSharedRef cannot be null.
		EXPECT_TRUE(Found.IsValid()) << Path << " has no " << Type;
		return Found.IsValid() ? Found.ToSharedRef() : Value;
	}

	UEditorTestObject* Object = nullptr;
	TSharedPtr<IDetailsView> View;
	std::unique_ptr<FSlateTestHands> Hands;
	FPropertyChangeRecorder Recorder;
};

TEST_F(FPropertyValueWidgetsTest, EnumerationIsChosenFromItsDropDown)
{
	const TSharedRef<SComboButton> Combo = StaticCastSharedRef<SComboButton>(ValueWidget("Canvas.SizeType", "SComboButton"));
	Hands->ClickOn(Combo);
	ASSERT_TRUE(Combo->IsOpen());
	// The menu is fetched only after the click has opened the drop-down, which the assertion above
	// makes certain.
	const TSharedPtr<SWidget> Menu = Combo->GetMenu();
	// The entries but the enumeration's MAX, in order.
	std::vector<std::string> Entries;
	TArray<TSharedRef<SWidget>> Buttons;
	// A std::function, because the lambda has to call itself by name. A button counts as one entry
	// and is not searched further, so Buttons and Entries stay in step: the same index means the
	// same entry in both.
	std::function<void(const TSharedRef<SWidget>&)> Collect = [&](const TSharedRef<SWidget>& Widget)
	{
		if (Widget->GetType() == FName(TEXT("SButton")))
		{
			Buttons.Add(Widget);
			Entries.push_back(TCHAR_TO_UTF8(*FindFirstTextBlock(Widget)->GetText().ToString()));
			return;
		}
		for (int32 Index = 0; Widget->GetChildren() && Index < Widget->GetChildren()->Num(); ++Index)
		{
			Collect(Widget->GetChildren()->GetChildAt(Index));
		}
	};
	Collect(Menu.ToSharedRef());
	ASSERT_THAT(Entries, ElementsAre("Custom", "Desktop", "Viewport"));

	// Index 2 is "Viewport". The assertion on the three entries has to come first, as it also
	// guarantees that this index exists.
	Hands->ClickOn(Buttons[2]);

	EXPECT_EQ(Object->Canvas.SizeType, EEditorTestSizeType::Viewport);
	EXPECT_FALSE(Combo->IsOpen());
	// One choice makes exactly one change. It is announced under "Canvas", the object's own
	// property, although the edited field is SizeType inside that struct.
	ASSERT_EQ(Recorder.Changes.size(), 1u);
	EXPECT_EQ(Recorder.Changes[0].MemberProperty, "Canvas");
	EXPECT_EQ(FindFirstTextBlock(Combo)->GetText().ToString(), FString(TEXT("Viewport")));
}

TEST_F(FPropertyValueWidgetsTest, NumbersAreTypedAndCommittedByEnter)
{
	const struct
	{
		const char* Path;
		const char* Typed;
		// Compares with == even for the float: 2.25 has an exact binary form, so no tolerance is
		// needed.
		std::function<bool(const UEditorTestObject&)> Holds;
	} Cases[] = {
		{"Count", "12", [](const UEditorTestObject& Edited) { return Edited.Count == 12; }},
		{"Canvas.Width", "800", [](const UEditorTestObject& Edited) { return Edited.Canvas.Width == 800; }},
		{"Speed", "2.25", [](const UEditorTestObject& Edited) { return Edited.Speed == 2.25f; }},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Path);
		// Typing after the click replaces the old text instead of adding to it: Count starts at 3
		// and "12" has to give 12, not 312.
		Hands->ClickOn(ValueWidget(Case.Path, "SEditableTextBox"));
		Hands->TypeText(Case.Typed);
		EXPECT_FALSE(Case.Holds(*Object)) << "nothing is written while typing";
		Hands->PressKey(EKeys::Enter);
		EXPECT_TRUE(Case.Holds(*Object));
	}
	// One change for each of the three cases. A change announced per typed character would raise
	// the total.
	EXPECT_EQ(Recorder.Changes.size(), 3u);
}

TEST_F(FPropertyValueWidgetsTest, EscapeAndTextThatIsNoNumberLeaveTheValue)
{
	Hands->ClickOn(ValueWidget("Count", "SEditableTextBox"));
	Hands->TypeText("99");
	Hands->PressKey(EKeys::Escape);
	// The field is clicked again because Escape ended the first edit. The second attempt is ended
	// with Enter, so it is the text that gets refused here and not the way of leaving.
	Hands->ClickOn(ValueWidget("Count", "SEditableTextBox"));
	// A lone minus sign can begin a number but is not one, so Enter has nothing to write and the
	// field goes back to showing 3.
	Hands->TypeText("-");
	Hands->PressKey(EKeys::Enter);

	EXPECT_EQ(Object->Count, 3);
	EXPECT_TRUE(Recorder.Changes.empty());
	EXPECT_EQ(StaticCastSharedRef<SEditableTextBox>(ValueWidget("Count", "SEditableTextBox"))->GetText().ToString(), FString(TEXT("3")));
}

TEST_F(FPropertyValueWidgetsTest, StringsAndNamesAreTypedIntoTheirTextEntries)
{
	Hands->ClickOn(ValueWidget("Label", "SEditableTextBox"));
	// End moves the caret behind the existing text, so the typing is appended: "default" becomes
	// "default-edited". Without it the typed text would take the place of the old one, as it does
	// for the numbers.
	Hands->PressKey(EKeys::End);
	Hands->TypeText("-edited");
	Hands->PressKey(EKeys::Enter);
	Hands->ClickOn(ValueWidget("Tag", "SEditableTextBox"));
	Hands->TypeText("Two");
	Hands->PressKey(EKeys::Escape);

	EXPECT_EQ(Object->Label, FString(TEXT("default-edited")));
	EXPECT_EQ(Object->Tag, FName(TEXT("Tag"))) << "Escape left the name alone";
	// The single change belongs to Label; the typing dropped from Tag announced nothing.
	ASSERT_EQ(Recorder.Changes.size(), 1u);
	EXPECT_EQ(Recorder.Changes[0].MemberProperty, "Label");
}

TEST_F(FPropertyValueWidgetsTest, BooleanIsToggledByAClickOnItsCheckBox)
{
	Hands->ClickOn(ValueWidget("bEnabled", "SCheckBox"));
	EXPECT_TRUE(Object->bEnabled);
	// The second click has to undo the first, which shows that the box follows the object's value.
	// Both clicks count as changes, even though the value ends where it began.
	Hands->ClickOn(ValueWidget("bEnabled", "SCheckBox"));
	EXPECT_FALSE(Object->bEnabled);
	EXPECT_EQ(Recorder.Changes.size(), 2u);
}
