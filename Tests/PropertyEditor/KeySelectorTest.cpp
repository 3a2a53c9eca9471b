// SKeySelector: what it shows for the current key, choosing a key (directly or by listening for
// the next key), and a key chosen in it stored through a property handle as the key editor does.
#include "EditorStyleSet.h"
#include "Input/Events.h"
#include "PropertyEditorTestHelpers.h"
#include "SKeySelector.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
	FKeyEvent KeyDown(const FKey& Key)
	{
		// The event carries no modifiers, user index 0, no repeat flag and zero character and key
		// codes, so the selector can tell the key only from the FKey itself.
		return FKeyEvent(Key, FModifierKeysState(), 0, false, 0, 0);
	}

	FPointerEvent MouseDown(const FKey& Button)
	{
		// The button goes in twice, as a member of the pressed set and as the button that caused
		// the event, which is how a real press arrives. Both positions are equal, so the event
		// carries no movement.
		TSet<FKey> Pressed;
		Pressed.Add(Button);
		return FPointerEvent(FVector2D(5.0f, 5.0f), FVector2D(5.0f, 5.0f), Pressed, Button, 0.0f, FModifierKeysState());
	}
}

class FKeySelectorTest : public FPropertyEditorTest
{
protected:
	TSharedRef<SKeySelector> MakeSelector(const TAttribute<TOptional<FKey>>& CurrentKey, bool bAllowClear = true)
	{
		// The callback captures the fixture, so a selector must not report after the test object
		// is gone. A null key pointer is recorded as "<null>", which makes it show up as a
		// mismatch in the expected list instead of being dereferenced.
		return SNew(SKeySelector)
			.CurrentKey(CurrentKey)
			.AllowClear(bAllowClear)
			.Font(FEditorStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont")))
			.OnKeyChanged_Lambda([this](TSharedPtr<FKey> Key) { Chosen.push_back(Key.IsValid() ? TCHAR_TO_UTF8(*Key->ToString()) : "<null>"); });
	}

	std::vector<std::string> Chosen;
};

TEST_F(FKeySelectorTest, ShowsTheCurrentKeyOrMultipleValuesWhenUnset)
{
	TOptional<FKey> Current = EKeys::F5;
	// The attribute reads Current by reference on each evaluation, so the assignments below reach
	// the selector without rebuilding it. Current therefore has to outlive the selector.
	const TSharedRef<SKeySelector> Selector = MakeSelector(TAttribute<TOptional<FKey>>::Create([&Current]() { return Current; }));

	EXPECT_EQ(Selector->GetKeyDescription().ToString(), EKeys::F5.GetDisplayName().ToString());
	// An optional that holds an empty key is a known value and reads "None". Only an optional that
	// holds nothing, as after the Reset below, stands for differing values.
	Current = FKey();
	EXPECT_EQ(Selector->GetKeyDescription().ToString(), FString(TEXT("None")));
	Current.Reset();
	EXPECT_EQ(Selector->GetKeyDescription().ToString(), FString(TEXT("Multiple Values")));
	EXPECT_FALSE(Selector->GetCurrentKey().IsSet());
}

TEST_F(FKeySelectorTest, KeepsTheFontItWasGiven)
{
	const TSharedRef<SKeySelector> Selector = MakeSelector(TOptional<FKey>(EKeys::A));

	EXPECT_EQ(Selector->GetFont(), FEditorStyle::GetFontStyle(TEXT("PropertyWindow.NormalFont")));
}

TEST_F(FKeySelectorTest, ChosenKeyIsReported)
{
	const TSharedRef<SKeySelector> Selector = MakeSelector(TOptional<FKey>(EKeys::A));

	Selector->SelectKey(EKeys::F5);
	// Clearing is allowed by default in MakeSelector, so the empty key is reported like any other
	// and its text form is "None".
	Selector->SelectKey(FKey());

	EXPECT_THAT(Chosen, ElementsAre("F5", "None"));
}

TEST_F(FKeySelectorTest, EmptyKeyIsRefusedWithoutAllowClear)
{
	const TSharedRef<SKeySelector> Selector = MakeSelector(TOptional<FKey>(EKeys::A), false);

	Selector->SelectKey(FKey());
	// Escape passed straight to SelectKey is an ordinary choice. It cancels only when it arrives
	// as a key press while the selector is listening.
	Selector->SelectKey(EKeys::Escape);

	EXPECT_THAT(Chosen, ElementsAre("Escape"));
}

TEST_F(FKeySelectorTest, ClickThenKeyPressChoosesThatKey)
{
	const TSharedRef<SKeySelector> Selector = MakeSelector(TOptional<FKey>(EKeys::A));
	const FGeometry Geometry;

	// Before the click the selector is not listening, so the key must stay unhandled and
	// unreported. The single "F5" expected at the end comes from the second press alone.
	EXPECT_FALSE(Selector->OnKeyDown(Geometry, KeyDown(EKeys::F5)).IsEventHandled());
	const FReply Click = Selector->OnMouseButtonDown(Geometry, MouseDown(EKeys::LeftMouseButton));
	EXPECT_TRUE(Click.IsEventHandled());
	// Key events go to the focused widget, so without this focus request the next key press would
	// not reach the selector.
	EXPECT_TRUE(Click.ShouldSetUserFocus());
	EXPECT_TRUE(Selector->IsListeningForKey());
	EXPECT_TRUE(Selector->OnKeyDown(Geometry, KeyDown(EKeys::F5)).IsEventHandled());

	EXPECT_FALSE(Selector->IsListeningForKey());
	EXPECT_THAT(Chosen, ElementsAre("F5"));
}

TEST_F(FKeySelectorTest, ListeningEndsWithoutAChoiceOnEscapeOrLostFocus)
{
	const TSharedRef<SKeySelector> Selector = MakeSelector(TOptional<FKey>(EKeys::A));
	const FGeometry Geometry;

	Selector->OnMouseButtonDown(Geometry, MouseDown(EKeys::LeftMouseButton));
	Selector->OnKeyDown(Geometry, KeyDown(EKeys::Escape));
	EXPECT_FALSE(Selector->IsListeningForKey());
	// Escape has already ended the first round, so a second click is needed to start listening
	// again before lost focus can be tested.
	Selector->OnMouseButtonDown(Geometry, MouseDown(EKeys::LeftMouseButton));
	Selector->OnFocusLost(FFocusEvent());
	EXPECT_FALSE(Selector->IsListeningForKey());

	EXPECT_TRUE(Chosen.empty());
}

TEST_F(FKeySelectorTest, MouseButtonWhileListeningIsTheChosenKey)
{
	const TSharedRef<SKeySelector> Selector = MakeSelector(TOptional<FKey>(EKeys::A));
	const FGeometry Geometry;

	Selector->OnMouseButtonDown(Geometry, MouseDown(EKeys::LeftMouseButton));
	// The first click only starts listening and is not itself a choice, so the left button is
	// missing from the expected list.
	Selector->OnMouseButtonDown(Geometry, MouseDown(EKeys::RightMouseButton));

	EXPECT_THAT(Chosen, ElementsAre("RightMouseButton"));
}

// The key editor binds the selector to a key property: the current key comes from the handle's raw
// data (unset when the objects differ), the choice goes back as the key's text form.
TEST_F(FKeySelectorTest, KeyChosenForAPropertyLandsInEveryObject)
{
	UEditorTestObject* First = NewObject<UEditorTestObject>();
	UEditorTestObject* Second = NewObject<UEditorTestObject>();
	// The two objects start with different keys so that the selector begins unset.
	First->Toggle.Key = EKeys::A;
	Second->Toggle.Key = EKeys::F5;
	const TSharedRef<IDetailsView> View = MakeView({First, Second});
	const TSharedRef<IPropertyHandle> Key = HandleAt(View, "Toggle.Key");
	const TSharedRef<SKeySelector> Selector = SNew(SKeySelector)
		.CurrentKey_Lambda([Key]() -> TOptional<FKey>
		{
			TArray<void*> RawData;
			Key->AccessRawData(RawData);
			// With no data, or no value behind the first pointer, the result is a set but empty
			// key, which shows as "None" and not as "Multiple Values".
			if (RawData.Num() == 0 || !RawData[0])
			{
				return FKey();
			}
			const FKey& FirstKey = *static_cast<const FKey*>(RawData[0]);
			for (void* Data : RawData)
			{
				// A null entry after the first counts as a difference, so it is never dereferenced
				// and the result is unset.
				if (!Data || *static_cast<const FKey*>(Data) != FirstKey)
				{
					return TOptional<FKey>();
				}
			}
			return FirstKey;
		})
		.OnKeyChanged_Lambda([Key](TSharedPtr<FKey> Chosen) { Key->SetValueFromFormattedString(Chosen->ToString()); });
	FPropertyChangeRecorder Recorder;

	EXPECT_FALSE(Selector->GetCurrentKey().IsSet());
	Selector->SelectKey(EKeys::SpaceBar);

	EXPECT_EQ(First->Toggle.Key, EKeys::SpaceBar);
	EXPECT_EQ(Second->Toggle.Key, EKeys::SpaceBar);
	// This has to be an ASSERT, since reading the value of an unset optional on the next line
	// would not be valid.
	ASSERT_TRUE(Selector->GetCurrentKey().IsSet());
	EXPECT_EQ(Selector->GetCurrentKey().GetValue(), EKeys::SpaceBar);
	// One choice writes through one handle but is announced once for each of the two objects, with
	// "Toggle" as the object's own property and "Key" as the field inside it.
	ASSERT_EQ(Recorder.Changes.size(), 2u);
	EXPECT_EQ(Recorder.Changes[0].MemberProperty, "Toggle");
	EXPECT_EQ(Recorder.Changes[0].Property, "Key");
}
