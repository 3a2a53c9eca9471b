// Property handles: typed reads and writes over one or more objects, text import, raw data, child
// handles, and the edit notifications that every write sends to the objects and the engine.
#include "PropertyEditorTestHelpers.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

TEST_F(FPropertyEditorTest, WriteOfANestedFieldAnnouncesTheFieldAndItsMemberProperty)
{
	UEditorTestObject* Object = NewObject<UEditorTestObject>();
	const TSharedRef<IDetailsView> View = MakeView({Object});
	// The recorder hears changes from its construction on, so it is created after the view and
	// just before the write under test.
	FPropertyChangeRecorder Recorder;

	EXPECT_EQ(HandleAt(View, "Canvas.Width")->SetValue(1920), FPropertyAccess::Success);

	EXPECT_EQ(Object->Canvas.Width, 1920);
	ASSERT_EQ(Recorder.Changes.size(), 1u);
	EXPECT_EQ(Recorder.Changes[0].Object, Object);
	EXPECT_EQ(Recorder.Changes[0].Property, "Width");
	// The event names both ends of the path: the field that was written and the object's own
	// property that contains it. For "Canvas.Width" these are Width and Canvas, and PreEditChange
	// receives the containing one.
	EXPECT_EQ(Recorder.Changes[0].MemberProperty, "Canvas");
	EXPECT_EQ(Recorder.Changes[0].ChangeType, static_cast<uint32>(EPropertyChangeType::ValueSet));
	EXPECT_THAT(Object->PreEditChanges, ElementsAre("Canvas"));
}

TEST_F(FPropertyEditorTest, InteractiveWriteIsAnnouncedAsInteractive)
{
	UEditorTestObject* Object = NewObject<UEditorTestObject>();
	const TSharedRef<IDetailsView> View = MakeView({Object});
	FPropertyChangeRecorder Recorder;

	// The flag changes only how the write is announced. The value is stored in the object at once,
	// as the last check shows.
	HandleAt(View, "Speed")->SetValue(2.5f, EPropertyValueSetFlags::InteractiveChange);

	ASSERT_EQ(Recorder.Changes.size(), 1u);
	EXPECT_EQ(Recorder.Changes[0].ChangeType, static_cast<uint32>(EPropertyChangeType::Interactive));
	EXPECT_EQ(Object->Speed, 2.5f);
}

TEST_F(FPropertyEditorTest, WritingTheHeldValueAnnouncesNothing)
{
	UEditorTestObject* Object = NewObject<UEditorTestObject>();
	const TSharedRef<IDetailsView> View = MakeView({Object});
	FPropertyChangeRecorder Recorder;

	// Count starts at 3 and a default key has the text form "None", so both writes match what is
	// held. They still return Success, but neither PreEditChange nor the change event may follow.
	EXPECT_EQ(HandleAt(View, "Count")->SetValue(3), FPropertyAccess::Success);
	EXPECT_EQ(HandleAt(View, "Toggle.Key")->SetValueFromFormattedString(TEXT("None")), FPropertyAccess::Success);

	EXPECT_TRUE(Recorder.Changes.empty());
	EXPECT_TRUE(Object->PreEditChanges.empty());
}

TEST_F(FPropertyEditorTest, EnumerationFieldReadsAndWritesAsAByte)
{
	UEditorTestObject* Object = NewObject<UEditorTestObject>();
	const TSharedRef<IDetailsView> View = MakeView({Object});
	const TSharedRef<IPropertyHandle> Shift = HandleAt(View, "Toggle.Shift");

	// 99 is no enumerator's value, so the check below passes only if the read really filled it in.
	uint8 Value = 99;
	ASSERT_EQ(Shift->GetValue(Value), FPropertyAccess::Success);
	EXPECT_EQ(Value, static_cast<uint8>(EEditorTestCheckState::Undetermined));

	// The tri-state cycle a modifier check box drives: (v + 2) mod 3.
	ASSERT_EQ(Shift->SetValue(static_cast<uint8>((Value + 2) % 3)), FPropertyAccess::Success);
	// Undetermined is 2, so the write above stored (2 + 2) mod 3 = 1, which is Checked.
	EXPECT_EQ(Object->Toggle.Shift, EEditorTestCheckState::Checked);
}

TEST_F(FPropertyEditorTest, ReadsAndWritesOfAnotherTypeFailWithoutTouchingTheValue)
{
	UEditorTestObject* Object = NewObject<UEditorTestObject>();
	const TSharedRef<IDetailsView> View = MakeView({Object});
	FPropertyChangeRecorder Recorder;

	// Each access below pairs a property with a type it does not hold: a bool read as int32, an
	// int32 as a byte, a name as a string, an int32 written from a float, and a structure written
	// from a byte. No conversion is tried, even where the value would fit.
	int32 IntValue = 0;
	uint8 ByteValue = 0;
	FString StringValue;
	EXPECT_EQ(HandleAt(View, "bEnabled")->GetValue(IntValue), FPropertyAccess::Fail);
	EXPECT_EQ(HandleAt(View, "Count")->GetValue(ByteValue), FPropertyAccess::Fail);
	EXPECT_EQ(HandleAt(View, "Tag")->GetValue(StringValue), FPropertyAccess::Fail);
	EXPECT_EQ(HandleAt(View, "Count")->SetValue(1.0f), FPropertyAccess::Fail);
	EXPECT_EQ(HandleAt(View, "Canvas")->SetValue(static_cast<uint8>(1)), FPropertyAccess::Fail);

	EXPECT_EQ(Object->Count, 3);
	EXPECT_TRUE(Recorder.Changes.empty());
}

TEST_F(FPropertyEditorTest, TypedReadsCoverTheCommonTypes)
{
	UEditorTestObject* Object = NewObject<UEditorTestObject>();
	// These values differ from the locals that receive them, so a read that reports Success
	// without storing anything would be caught.
	Object->bEnabled = true;
	Object->Label = TEXT("Hello");
	const TSharedRef<IDetailsView> View = MakeView({Object});

	bool bValue = false;
	float Speed = 0.0f;
	FString Label;
	FName Tag;
	EXPECT_EQ(HandleAt(View, "bEnabled")->GetValue(bValue), FPropertyAccess::Success);
	EXPECT_EQ(HandleAt(View, "Speed")->GetValue(Speed), FPropertyAccess::Success);
	EXPECT_EQ(HandleAt(View, "Label")->GetValue(Label), FPropertyAccess::Success);
	EXPECT_EQ(HandleAt(View, "Tag")->GetValue(Tag), FPropertyAccess::Success);
	EXPECT_TRUE(bValue);
	EXPECT_EQ(Speed, 1.5f);
	EXPECT_EQ(Label, FString(TEXT("Hello")));
	EXPECT_EQ(Tag, FName(TEXT("Tag")));

	// A string literal goes to the string, not to a bool.
	EXPECT_EQ(HandleAt(View, "Label")->SetValue(TEXT("World")), FPropertyAccess::Success);
	EXPECT_EQ(Object->Label, FString(TEXT("World")));
	// The same kind of literal must also be accepted by a name property, so the text write has to
	// look at the type of the property behind the handle.
	EXPECT_EQ(HandleAt(View, "Tag")->SetValue(TEXT("Other")), FPropertyAccess::Success);
	EXPECT_EQ(Object->Tag, FName(TEXT("Other")));
}

TEST_F(FPropertyEditorTest, KeyIsSetFromItsTextForm)
{
	UEditorTestObject* Object = NewObject<UEditorTestObject>();
	const TSharedRef<IDetailsView> View = MakeView({Object});
	const TSharedRef<IPropertyHandle> Key = HandleAt(View, "Toggle.Key");
	FPropertyChangeRecorder Recorder;

	ASSERT_EQ(Key->SetValueFromFormattedString(EKeys::F5.ToString()), FPropertyAccess::Success);

	EXPECT_EQ(Object->Toggle.Key, EKeys::F5);
	ASSERT_EQ(Recorder.Changes.size(), 1u);
	EXPECT_EQ(Recorder.Changes[0].Property, "Key");
	EXPECT_EQ(Recorder.Changes[0].MemberProperty, "Toggle");
	FString Text;
	// The text read back is the text that was written, so the two formatted calls can be used
	// together to copy a value.
	EXPECT_EQ(Key->GetValueAsFormattedString(Text), FPropertyAccess::Success);
	EXPECT_EQ(Text, FString(TEXT("F5")));
}

TEST_F(FPropertyEditorTest, MalformedTextChangesNoObject)
{
	struct FCase
	{
		const char* Path;
		const TCHAR* Text;
	};
	// The cases are a number with trailing letters, empty text for a number, a word that is no
	// bool, an unknown enumerator and a structure without its closing bracket. The last one holds
	// a valid Width=5 before the error, so a field parsed early must not reach the object.
	const FCase Cases[] = {
		{"Count", TEXT("12abc")},
		{"Count", TEXT("")},
		{"bEnabled", TEXT("maybe")},
		{"Canvas.SizeType", TEXT("Sideways")},
		{"Canvas", TEXT("(Width=5")},
	};
	UEditorTestObject* First = NewObject<UEditorTestObject>();
	UEditorTestObject* Second = NewObject<UEditorTestObject>();
	const TSharedRef<IDetailsView> View = MakeView({First, Second});
	FPropertyChangeRecorder Recorder;

	for (const FCase& Case : Cases)
	{
		// The path is added to the failure message because the loop would otherwise not show which
		// case went wrong.
		EXPECT_EQ(HandleAt(View, Case.Path)->SetValueFromFormattedString(Case.Text), FPropertyAccess::Fail) << Case.Path;
	}

	EXPECT_EQ(First->Count, 3);
	EXPECT_FALSE(Second->bEnabled);
	EXPECT_EQ(Second->Canvas.SizeType, EEditorTestSizeType::Desktop);
	// Width is still the default 3840, so the 5 from the unclosed structure text was not applied
	// in part.
	EXPECT_EQ(First->Canvas.Width, 3840);
	EXPECT_TRUE(Recorder.Changes.empty());
}

TEST_F(FPropertyEditorTest, PartialStructureTextKeepsEachObjectsOtherFields)
{
	UEditorTestObject* First = NewObject<UEditorTestObject>();
	UEditorTestObject* Second = NewObject<UEditorTestObject>();
	// A height that differs from the default 2160 shows whether the text is imported over each
	// object's own canvas. If one finished canvas were copied to both objects, this 600 would be
	// lost.
	Second->Canvas.Height = 600;
	const TSharedRef<IDetailsView> View = MakeView({First, Second});

	// Only two of the fields are named, and not in registration order. Both objects take the named
	// values, while Height stays 2160 in the first and 600 in the second.
	ASSERT_EQ(HandleAt(View, "Canvas")->SetValueFromFormattedString(TEXT("(Width=800,SizeType=Custom)")), FPropertyAccess::Success);

	EXPECT_EQ(First->Canvas.Width, 800);
	EXPECT_EQ(Second->Canvas.Width, 800);
	EXPECT_EQ(First->Canvas.SizeType, EEditorTestSizeType::Custom);
	EXPECT_EQ(First->Canvas.Height, 2160);
	EXPECT_EQ(Second->Canvas.Height, 600);
}

TEST_F(FPropertyEditorTest, SeveralObjectsAreReadAsOneValueOrAsMultipleValues)
{
	UEditorTestObject* First = NewObject<UEditorTestObject>();
	UEditorTestObject* Second = NewObject<UEditorTestObject>();
	const TSharedRef<IDetailsView> View = MakeView({First, Second});
	const TSharedRef<IPropertyHandle> Count = HandleAt(View, "Count");
	FPropertyChangeRecorder Recorder;

	int32 Value = 0;
	EXPECT_EQ(Count->GetNumOuterObjects(), 2);
	EXPECT_EQ(Count->GetValue(Value), FPropertyAccess::Success);
	EXPECT_EQ(Value, 3);

	// The field is changed directly, behind the handle's back, so the next read must compare the
	// objects afresh and not return a remembered value.
	Second->Count = 4;
	FString Text;
	EXPECT_EQ(Count->GetValue(Value), FPropertyAccess::MultipleValues);
	// After a MultipleValues result the output must not have picked up the second object's 4.
	EXPECT_EQ(Value, 3);
	EXPECT_EQ(Count->GetValueAsFormattedString(Text), FPropertyAccess::MultipleValues);
	EXPECT_EQ(Text, FString(TEXT("Multiple Values")));

	// Differing values do not block a write: 3 and 4 both become 10.
	ASSERT_EQ(Count->SetValue(10), FPropertyAccess::Success);
	EXPECT_EQ(First->Count, 10);
	EXPECT_EQ(Second->Count, 10);
	// One announcement per edited object.
	ASSERT_EQ(Recorder.Changes.size(), 2u);
	EXPECT_EQ(Recorder.Changes[0].Object, First);
	EXPECT_EQ(Recorder.Changes[1].Object, Second);
}

TEST_F(FPropertyEditorTest, RawDataPointsAtTheValueInEachObject)
{
	UEditorTestObject* First = NewObject<UEditorTestObject>();
	UEditorTestObject* Second = NewObject<UEditorTestObject>();
	const TSharedRef<IDetailsView> View = MakeView({First, Second});

	TArray<void*> RawData;
	HandleAt(View, "Toggle.Key")->AccessRawData(RawData);

	ASSERT_EQ(RawData.Num(), 2);
	// The pointers lead into the objects themselves, not to copies, and follow the order in which
	// the objects were given to the view. Code that writes through them changes the field without
	// going through SetValue.
	EXPECT_EQ(RawData[0], static_cast<void*>(&First->Toggle.Key));
	EXPECT_EQ(RawData[1], static_cast<void*>(&Second->Toggle.Key));
	TArray<UObject*> Outers;
	HandleAt(View, "Toggle.Key")->GetOuterObjects(Outers);
	ASSERT_EQ(Outers.Num(), 2);
	EXPECT_EQ(Outers[0], First);
	EXPECT_EQ(Outers[1], Second);
}

TEST_F(FPropertyEditorTest, ChildHandlesAreTheEditableFieldsFoundByName)
{
	UEditorTestObject* Object = NewObject<UEditorTestObject>();
	const TSharedRef<IDetailsView> View = MakeView({Object});
	const TSharedRef<IPropertyHandle> Canvas = HandleAt(View, "Canvas");

	uint32 NumChildren = 0;
	Canvas->GetNumChildren(NumChildren);
	// Five fields are registered for the canvas, but Hidden lacks CPF_Edit and is left out, which
	// gives four.
	EXPECT_EQ(NumChildren, 4u);
	ASSERT_TRUE(Canvas->GetChildHandle(TEXT("Height")).IsValid());
	EXPECT_EQ(Canvas->GetChildHandle(TEXT("Height"))->GetPropertyPath(), FString(TEXT("Canvas.Height")));
	EXPECT_EQ(Canvas->GetChildHandle(2u)->GetProperty()->GetFName(), FName(TEXT("Height")));
	EXPECT_FALSE(Canvas->GetChildHandle(TEXT("Hidden")).IsValid());
	EXPECT_FALSE(Canvas->GetChildHandle(TEXT("Missing")).IsValid());
	// Valid indices here are 0 to 3. One past the end gives an invalid pointer, as an unknown name
	// does, so callers must check before they use the result.
	EXPECT_FALSE(Canvas->GetChildHandle(9u).IsValid());
	// The same field is reached through the same handle.
	EXPECT_EQ(Canvas->GetChildHandle(TEXT("Width")), Canvas->GetChildHandle(TEXT("Width")));

	// The scale is registered with ShowOnlyInnerProperties, so its handle is reached here as the
	// parent of one of its fields and not through a row of its own.
	const TSharedRef<IPropertyHandle> Scale = HandleAt(View, "DPIScale.Scale")->GetParentHandle().ToSharedRef();
	// Width is not a field of the scale but of the Curve inside it, so only the recursive search
	// finds it.
	EXPECT_TRUE(Scale->GetChildHandle(TEXT("Width"), true).IsValid());
	EXPECT_FALSE(Scale->GetChildHandle(TEXT("Width"), false).IsValid());
}

TEST_F(FPropertyEditorTest, ValueChangeListenersHearWritesOfTheirPropertyAndOfItsFields)
{
	UEditorTestObject* Object = NewObject<UEditorTestObject>();
	const TSharedRef<IDetailsView> View = MakeView({Object});
	const TSharedRef<IPropertyHandle> Canvas = HandleAt(View, "Canvas");
	const TSharedRef<IPropertyHandle> Width = Canvas->GetChildHandle(TEXT("Width")).ToSharedRef();
	int32 CanvasChanges = 0;
	int32 CanvasChildChanges = 0;
	int32 WidthChanges = 0;
	// The counters are captured by reference, so they have to live as long as these handles can
	// still call the listeners.
	Canvas->SetOnPropertyValueChanged(FSimpleDelegate::CreateLambda([&CanvasChanges]() { ++CanvasChanges; }));
	Canvas->SetOnChildPropertyValueChanged(FSimpleDelegate::CreateLambda([&CanvasChildChanges]() { ++CanvasChildChanges; }));
	Width->SetOnPropertyValueChanged(FSimpleDelegate::CreateLambda([&WidthChanges]() { ++WidthChanges; }));

	Width->SetValue(1);
	// The first write counts once for Width and once as a child change of Canvas. This one writes
	// the structure as a whole and counts only for Canvas: Width's own listener stays at 1
	// although its value goes from 1 to 2.
	Canvas->SetValueFromFormattedString(TEXT("(Width=2)"));

	EXPECT_EQ(WidthChanges, 1);
	EXPECT_EQ(CanvasChildChanges, 1);
	EXPECT_EQ(CanvasChanges, 1);
}

TEST_F(FPropertyEditorTest, HandleOfACollectedObjectFails)
{
	UEditorTestObject* Object = NewObject<UEditorTestObject>();
	const TSharedRef<IDetailsView> View = MakeView({Object});
	const TSharedRef<IPropertyHandle> Count = HandleAt(View, "Count");
	ASSERT_TRUE(Count->IsValidHandle());

	// Nothing here roots the object, and holding a view or a handle must not keep it alive. After
	// this call Object dangles, so the checks below go through the handle only.
	CollectGarbage();

	int32 Value = 0;
	EXPECT_FALSE(Count->IsValidHandle());
	EXPECT_EQ(Count->GetValue(Value), FPropertyAccess::Fail);
	EXPECT_EQ(Count->SetValue(5), FPropertyAccess::Fail);
	TArray<void*> RawData;
	Count->AccessRawData(RawData);
	// The array keeps one entry per object even when the object is gone, and that entry is null.
	// Users of raw data must therefore test each pointer and not just the count.
	ASSERT_EQ(RawData.Num(), 1);
	EXPECT_EQ(RawData[0], nullptr);
}
