// Focus per user: moving it tells the old widget it lost focus and the new one it received it;
// a widget that does not support keyboard focus is refused.
#include "SlateTestDriver.h"
#include "Widgets/SBoxPanel.h"

namespace
{
	// The fixture puts three recorders in a row under a logging container; the first two accept
	// focus and the third does not. Tests move the focus by direct calls, by a click or through a
	// reply, then compare the log with what the widgets and the application say about the focus.
	// The log is cleared at the end of the set-up, so a test may match it exactly from its first
	// focus change.
	class FocusTest : public FSlateTestDriver
	{
	protected:
		void SetUp() override
		{
			FSlateTestDriver::SetUp();
			Show(SAssignNew(Parent, STestContainer).Name("parent").Log(&Log)
				[
					SNew(SHorizontalBox)
					+ SHorizontalBox::Slot().AutoWidth()[SAssignNew(First, STestRecorder).Name("first").Log(&Log).bFocusable(true)]
					+ SHorizontalBox::Slot().AutoWidth()[SAssignNew(Second, STestRecorder).Name("second").Log(&Log).bFocusable(true)]
					+ SHorizontalBox::Slot().AutoWidth()[SAssignNew(Refuser, STestRecorder).Name("refuser").Log(&Log)]
				]);
			Log.clear();
		}

		TSharedPtr<STestContainer> Parent;
		TSharedPtr<STestRecorder> First;
		TSharedPtr<STestRecorder> Second;
		TSharedPtr<STestRecorder> Refuser;
	};
}

TEST_F(FocusTest, MovingFocusLosesItOnTheOldWidgetThenGivesItToTheNew)
{
	ASSERT_TRUE(App().SetKeyboardFocus(First));
	EXPECT_TRUE(First->HasKeyboardFocus());
	ASSERT_TRUE(App().SetKeyboardFocus(Second));

	// The first widget hears of its loss before the second hears of its gain.
	EXPECT_EQ(Log, (FEventLog{"first:FocusReceived", "first:FocusLost", "second:FocusReceived"}));
	EXPECT_FALSE(First->HasKeyboardFocus());
	EXPECT_TRUE(Second->HasKeyboardFocus());
	EXPECT_EQ(App().GetKeyboardFocusedWidget(), StaticCastSharedPtr<SWidget>(Second));
	// Keyboard focus is the focus of the user the keyboard belongs to, so both queries name the
	// same widget.
	EXPECT_EQ(App().GetUserFocusedWidget(App().GetUserIndexForKeyboard()), StaticCastSharedPtr<SWidget>(Second));
}

TEST_F(FocusTest, AncestorsHaveFocusedDescendantsButNotFocus)
{
	App().SetKeyboardFocus(First);

	EXPECT_TRUE(Parent->HasFocusedDescendants());
	EXPECT_FALSE(Parent->HasKeyboardFocus());
	// A widget does not count as its own descendant.
	EXPECT_FALSE(First->HasFocusedDescendants());
	// The ancestor is not told about a child's focus.
	EXPECT_TRUE(EventsOf(Log, "parent").empty());
}

TEST_F(FocusTest, WidgetThatDoesNotSupportFocusIsRefused)
{
	App().SetKeyboardFocus(First);
	Log.clear();

	// The refusal comes before anything changes: the first widget keeps the focus and gets no
	// FocusLost.
	EXPECT_FALSE(App().SetUserFocus(0, Refuser, EFocusCause::SetDirectly));

	EXPECT_TRUE(Log.empty());
	EXPECT_FALSE(Refuser->HasKeyboardFocus());
	EXPECT_TRUE(First->HasKeyboardFocus());
}

TEST_F(FocusTest, WidgetOutsideEveryWindowIsRefused)
{
	// Focusable but never shown, so only its missing place in a window can be the reason for the
	// refusal.
	const TSharedRef<STestRecorder> Orphan = SNew(STestRecorder).Name("orphan").Log(&Log).bFocusable(true);

	EXPECT_FALSE(App().SetKeyboardFocus(Orphan));
	EXPECT_TRUE(Log.empty());
}

TEST_F(FocusTest, FocusIsKeptPerUser)
{
	// Two users hold focus at the same time; giving it to user 1 takes nothing from user 0.
	App().SetUserFocus(0, First);
	App().SetUserFocus(1, Second);

	EXPECT_EQ(App().GetUserFocusedWidget(0), StaticCastSharedPtr<SWidget>(First));
	EXPECT_EQ(App().GetUserFocusedWidget(1), StaticCastSharedPtr<SWidget>(Second));
	EXPECT_TRUE(Second->HasUserFocus(1).IsSet());
	// User 1's focus is not keyboard focus.
	EXPECT_FALSE(Second->HasKeyboardFocus());
	EXPECT_EQ(App().GetUserIndexForController(1), 1);
}

TEST_F(FocusTest, ClearingFocusTellsTheWidget)
{
	App().SetKeyboardFocus(First);
	App().ClearKeyboardFocus(EFocusCause::Cleared);

	EXPECT_EQ(Log, (FEventLog{"first:FocusReceived", "first:FocusLost"}));
	// After clearing, no other widget takes over the focus.
	EXPECT_FALSE(App().GetKeyboardFocusedWidget().IsValid());
}

TEST_F(FocusTest, ClickFocusesTheFocusableWidgetUnderTheCursor)
{
	// The second recorder occupies x 100..200 of the row.
	Click(150.0f, 50.0f);

	EXPECT_TRUE(Second->HasKeyboardFocus());
	// The release is the last entry, so the focus had already moved by then.
	EXPECT_EQ(EventsOf(Log, "second").back(), "second:MouseUp");
	// Focus gained by a click is logged with its cause, unlike the entries from direct calls
	// above.
	EXPECT_NE(std::find(Log.begin(), Log.end(), "second:FocusReceived:Mouse"), Log.end());
}

TEST_F(FocusTest, ReplyCanMoveFocus)
{
	// The first recorder is focusable and is the one clicked, so this shows that the focus asked
	// for in the reply wins over the one the click would give.
	First->OnPress = [this](const FGeometry&, const FPointerEvent&)
	{ return FReply::Handled().SetUserFocus(Second.ToSharedRef(), EFocusCause::SetDirectly); };

	Click(50.0f, 50.0f);

	EXPECT_TRUE(Second->HasKeyboardFocus());
	EXPECT_FALSE(First->HasKeyboardFocus());
}
