// Text entry as a person uses it: a click into a field starts an edit, typed characters and the
// editing keys change it, Enter or a click elsewhere commits it, Escape drops it; numeric entries
// take only numbers. Everything goes through the application's platform entry points.
#include "SlateTestDriver.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Input/SNumericEntryBox.h"
#include "Widgets/SBoxPanel.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using testing::ElementsAre;

namespace
{
	// One commit as the field reported it. The equality lets ElementsAre compare whole commits, so
	// a right text with the wrong reason fails.
	struct FCommit
	{
		std::string Text;
		ETextCommit::Type Type;
		bool operator==(const FCommit& Other) const { return Text == Other.Text && Type == Other.Type; }
	};

	// GoogleTest finds this by the type's namespace, so it must stay in the same one as FCommit;
	// failures then print the text and reason instead of raw bytes.
	void PrintTo(const FCommit& Commit, std::ostream* Out) { *Out << '"' << Commit.Text << "\" (" << int(Commit.Type) << ")"; }
}

class FTextEntryTest : public FSlateTestDriver
{
protected:
	// A field holding Value (written back on every commit) above a focusable widget to click away to.
	void ShowField(const FString& InitialValue)
	{
		// Set before Show, whose frame already reads it through the Text binding.
		Value = InitialValue;
		Show(SNew(SVerticalBox)
			+ SVerticalBox::Slot().AutoHeight()
			[
				SAssignNew(Field, SEditableTextBox)
				.Text_Lambda([this]() { return FText::FromString(Value); })
				.OnTextCommitted_Lambda([this](const FText& Text, ETextCommit::Type Type)
				{
					Commits.push_back({TCHAR_TO_UTF8(*Text.ToString()), Type});
					// The field shows Value whenever it is not being edited, so without this the
					// old text would return after a commit.
					Value = Text.ToString();
				})
			]
			+ SVerticalBox::Slot().AutoHeight()
			[
				SNew(STestRecorder).Name("other").DesiredSize(FVector2D(100.0f, 40.0f)).bFocusable(true).Log(&Log)
			]);
	}

	void ClickOn(const TSharedRef<SWidget>& Widget)
	{
		// Uses the geometry of the last frame, so the widget must have been laid out already.
		const FVector2D Centre = Widget->GetTickSpaceGeometry().GetAbsolutePositionAtCoordinates(FVector2D(0.5f, 0.5f));
		Click(Centre.X, Centre.Y);
		Tick();
	}

	void TypeText(const char* Text)
	{
		for (const char* Character = Text; *Character != '\0'; ++Character)
		{
			// Converts byte by byte, so Text must be plain ASCII. The result is ignored: a refused
			// character is skipped and typing goes on.
			Type(TCHAR(*Character));
		}
	}

	// During an edit this is the unfinished text, otherwise the bound Value.
	FString Shown() const { return Field->GetText().ToString(); }

	FString Value;
	TSharedPtr<SEditableTextBox> Field;
	std::vector<FCommit> Commits;
};

TEST_F(FTextEntryTest, TypedTextIsCommittedByEnterAndTheFieldGivesUpTheKeyboard)
{
	ShowField(TEXT("abc"));
	ClickOn(Field.ToSharedRef());
	EXPECT_TRUE(Field->IsEditing());

	// The click left the caret at the end: "abc" becomes "abcde", backspace gives "abcd", and X
	// gives "abcdX".
	TypeText("de");
	PressKey(EKeys::BackSpace);
	TypeText("X");
	EXPECT_EQ(Shown(), FString(TEXT("abcdX")));
	EXPECT_TRUE(Commits.empty()) << "nothing is committed while typing";

	PressKey(EKeys::Enter);
	// Exactly one entry: giving up the keyboard after Enter must not commit again as
	// OnUserMovedFocus.
	EXPECT_THAT(Commits, ElementsAre(FCommit{"abcdX", ETextCommit::OnEnter}));
	EXPECT_FALSE(Field->IsEditing());
	EXPECT_FALSE(App().GetKeyboardFocusedWidget().IsValid());
}

TEST_F(FTextEntryTest, EscapeDropsTheEditAndCommitsNothing)
{
	ShowField(TEXT("abc"));
	ClickOn(Field.ToSharedRef());
	TypeText("zzz");

	PressKey(EKeys::Escape);

	// Escape ends the edit as well, but leaving the field this way must not count as moving the
	// focus.
	EXPECT_TRUE(Commits.empty());
	EXPECT_FALSE(Field->IsEditing());
	EXPECT_EQ(Shown(), FString(TEXT("abc")));
	// A later edit starts from the old text again.
	ClickOn(Field.ToSharedRef());
	EXPECT_EQ(Shown(), FString(TEXT("abc")));
}

TEST_F(FTextEntryTest, ClickingElsewhereCommitsWhatWasTyped)
{
	ShowField(TEXT(""));
	ClickOn(Field.ToSharedRef());
	TypeText("hello");

	// Child 1 of the vertical box is the focusable recorder below the field; clicking it takes the
	// focus away.
	ClickOn(App().GetTopLevelWindows()[0]->GetContent()->GetChildren()->GetChildAt(1));

	EXPECT_THAT(Commits, ElementsAre(FCommit{"hello", ETextCommit::OnUserMovedFocus}));
	EXPECT_EQ(Value, FString(TEXT("hello")));
}

TEST_F(FTextEntryTest, CaretKeysMoveWhereCharactersGoIn)
{
	ShowField(TEXT("ac"));
	ClickOn(Field.ToSharedRef());

	// With | as the caret: "ac|", Left "a|c", b "ab|c", Home and > give ">|abc", End ">abc|", and
	// < gives ">abc<".
	PressKey(EKeys::Left);
	TypeText("b");
	PressKey(EKeys::Home);
	TypeText(">");
	PressKey(EKeys::End);
	// At the end there is nothing after the caret, so this must change nothing.
	PressKey(EKeys::Delete);
	TypeText("<");

	EXPECT_EQ(Shown(), FString(TEXT(">abc<")));
}

class FNumericEntryTest : public FTextEntryTest
{
protected:
	// Without MaxValue the optional stays unset and the entry has no upper limit.
	void ShowNumber(int32 InitialValue, TOptional<int32> MaxValue = TOptional<int32>())
	{
		Number = InitialValue;
		Show(SAssignNew(Entry, SNumericEntryBox<int32>)
			.Value_Lambda([this]() { return TOptional<int32>(Number); })
			.MaxValue(MaxValue)
			.OnValueCommitted_Lambda([this](int32 NewValue, ETextCommit::Type)
			{
				Committed.push_back(NewValue);
				// Only a commit changes Number, so it still holds the old value while digits are
				// typed.
				Number = NewValue;
			}));
	}

	int32 Number = 0;
	TSharedPtr<SNumericEntryBox<int32>> Entry;
	std::vector<int32> Committed;
};

TEST_F(FNumericEntryTest, TypedDigitsReplaceTheNumberAndOtherCharactersAreRefused)
{
	ShowNumber(3840);
	ClickOn(Entry.ToSharedRef());
	EXPECT_TRUE(Entry->GetTextBox()->GetEditableText()->IsAllTextSelected()) << "a click selects the whole number";

	// The 8 replaces the selected 3840; x and a are refused, leaving 8, 0, 0.
	TypeText("8x0a0");
	EXPECT_EQ(Entry->GetTextBox()->GetText().ToString(), FString(TEXT("800")));
	PressKey(EKeys::Enter);

	EXPECT_THAT(Committed, ElementsAre(800));
}

TEST_F(FNumericEntryTest, TextThatIsNoNumberIsDroppedAndTheOldValueShows)
{
	ShowNumber(42);
	ClickOn(Entry.ToSharedRef());
	// These characters are accepted one by one; only the whole text fails to be a number, which
	// shows at Enter.
	TypeText("--1");
	PressKey(EKeys::Enter);

	EXPECT_TRUE(Committed.empty());
	EXPECT_EQ(Entry->GetTextBox()->GetText().ToString(), FString(TEXT("42")));
}

TEST_F(FNumericEntryTest, CommittedNumberIsKeptWithinTheMaximum)
{
	ShowNumber(1, 100);
	ClickOn(Entry.ToSharedRef());
	// The limit applies at the commit: 5000 is reported as 100, not refused.
	TypeText("5000");
	PressKey(EKeys::Enter);

	EXPECT_THAT(Committed, ElementsAre(100));
}

TEST_F(FNumericEntryTest, EscapeLeavesTheNumberAsItWas)
{
	ShowNumber(7);
	ClickOn(Entry.ToSharedRef());
	TypeText("9");
	PressKey(EKeys::Escape);

	// The 9 had replaced the selected 7 in the box only; with no commit it never reached Number.
	EXPECT_TRUE(Committed.empty());
	EXPECT_EQ(Number, 7);
}
