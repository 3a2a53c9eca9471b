// Events bubble from the widget that receives them up to the window and stop at the first
// widget that handles them.
#include "SlateTestDriver.h"

#include <functional>

// Builds small trees of recording widgets, sends them mouse, wheel, key and character input, and
// compares the order of the names written to the shared log. Mouse presses start at the widget
// under the cursor and keys at the focused one; from there an event climbs until a widget replies
// that it handled it, and that answer comes back to the caller as a bool. Setup steps such as
// moving the mouse or setting focus can log too, so tests that compare the whole log clear it just
// before the input they examine.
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
	Log.clear();
	Press();

	EXPECT_EQ(Log, (FEventLog{"leaf:MouseDown", "middle:MouseDown"}));
}

// No widget here is set to handle the mouse, so the press and the release both climb the whole
// path and come back false.
TEST_F(FSlateTestDriver, UnhandledPressReportsUnhandledToThePlatform)
{
	Show(SNew(STestContainer).Name("outer").Log(&Log)[SNew(STestRecorder).Name("leaf").Log(&Log)]);

	MoveMouse(10.0f, 10.0f);
	EXPECT_FALSE(App().OnMouseDown(Window, EMouseButtons::Left));
	EXPECT_FALSE(App().OnMouseUp(EMouseButtons::Left));
}

// The leaf has focus but does not handle keys, so it logs first and the event moves on to middle,
// which ends it. Outer must be missing from the log.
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
	ASSERT_TRUE(App().SetKeyboardFocus(Leaf, EFocusCause::SetDirectly));
	Log.clear();

	EXPECT_TRUE(KeyDown(EKeys::A));

	// The recorder adds the key to its entry and the container does not, hence the two forms.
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
	// The press comes before the clear, so the release below follows a real press while its own
	// events stay out of the comparison.
	KeyDown(EKeys::A);
	Log.clear();

	EXPECT_TRUE(KeyUp(EKeys::A));
	// A character is an event of its own, sent separately from the key's down and up, and it takes
	// the same path.
	EXPECT_TRUE(Type(TEXT('a')));

	EXPECT_EQ(Log, (FEventLog{"leaf:KeyUp:A", "middle:KeyUp", "leaf:Char:a", "middle:Char"}));
}

// The leaf could take focus and would handle the key, but nothing gives it focus, so the key has
// no path to start on.
TEST_F(FSlateTestDriver, KeysWithoutFocusReachNobody)
{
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
	// Asks about either shift key, so it also fails if the release left the right one marked as
	// down.
	EXPECT_FALSE(App().GetModifierKeys().IsShiftDown());

	const FEventLog LeafEvents = EventsOf(Log, "leaf");
	// Compares just the last three entries, since gaining focus may have logged others before
	// them. The subtraction needs at least three entries in the filtered log.
	EXPECT_EQ(FEventLog(LeafEvents.end() - 3, LeafEvents.end()),
		(FEventLog{"leaf:KeyDown:LeftShift", "leaf:Char:x", "leaf:KeyUp:LeftShift"}));
}

namespace
{
	// A window that handles every event it is asked about, so that whatever reaches the root of a
	// path shows.
	class STestRootWindow : public SWindow
	{
	public:
		// The log defaults to null but Record writes through it unchecked, so a window made
		// without a Log argument must not receive input.
		SLATE_BEGIN_ARGS(STestRootWindow) : _Log(nullptr) {}
			SLATE_ARGUMENT(FEventLog*, Log)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs)
		{
			Log = InArgs._Log;
			SWindow::Construct(SWindow::FArguments().ClientSize(FVector2D(800.0f, 600.0f)));
		}

		FReply OnMouseButtonDown(const FGeometry&, const FPointerEvent&) override { return Record("MouseDown"); }
		FReply OnMouseButtonUp(const FGeometry&, const FPointerEvent&) override { return Record("MouseUp"); }
		FReply OnMouseWheel(const FGeometry&, const FPointerEvent&) override { return Record("Wheel"); }
		FReply OnKeyDown(const FGeometry&, const FKeyEvent&) override { return Record("KeyDown"); }
		FReply OnKeyUp(const FGeometry&, const FKeyEvent&) override { return Record("KeyUp"); }
		FReply OnKeyChar(const FGeometry&, const FCharacterEvent&) override { return Record("Char"); }

	private:
		// Handling the event here is what turns the platform's answer into true, as no widget
		// below the window does.
		FReply Record(const std::string& Event)
		{
			Log->push_back("window:" + Event);
			return FReply::Handled();
		}

		FEventLog* Log = nullptr;
	};
}

TEST_F(FSlateTestDriver, EventsNothingBelowHandlesBubbleUpToTheRootWidget)
{
	// Has to come before Show, so that the content goes into the recording window and not the
	// fixture's own.
	Window = SNew(STestRootWindow).Log(&Log);
	TSharedPtr<STestRecorder> Leaf;
	Show(SNew(STestContainer).Name("outer").Log(&Log)
		[
			SAssignNew(Leaf, STestRecorder).Name("leaf").Log(&Log).bFocusable(true)
		]);
	ASSERT_TRUE(App().SetKeyboardFocus(Leaf, EFocusCause::SetDirectly));
	MoveMouse(10.0f, 10.0f);

	// The cases run in order on one tree, and the release relies on the button that the press case
	// put down. The wheel case expects the window's entry alone, without the leaf and outer
	// entries that the others begin with.
	const struct
	{
		const char* Name;
		std::function<bool()> Give;
		FEventLog Expected;
	} Cases[] = {
		{"press", [this] { return App().OnMouseDown(Window, EMouseButtons::Left); },
			{"leaf:MouseDown", "outer:MouseDown", "window:MouseDown"}},
		{"release", [this] { return App().OnMouseUp(EMouseButtons::Left); }, {"leaf:MouseUp", "outer:MouseUp", "window:MouseUp"}},
		{"wheel", [this] { return App().OnMouseWheel(1.0f); }, {"window:Wheel"}},
		{"key down", [this] { return KeyDown(EKeys::A); }, {"leaf:KeyDown:A", "outer:KeyDown", "window:KeyDown"}},
		{"key up", [this] { return KeyUp(EKeys::A); }, {"leaf:KeyUp:A", "outer:KeyUp", "window:KeyUp"}},
		{"character", [this] { return Type(TEXT('a')); }, {"leaf:Char:a", "outer:Char", "window:Char"}},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Log.clear();
		EXPECT_TRUE(Case.Give()) << "the root's handling is the platform's answer";
		EXPECT_EQ(Log, Case.Expected);
	}
}
