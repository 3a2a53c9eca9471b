// The application's platform entry points for the wheel, double clicks, controllers and touches:
// where each event goes and what becomes of it when nobody handles it.
#include "SlateTestDriver.h"

#include "Widgets/SBoxPanel.h"

#include <cmath>
#include <set>
#include <sstream>

namespace
{
	// A widget of a fixed desired size (or its content's) that logs the events reaching it, with
	// their details, in the recorders' log, and handles those it is told to ("Wheel", "DoubleClick", "MouseDown", ...).
	class SInputProbe : public SCompoundWidget
	{
	public:
		// Handles and Content have no default here. A probe given no Handles logs its events and
		// leaves them unhandled, and one given no Content is a leaf of DesiredSize.
		SLATE_BEGIN_ARGS(SInputProbe)
			: _Name("probe")
			, _Log(nullptr)
			, _DesiredSize(FVector2D(100.0f, 100.0f))
			, _bFocusable(false)
			, _bCaptureOnPress(false)
		{
		}
			SLATE_ARGUMENT(std::string, Name)
			SLATE_ARGUMENT(FEventLog*, Log)
			SLATE_ARGUMENT(std::set<std::string>, Handles)
			SLATE_ARGUMENT(FVector2D, DesiredSize)
			SLATE_ARGUMENT(bool, bFocusable)
			SLATE_ARGUMENT(bool, bCaptureOnPress)
			SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs)
		{
			Recording = FTestEventRecord(InArgs._Name, InArgs._Log);
			Handles = InArgs._Handles;
			Size = InArgs._DesiredSize;
			bFocusable = InArgs._bFocusable;
			bCaptureOnPress = InArgs._bCaptureOnPress;
			// An absent child is the shared null widget rather than a null pointer, so the test
			// for content compares against that widget.
			bHasContent = InArgs._Content.Widget != SNullWidget::NullWidget;
			// Left and top alignment keep the content at its own size in the probe's top left
			// corner instead of stretching it, which the positions used in the tests depend on.
			ChildSlot.HAlign(HAlign_Left).VAlign(VAlign_Top)[InArgs._Content.Widget];
		}

		bool SupportsKeyboardFocus() const override { return bFocusable; }
		// With content, DesiredSize is ignored: outer asks for the size of its row, 200 x 100 for
		// two probes of 100 x 100.
		FVector2D ComputeDesiredSize(float) const override { return bHasContent ? ChildSlot.GetWidget()->GetDesiredSize() : Size; }

		FReply OnMouseWheel(const FGeometry&, const FPointerEvent& Event) override
		{
			// A stream prints the float in short form, so -2.0f is logged as "-2", the text the
			// expected logs hold. std::to_string would give "-2.000000".
			std::ostringstream Detail;
			Detail << Event.GetWheelDelta();
			return Answer("Wheel", Detail.str());
		}
		FReply OnMouseButtonDoubleClick(const FGeometry&, const FPointerEvent& Event) override
		{
			return Answer("DoubleClick", Button(Event));
		}
		FReply OnMouseButtonDown(const FGeometry&, const FPointerEvent& Event) override
		{
			// Answer runs first so that the press is logged even when the capturing reply replaces
			// its result. A capturing probe therefore handles the press whether or not "MouseDown"
			// is among its Handles.
			FReply Reply = Answer("MouseDown", Button(Event));
			return bCaptureOnPress ? FReply::Handled().CaptureMouse(SharedThis(this)) : Reply;
		}
		FReply OnMouseButtonUp(const FGeometry&, const FPointerEvent& Event) override { return Answer("MouseUp", Button(Event)); }
		FReply OnMouseMove(const FGeometry&, const FPointerEvent& Event) override
		{
			// Only the moves of touches: the cursor's own moves are not what these tests look at.
			return Event.IsTouchEvent() ? Answer("MouseMove", Button(Event)) : FReply::Unhandled();
		}
		FReply OnKeyDown(const FGeometry&, const FKeyEvent& Event) override { return Answer("KeyDown", KeyOf(Event)); }
		FReply OnKeyUp(const FGeometry&, const FKeyEvent& Event) override { return Answer("KeyUp", KeyOf(Event)); }
		FReply OnAnalogValueChanged(const FGeometry&, const FAnalogInputEvent& Event) override
		{
			// Gives for example "Gamepad_LeftX@1=0.5": key, user index, then value. The stream
			// again keeps the number short.
			std::ostringstream Detail;
			Detail << KeyOf(Event) << "=" << Event.GetAnalogValue();
			return Answer("Analog", Detail.str());
		}
		FReply OnTouchStarted(const FGeometry&, const FPointerEvent& Event) override { return Answer("TouchStarted", Touch(Event)); }
		FReply OnTouchMoved(const FGeometry&, const FPointerEvent& Event) override { return Answer("TouchMoved", Touch(Event)); }
		FReply OnTouchEnded(const FGeometry&, const FPointerEvent& Event) override { return Answer("TouchEnded", Touch(Event)); }

	private:
		// The suffix tells a mouse event made from a touch, "LeftMouseButton(touch)", from one of
		// the mouse itself, "LeftMouseButton".
		static std::string Button(const FPointerEvent& Event)
		{
			return std::string(TCHAR_TO_UTF8(*Event.GetEffectingButton().ToString())) + (Event.IsTouchEvent() ? "(touch)" : "");
		}
		// The user index is part of the text, so an event that reached the right widget for the
		// wrong user still fails the comparison.
		static std::string KeyOf(const FKeyEvent& Event)
		{
			return std::string(TCHAR_TO_UTF8(*Event.GetKey().ToString())) + "@" + std::to_string(Event.GetUserIndex());
		}
		static std::string KeyOf(const FAnalogInputEvent& Event)
		{
			return std::string(TCHAR_TO_UTF8(*Event.GetKey().ToString())) + "@" + std::to_string(Event.GetUserIndex());
		}
		static std::string Touch(const FPointerEvent& Event) { return "#" + std::to_string(Event.GetPointerIndex()); }

		// Each event is recorded before the reply is chosen, so widgets that decline it appear in
		// the log too, and the log shows the whole path of the bubbling in order. Only the event's
		// name decides the reply: "Wheel" in Handles accepts a wheel turn of any delta.
		FReply Answer(const std::string& Event, const std::string& Detail)
		{
			Recording.Record(Event + ":" + Detail);
			return FTestEventRecord::Answer(Handles.count(Event) > 0);
		}

		FTestEventRecord Recording;
		std::set<std::string> Handles;
		FVector2D Size;
		bool bFocusable = false;
		bool bCaptureOnPress = false;
		// Set once in Construct and read by ComputeDesiredSize. Code that changes the child slot
		// later must update it as well.
		bool bHasContent = false;
	};

	// outer (the window's content) holds a row: inner at (0, 0) and other at (100, 0), each 100 x 100.
	class PlatformEntryPointTest : public FSlateTestDriver
	{
	protected:
		// Puts a fresh tree into the window (shown with the first) and lays it out.
		void Build(const std::set<std::string>& OuterHandles, const std::set<std::string>& InnerHandles, bool bInnerCaptures = false)
		{
			// Each call makes new widgets and points Outer, Inner and Other at them, so the
			// settings of one case do not reach the next. InnerHandles goes to both inner and
			// other, which lets a test tell by the logged name alone which of the two was reached.
			// Only inner can capture.
			Window->SetContent(SAssignNew(Outer, SInputProbe)
				.Name("outer")
				.Log(&Log)
				.Handles(OuterHandles)
				.bFocusable(true)
				[
					SNew(SHorizontalBox)
					+ SHorizontalBox::Slot().AutoWidth()
					[
						SAssignNew(Inner, SInputProbe).Name("inner").Log(&Log).Handles(InnerHandles).bFocusable(true).bCaptureOnPress(bInnerCaptures)
					]
					+ SHorizontalBox::Slot().AutoWidth()
					[
						SAssignNew(Other, SInputProbe).Name("other").Log(&Log).Handles(InnerHandles).bFocusable(true)
					]
				]);
			// The tests call Build once for each case on the same window, which must be added to
			// the application only the first time.
			if (!bShown)
			{
				App().AddWindow(Window.ToSharedRef());
				bShown = true;
			}
			// Input finds its widgets by their place on the screen, so the new tree has to be laid
			// out before the caller moves the mouse or touches.
			Tick();
		}

		bool bShown = false;

		TSharedPtr<SInputProbe> Outer;
		TSharedPtr<SInputProbe> Inner;
		TSharedPtr<SInputProbe> Other;
	};
}

TEST_F(PlatformEntryPointTest, WheelBubblesFromTheWidgetUnderTheCursorOrFromTheCaptorUntilHandled)
{
	const struct
	{
		const char* Name;
		std::set<std::string> OuterHandles;
		std::set<std::string> InnerHandles;
		bool bInnerCaptures;
		bool bHandled;
		FEventLog Expected;
	} Cases[] = {
		{"handled where it turned", {}, {"Wheel"}, false, true, {"inner:Wheel:-2"}},
		{"bubbles to the parent", {"Wheel"}, {}, false, true, {"inner:Wheel:-2", "outer:Wheel:-2"}},
		{"nobody wants it", {}, {}, false, false, {"inner:Wheel:-2", "outer:Wheel:-2"}},
		// The cursor is over other, but inner holds the capture: the wheel starts at inner and,
		// unlike the captor's buttons, goes on up from it.
		{"captor first, then the captor's parent", {"Wheel"}, {}, true, true, {"inner:Wheel:-2", "outer:Wheel:-2"}},
		{"captor handles it", {"Wheel"}, {"Wheel"}, true, true, {"inner:Wheel:-2"}},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Build(Case.OuterHandles, Case.InnerHandles, Case.bInnerCaptures);
		MoveMouse(50.0f, 50.0f);
		// The press at (50, 50) lets inner take the capture, then the cursor goes to (150, 50),
		// over other. Without that move the widget under the cursor and the captor would be the
		// same, and the log could not show which of them the wheel started from.
		if (Case.bInnerCaptures)
		{
			Press();
			ASSERT_TRUE(App().HasMouseCapture(Inner));
			MoveMouse(150.0f, 50.0f);
		}
		// Drops the MouseDown that the press logged, and what the previous case left, so that the
		// comparison sees the wheel events alone.
		Log.clear();

		EXPECT_EQ(App().OnMouseWheel(-2.0f), Case.bHandled);

		EXPECT_EQ(Log, Case.Expected);
		if (Case.bInnerCaptures)
		{
			// Both the held button and the capture would otherwise last into the next case, whose
			// events would then start from an old captor.
			Release();
			App().ReleaseMouseCapture();
		}
	}
}

// The double click is offered to the whole path first, and only then does a press start again from
// the innermost widget. The second case shows this: inner would take a press, yet outer's handling
// of the double click comes first and no MouseDown is logged.
TEST_F(PlatformEntryPointTest, DoubleClickNobodyHandlesBecomesAPress)
{
	const struct
	{
		const char* Name;
		std::set<std::string> OuterHandles;
		std::set<std::string> InnerHandles;
		bool bHandled;
		FEventLog Expected;
	} Cases[] = {
		{"handled as a double click", {}, {"DoubleClick"}, true, {"inner:DoubleClick:LeftMouseButton"}},
		{"handled as a double click further up", {"DoubleClick"}, {"MouseDown"}, true,
			{"inner:DoubleClick:LeftMouseButton", "outer:DoubleClick:LeftMouseButton"}},
		{"nobody takes the double click: a press", {}, {"MouseDown"}, true,
			{"inner:DoubleClick:LeftMouseButton", "outer:DoubleClick:LeftMouseButton", "inner:MouseDown:LeftMouseButton"}},
		{"nobody takes either", {}, {}, false,
			{"inner:DoubleClick:LeftMouseButton", "outer:DoubleClick:LeftMouseButton", "inner:MouseDown:LeftMouseButton",
				"outer:MouseDown:LeftMouseButton"}},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Build(Case.OuterHandles, Case.InnerHandles);
		MoveMouse(50.0f, 50.0f);
		// The release that ends each case logs a MouseUp, which must not show up in the next one.
		Log.clear();

		EXPECT_EQ(App().OnMouseDoubleClick(Window, EMouseButtons::Left), Case.bHandled);

		EXPECT_EQ(Log, Case.Expected);
		EXPECT_TRUE(App().GetPressedMouseButtons().Contains(EKeys::LeftMouseButton)) << "a double click holds the button down";
		// The button counts as held even when the double click was handled as such, so every case
		// has to let it go.
		Release();
	}
}

// User 0 has its focus on inner, user 1 on other and user 2 nowhere, so the name and the index in
// the log show whose focus the controller's input followed.
TEST_F(PlatformEntryPointTest, ControllerInputGoesToTheFocusOfTheControllersUser)
{
	enum class EInput
	{
		Pressed,
		Released,
		Analog
	};
	const struct
	{
		const char* Name;
		EInput Input;
		int32 ControllerId;
		// Given to inner and other alike, so the cases of controller 1 set what other handles
		// through it.
		std::set<std::string> InnerHandles;
		bool bHandled;
		FEventLog Expected;
	} Cases[] = {
		{"button press of controller 1", EInput::Pressed, 1, {"KeyDown"}, true, {"other:KeyDown:Gamepad_FaceButton_Bottom@1"}},
		{"button release of controller 1", EInput::Released, 1, {"KeyUp"}, true, {"other:KeyUp:Gamepad_FaceButton_Bottom@1"}},
		{"analog value of controller 1", EInput::Analog, 1, {"Analog"}, true, {"other:Analog:Gamepad_LeftX@1=0.5"}},
		{"controller 0 belongs to the keyboard user", EInput::Pressed, 0, {"KeyDown"}, true, {"inner:KeyDown:Gamepad_FaceButton_Bottom@0"}},
		{"unhandled press bubbles up from the focus", EInput::Pressed, 1, {}, false,
			{"other:KeyDown:Gamepad_FaceButton_Bottom@1", "outer:KeyDown:Gamepad_FaceButton_Bottom@1"}},
		{"unhandled analog value bubbles up", EInput::Analog, 1, {}, false,
			{"other:Analog:Gamepad_LeftX@1=0.5", "outer:Analog:Gamepad_LeftX@1=0.5"}},
		{"a user without focus gets nothing", EInput::Pressed, 2, {"KeyDown"}, false, {}},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Build({}, Case.InnerHandles);
		// Focus is set anew for each case because Build has just replaced the widgets that held
		// it.
		ASSERT_TRUE(App().SetUserFocus(0, Inner));
		ASSERT_TRUE(App().SetUserFocus(1, Other));
		Log.clear();

		bool bHandled = false;
		switch (Case.Input)
		{
		case EInput::Pressed:
			// The last argument says that this is a first press and not a repeat.
			bHandled = App().OnControllerButtonPressed(EKeys::Gamepad_FaceButton_Bottom, Case.ControllerId, false);
			break;
		case EInput::Released:
			bHandled = App().OnControllerButtonReleased(EKeys::Gamepad_FaceButton_Bottom, Case.ControllerId, false);
			break;
		case EInput::Analog:
			bHandled = App().OnControllerAnalog(EKeys::Gamepad_LeftX, Case.ControllerId, 0.5f);
			break;
		}

		EXPECT_EQ(bHandled, Case.bHandled);
		EXPECT_EQ(Log, Case.Expected);
		App().ClearAllUserFocus();
	}
}

// Unlike a double click, a touch falls back widget by widget. In the third start case inner
// declines the touch and then the press made from it, and only after that does outer see the
// touch, which it takes, so outer gets no press.
TEST_F(PlatformEntryPointTest, TouchNobodyHandlesFallsBackToMouseEventsAtEachWidget)
{
	enum class EPhase
	{
		Started,
		Moved,
		Ended
	};
	const struct
	{
		const char* Name;
		EPhase Phase;
		std::set<std::string> OuterHandles;
		std::set<std::string> InnerHandles;
		bool bHandled;
		FEventLog Expected;
	} Cases[] = {
		{"touch start handled as a touch", EPhase::Started, {}, {"TouchStarted"}, true, {"inner:TouchStarted:#3"}},
		{"touch start nobody takes as a touch is a press", EPhase::Started, {}, {"MouseDown"}, true,
			{"inner:TouchStarted:#3", "inner:MouseDown:LeftMouseButton(touch)"}},
		{"each widget gets the touch before the press", EPhase::Started, {"TouchStarted"}, {}, true,
			{"inner:TouchStarted:#3", "inner:MouseDown:LeftMouseButton(touch)", "outer:TouchStarted:#3"}},
		{"touch start nobody takes", EPhase::Started, {}, {}, false,
			{"inner:TouchStarted:#3", "inner:MouseDown:LeftMouseButton(touch)", "outer:TouchStarted:#3",
				"outer:MouseDown:LeftMouseButton(touch)"}},
		{"touch move handled as a touch", EPhase::Moved, {}, {"TouchMoved"}, true, {"inner:TouchMoved:#3"}},
		{"touch move nobody takes as a touch is a mouse move", EPhase::Moved, {}, {"MouseMove"}, true,
			{"inner:TouchMoved:#3", "inner:MouseMove:LeftMouseButton(touch)"}},
		{"touch end handled as a touch", EPhase::Ended, {}, {"TouchEnded"}, true, {"inner:TouchEnded:#3"}},
		{"touch end nobody takes as a touch is a release", EPhase::Ended, {"MouseUp"}, {}, true,
			{"inner:TouchEnded:#3", "inner:MouseUp:LeftMouseButton(touch)", "outer:TouchEnded:#3",
				"outer:MouseUp:LeftMouseButton(touch)"}},
	};
	// Inside inner, which covers 0 to 100 both ways, while the cursor is put at x = 150 over
	// other. An event sent to the cursor's place would be logged under the wrong name.
	const FVector2D OnInner(40.0f, 60.0f);
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Build(Case.OuterHandles, Case.InnerHandles);
		// The mouse cursor rests over other: touches go where they touch, not where the cursor is.
		MoveMouse(150.0f, 50.0f);
		Log.clear();

		bool bHandled = false;
		switch (Case.Phase)
		{
		case EPhase::Started:
			// The 3 is the pointer index, logged as "#3", and the 0 is the user. The move and end
			// cases call their entry point without a start of their own.
			bHandled = App().OnTouchStarted(Window, OnInner, 1.0f, 3, 0);
			break;
		case EPhase::Moved:
			bHandled = App().OnTouchMoved(OnInner, 1.0f, 3, 0);
			break;
		case EPhase::Ended:
			bHandled = App().OnTouchEnded(OnInner, 3, 0);
			break;
		}

		EXPECT_EQ(bHandled, Case.bHandled);
		EXPECT_EQ(Log, Case.Expected);
		EXPECT_EQ(App().GetCursorPos(), FVector2D(150.0f, 50.0f)) << "a touch does not move the mouse cursor";
	}
}

// A platform may report any float as the pointer's place: a press, release or wheel turn "at" NaN,
// infinity or 1e30 happens where the cursor already is, and the cursor stays there.
TEST_F(PlatformEntryPointTest, PositionThatIsNoPlaceOnTheDesktopLeavesTheCursorWhereItWas)
{
	const float NaN = std::nanf("");
	// Not a number, infinite, both at once, and finite but far too large: the last shows that a
	// check for finite values alone would not be enough.
	const FVector2D NoPlaces[] = {FVector2D(NaN, 50.0f), FVector2D(50.0f, INFINITY), FVector2D(-INFINITY, NaN), FVector2D(1.0e30f, 50.0f)};
	// One tree serves all the places. Since outer handles nothing, a true result below can only
	// come from inner, so the event must have landed at (50, 50).
	Build({}, {"MouseDown", "MouseUp", "Wheel"});
	for (const FVector2D& NoPlace : NoPlaces)
	{
		SCOPED_TRACE(testing::Message() << NoPlace.X << ", " << NoPlace.Y);
		MoveMouse(50.0f, 50.0f);
		Log.clear();

		EXPECT_TRUE(App().OnMouseDown(Window, EMouseButtons::Left, NoPlace));
		EXPECT_TRUE(App().OnMouseUp(EMouseButtons::Left, NoPlace));
		EXPECT_TRUE(App().OnMouseWheel(1.0f, NoPlace));

		// A touch there is no touch.
		EXPECT_FALSE(App().OnTouchStarted(Window, NoPlace, 1.0f, 0, 0));
		// Inner does not handle moves, so a touch move that reached it would return false as well.
		// It is the log, compared below, that shows it got none.
		EXPECT_FALSE(App().OnTouchMoved(NoPlace, 1.0f, 0, 0));

		EXPECT_EQ(App().GetCursorPos(), FVector2D(50.0f, 50.0f));
		// The whole log is compared, so an entry from either touch would fail here along with a
		// missing mouse event.
		const FEventLog Expected = {"inner:MouseDown:LeftMouseButton", "inner:MouseUp:LeftMouseButton", "inner:Wheel:1"};
		EXPECT_EQ(Log, Expected);
	}
}
