// Events bubble from the widget that receives them up to the window and stop at the first
// widget that handles them.
#include "SlateTestDriver.h"

// Each test shows a small tree whose widgets write their events to the shared Log, sends input and
// checks the log, the return value or both. An exact match on the log proves the order of delivery
// and also that nobody above the handling widget was told. Mouse input is routed by cursor
// position and key input by focus, so a test moves the mouse or sets the focus before it sends
// anything.
TEST_F(FSlateTestDriver, MousePressStopsAtFirstHandler)
{
	Show(SNew(STestContainer).Name("outer").Log(&Log)
		[
			SNew(STestContainer).Name("middle").Log(&Log).bHandleMouse(true)
			[
				SNew(STestRecorder).Name("leaf").Log(&Log)
			]
		]);

	MoveMouse(10.0f, 10.0f);
	// Drops what the move itself logged, so the exact comparison below sees the press alone.
	Log.clear();
	Press();

	// No "outer" entry: the press ended at the middle container.
	EXPECT_EQ(Log, (FEventLog{"leaf:MouseDown", "middle:MouseDown"}));
}

TEST_F(FSlateTestDriver, UnhandledPressReportsUnhandledToThePlatform)
{
	Show(SNew(STestContainer).Name("outer").Log(&Log)[SNew(STestRecorder).Name("leaf").Log(&Log)]);

	MoveMouse(10.0f, 10.0f);
	EXPECT_FALSE(App().OnMouseDown(Window, EMouseButtons::Left));
	EXPECT_FALSE(App().OnMouseUp(EMouseButtons::Left));
}

TEST_F(FSlateTestDriver, KeysBubbleFromTheFocusedWidgetUntilHandled)
{
	TSharedPtr<STestRecorder> Leaf;
	Show(SNew(STestContainer).Name("outer").Log(&Log)
		[
			SNew(STestContainer).Name("middle").Log(&Log).bHandleKeys(true)
			[
				SAssignNew(Leaf, STestRecorder).Name("leaf").Log(&Log).bFocusable(true)
			]
		]);
	// Asserted because without focus the key would reach nobody and the checks below would fail
	// for another reason.
	ASSERT_TRUE(App().SetKeyboardFocus(Leaf, EFocusCause::SetDirectly));
	Log.clear();

	EXPECT_TRUE(KeyDown(EKeys::A));

	EXPECT_EQ(Log, (FEventLog{"leaf:KeyDown:A", "middle:KeyDown"}));
}

TEST_F(FSlateTestDriver, KeyUpsAndCharactersBubbleFromTheFocusedWidgetUntilHandled)
{
	TSharedPtr<STestRecorder> Leaf;
	Show(SNew(STestContainer).Name("outer").Log(&Log)
		[
			SNew(STestContainer).Name("middle").Log(&Log).bHandleKeys(true)
			[
				SAssignNew(Leaf, STestRecorder).Name("leaf").Log(&Log).bFocusable(true)
			]
		]);
	ASSERT_TRUE(App().SetKeyboardFocus(Leaf, EFocusCause::SetDirectly));
	KeyDown(EKeys::A);
	Log.clear();

	EXPECT_TRUE(KeyUp(EKeys::A));
	EXPECT_TRUE(Type(TEXT('a')));

	EXPECT_EQ(Log, (FEventLog{"leaf:KeyUp:A", "middle:KeyUp", "leaf:Char:a", "middle:Char"}));
}

TEST_F(FSlateTestDriver, KeysWithoutFocusReachNobody)
{
	// The leaf could take and would handle the key, so only the missing focus explains the result.
	Show(SNew(STestRecorder).Name("leaf").Log(&Log).bFocusable(true).bHandleKeys(true));
	Log.clear();

	EXPECT_FALSE(PressKey(EKeys::A));
	EXPECT_TRUE(Log.empty());
}

TEST_F(FSlateTestDriver, CharactersAndModifiersReachTheFocusedWidget)
{
	TSharedPtr<STestRecorder> Leaf;
	Show(SAssignNew(Leaf, STestRecorder).Name("leaf").Log(&Log).bFocusable(true).bHandleKeys(true));
	App().SetKeyboardFocus(Leaf);

	KeyDown(EKeys::LeftShift);
	EXPECT_TRUE(App().GetModifierKeys().IsLeftShiftDown());
	EXPECT_TRUE(Type(TEXT('x')));
	KeyUp(EKeys::LeftShift);
	EXPECT_FALSE(App().GetModifierKeys().IsShiftDown());

	// The log also holds the leaf's focus entry, so only the last three entries are compared.
	const FEventLog LeafEvents = EventsOf(Log, "leaf");
	EXPECT_EQ(FEventLog(LeafEvents.end() - 3, LeafEvents.end()),
		(FEventLog{"leaf:KeyDown:LeftShift", "leaf:Char:x", "leaf:KeyUp:LeftShift"}));
}
