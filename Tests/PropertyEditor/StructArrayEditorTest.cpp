// An array of structures on the details panel, used as a person uses it: per entry a heading with a
// remove button and a row per field (text fields, a check box for a bool), and a button that adds
// an entry with the structure's defaults. Each edit reaches the object through the array's handle,
// announced as a value set of the array; text that is no value of its field changes nothing; the
// rows follow the entries.
#include "PropertyEditorTestHelpers.h"
#include "SlateTestHands.h"

#include "UObject/Reflection.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SEditableTextBox.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using testing::ElementsAre;

// The default size of 13 differs from the 16 that both starting entries have, so an added entry
// that copied its neighbour instead of taking these defaults would show up in the tests.
struct FArrayEditTestEntry
{
	DECLARE_STRUCT_BODY(FArrayEditTestEntry)

	FString File;
	float Size = 13.0f;
	bool bMerge = false;
};

DEFINE_STRUCT(FArrayEditTestEntry, "PropertyEditorTests")
{
	Struct.Property("File", &ThisStruct::File, CPF_Edit);
	Struct.Property("Size", &ThisStruct::Size, CPF_Edit);
	Struct.Property("bMerge", &ThisStruct::bMerge, CPF_Edit);
}

class UArrayEditTestObject : public UObject
{
	DECLARE_CLASS_BODY(UArrayEditTestObject, UObject)
public:
	// The entries are built from bare braces, so the values follow the declared order File, Size,
	// bMerge. One entry merges and the other does not, which lets the first test see both check
	// box states.
	UArrayEditTestObject()
	{
		Entries.Add(FArrayEditTestEntry{ TEXT("a.ttf"), 16.0f, false });
		Entries.Add(FArrayEditTestEntry{ TEXT("icons.ttf"), 16.0f, true });
	}

	TArray<FArrayEditTestEntry> Entries;
};

DEFINE_CLASS(UArrayEditTestObject, "PropertyEditorTests")
{
	Class.Property("Entries", &ThisClass::Entries, CPF_Edit).Meta("Category", "Fonts");
}

namespace
{
	// Walks depth first and tests a widget before its children, so matches come out in child
	// order. A match is searched inside as well, and results are appended to what OutFound already
	// holds.
	void FindAllOfType(const TSharedRef<SWidget>& Widget, const char* Type, std::vector<TSharedRef<SWidget>>& OutFound)
	{
		if (Widget->GetType() == FName(UTF8_TO_TCHAR(Type)))
		{
			OutFound.push_back(Widget);
		}
		FChildren* Children = Widget->GetChildren();
		for (int32 Index = 0; Children && Index < Children->Num(); ++Index)
		{
			FindAllOfType(Children->GetChildAt(Index), Type, OutFound);
		}
	}
}

class FStructArrayEditorTest : public FPropertyEditorTest
{
protected:
	void SetUp() override
	{
		FPropertyEditorTest::SetUp();
		Object = NewObject<UArrayEditTestObject>();
		View = MakeView({Object});
		Hands = std::make_unique<FSlateTestHands>(View.ToSharedRef());
	}

	void TearDown() override
	{
		// The hands were built on the view, so they go first.
		Hands.reset();
		View.Reset();
	}

	// Searches the row again on each call. The rows may be rebuilt after an edit, so the tests
	// call this anew instead of keeping widgets from before. Text fields come two per entry: index
	// 2 * entry is the file, and the one after it the size.
	std::vector<TSharedRef<SWidget>> Find(const char* Type) const
	{
		std::vector<TSharedRef<SWidget>> Found;
		FindAllOfType(View->FindRow(TEXT("Entries"))->GetWidgetRow().ValueWidget.Widget, Type, Found);
		return Found;
	}

	// Per entry its file and size fields, in reading order.
	std::vector<std::string> FieldTexts() const
	{
		std::vector<std::string> Texts;
		for (const TSharedRef<SWidget>& Field : Find("SEditableTextBox"))
		{
			Texts.push_back(TCHAR_TO_UTF8(*StaticCastSharedRef<SEditableTextBox>(Field)->GetText().ToString()));
		}
		return Texts;
	}

	std::vector<std::string> Entries() const
	{
		std::vector<std::string> Result;
		for (const FArrayEditTestEntry& Entry : Object->Entries)
		{
			// The size is written as whole tenths, so 20.5 becomes 205 and 13 becomes 130. An
			// entry with an empty file therefore reads " 130", with the leading space.
			Result.push_back(std::string(TCHAR_TO_UTF8(*Entry.File)) + " " + std::to_string(static_cast<int>(Entry.Size * 10.0f)) + (Entry.bMerge ? " merge" : ""));
		}
		return Result;
	}

	// The click gives the field the focus and Enter commits the text. The tests expect the typed
	// text to replace what the field held, not to be added to it.
	void TypeInto(const TSharedRef<SWidget>& Field, const char* Text)
	{
		Hands->ClickOn(Field);
		Hands->TypeText(Text);
		Hands->PressKey(EKeys::Enter);
	}

	UArrayEditTestObject* Object = nullptr;
	TSharedPtr<IDetailsView> View;
	std::unique_ptr<FSlateTestHands> Hands;
};

TEST_F(FStructArrayEditorTest, ArrayIsOneRowWithTheFieldsOfEveryEntry)
{
	EXPECT_THAT(RowPaths(View.ToSharedRef()), ElementsAre("Entries"));
	// Sizes are compared as displayed text, six decimals included.
	EXPECT_THAT(FieldTexts(), ElementsAre("a.ttf", "16.000000", "icons.ttf", "16.000000"));
	const std::vector<TSharedRef<SWidget>> Boxes = Find("SCheckBox");
	ASSERT_EQ(Boxes.size(), 2u);
	EXPECT_EQ(StaticCastSharedRef<SCheckBox>(Boxes[0])->GetCheckedState(), ECheckBoxState::Unchecked);
	EXPECT_EQ(StaticCastSharedRef<SCheckBox>(Boxes[1])->GetCheckedState(), ECheckBoxState::Checked);
	EXPECT_EQ(Find("SButton").size(), 3u) << "a remove button per entry and the add button";
}

TEST_F(FStructArrayEditorTest, TypedFieldsAndTheCheckBoxChangeTheirEntryAndBadTextChangesNothing)
{
	FPropertyChangeRecorder Recorder;
	// Index 2 is the second entry's file and index 1 the first entry's size, so the edits cover
	// both entries and both kinds of text field.
	TypeInto(Find("SEditableTextBox")[2], "dejavu/DejaVuSans.ttf");
	TypeInto(Find("SEditableTextBox")[1], "20.5");
	Hands->ClickOn(Find("SCheckBox")[0]);
	EXPECT_THAT(Entries(), ElementsAre("a.ttf 205 merge", "dejavu/DejaVuSans.ttf 160 merge"));
	ASSERT_EQ(Recorder.Changes.size(), 3u);
	for (const FRecordedPropertyChange& Change : Recorder.Changes)
	{
		EXPECT_EQ(Change.Object, Object);
		// The edit was made to a field inside an entry, yet the member named in the event is the
		// whole array.
		EXPECT_EQ(Change.MemberProperty, "Entries");
		EXPECT_EQ(Change.ChangeType, uint32(EPropertyChangeType::ValueSet));
	}

	// Index 3 is the second entry's size. The recorder is still listening, so a rejected text that
	// was announced anyway would raise the count to 4.
	TypeInto(Find("SEditableTextBox")[3], "big");
	EXPECT_THAT(Entries(), ElementsAre("a.ttf 205 merge", "dejavu/DejaVuSans.ttf 160 merge"));
	EXPECT_EQ(Recorder.Changes.size(), 3u) << "text that is no number announced a change";
	// After a tick the rejected "big" must have given way to the stored 16.
	Hands->Tick();
	EXPECT_THAT(FieldTexts(), ElementsAre("a.ttf", "20.500000", "dejavu/DejaVuSans.ttf", "16.000000"));
}

TEST_F(FStructArrayEditorTest, EntriesAreAddedWithTheDefaultsAndRemovedByTheirRow)
{
	FPropertyChangeRecorder Recorder;
	// The add button comes after the remove buttons, so it is the last one found.
	Hands->ClickOn(Find("SButton").back());
	EXPECT_THAT(Entries(), ElementsAre("a.ttf 160", "icons.ttf 160 merge", " 130"));
	// The object changes at once, but the rows are read only after a tick has let them follow.
	Hands->Tick();
	EXPECT_THAT(FieldTexts(), ElementsAre("a.ttf", "16.000000", "icons.ttf", "16.000000", "", "13.000000"));

	// The first entry's remove button: the others move up.
	Hands->ClickOn(Find("SButton")[0]);
	EXPECT_THAT(Entries(), ElementsAre("icons.ttf 160 merge", " 130"));
	Hands->Tick();
	EXPECT_THAT(FieldTexts(), ElementsAre("icons.ttf", "16.000000", "", "13.000000"));
	// One change for the added entry and one for the removed entry.
	EXPECT_EQ(Recorder.Changes.size(), 2u);

	// Removing index 0 twice empties the array. The tick in between lets the next search find the
	// button of the entry that moved up.
	Hands->ClickOn(Find("SButton")[0]);
	Hands->Tick();
	Hands->ClickOn(Find("SButton")[0]);
	Hands->Tick();
	EXPECT_EQ(Object->Entries.Num(), 0);
	EXPECT_EQ(Find("SButton").size(), 1u);
	EXPECT_TRUE(FieldTexts().empty());
}
