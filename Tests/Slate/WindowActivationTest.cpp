// Window activation: the platform says which window is in front. Slate keeps it apart from focus
// (a widget keeps its focus in a window in the back), and a window that leaves the front loses
// the mouse: captures and the lock inside it end.
#include "SlateTestDriver.h"
#include "Widgets/SBoxPanel.h"

namespace
{
	// Fixture with two windows, each holding one focusable recorder that writes to the shared Log.
	// Despite its name, Back is the active window when a test body starts, because it is added
	// last.
	class WindowActivationTest : public FSlateTestDriver
	{
	protected:
		void SetUp() override
		{
			// The driver's set-up comes first because Show and App are used right after it.
			FSlateTestDriver::SetUp();
			Show(SAssignNew(Front, STestRecorder).Name("front").Log(&Log).bFocusable(true));
			// A second window beside the first, added (so shown and activated) after it.
			Back = SNew(SWindow).ScreenPosition(FVector2D(1000.0f, 0.0f)).ClientSize(FVector2D(400.0f, 300.0f))
				[SAssignNew(Other, STestRecorder).Name("other").Log(&Log).bFocusable(true)];
			App().AddWindow(Back.ToSharedRef());
			Tick();
		}

		void TearDown() override
		{
			// The fixture gives up its reference to the second window before the driver tears
			// down.
			Back.Reset();
			FSlateTestDriver::TearDown();
		}

		// Plays the platform's part by reporting an activation. The result tells whether the
		// application knows the window, not whether anything changed.
		bool Activate(const TSharedPtr<SWindow>& InWindow)
		{
			return App().OnWindowActivationChanged(InWindow.ToSharedRef(), EWindowActivation::Activate);
		}
		bool Deactivate(const TSharedPtr<SWindow>& InWindow)
		{
			return App().OnWindowActivationChanged(InWindow.ToSharedRef(), EWindowActivation::Deactivate);
		}

		TSharedPtr<STestRecorder> Front;
		TSharedPtr<STestRecorder> Other;
		TSharedPtr<SWindow> Back;
	};
}

TEST_F(WindowActivationTest, ShownWindowIsActivatedAndActivatingAnotherDeactivatesIt)
{
	EXPECT_EQ(App().GetActiveTopLevelWindow(), Back) << "the last window shown is in front";
	EXPECT_TRUE(Back->IsActive());
	EXPECT_FALSE(Window->IsActive());

	// No Deactivate is sent for Back: activating one window is enough to take the front from the
	// other.
	EXPECT_TRUE(Activate(Window));
	EXPECT_EQ(App().GetActiveTopLevelWindow(), Window);
	EXPECT_FALSE(Back->IsActive());

	EXPECT_TRUE(Deactivate(Back)) << "deactivating a window in the back changes nothing";
	EXPECT_EQ(App().GetActiveTopLevelWindow(), Window);
	EXPECT_TRUE(Deactivate(Window));
	EXPECT_FALSE(App().GetActiveTopLevelWindow().IsValid()) << "no window of the application is in front";

	// This window is never passed to AddWindow, so its activation is refused and the active window
	// stays empty.
	const TSharedRef<SWindow> Stranger = SNew(SWindow);
	EXPECT_FALSE(App().OnWindowActivationChanged(Stranger, EWindowActivation::Activate));
	EXPECT_FALSE(App().GetActiveTopLevelWindow().IsValid());
}

TEST_F(WindowActivationTest, WindowAddedHiddenIsNotActivated)
{
	const TSharedRef<SWindow> Hidden = SNew(SWindow).ScreenPosition(FVector2D(0.0f, 700.0f));
	// The second argument adds the window without showing it, and only a shown window takes the
	// front.
	App().AddWindow(Hidden, false);
	EXPECT_EQ(App().GetActiveTopLevelWindow(), Back);
}

TEST_F(WindowActivationTest, FocusStaysInAWindowThatLeavesTheFront)
{
	ASSERT_TRUE(App().SetKeyboardFocus(Front));
	// Drops the events caused by setting the focus, so that whatever is logged later comes from
	// activation.
	Log.clear();

	Deactivate(Window);
	Activate(Back);
	EXPECT_TRUE(Front->HasKeyboardFocus());
	EXPECT_TRUE(Log.empty()) << "no focus event: activation is not focus";

	Activate(Window);
	EXPECT_TRUE(Front->HasKeyboardFocus());
	EXPECT_TRUE(Log.empty());
}

TEST_F(WindowActivationTest, WindowLeavingTheFrontReleasesTheCaptureAndLockInsideIt)
{
	// A single press gives both the capture and the lock, so one activation change can be checked
	// against both.
	Front->OnPress = [this](const FGeometry&, const FPointerEvent&)
	{
		return FReply::Handled().CaptureMouse(Front.ToSharedRef()).LockMouseToWidget(Front.ToSharedRef());
	};
	// Back holds the front after set-up, so Window has to take it before the mouse is pressed.
	Activate(Window);
	MoveMouse(50.0f, 50.0f);
	Press();
	ASSERT_TRUE(Front->HasMouseCapture());
	ASSERT_TRUE(App().GetMouseLockRect().IsSet());
	Log.clear();

	// Back is already behind, so this message is about a window that holds neither the capture nor
	// the lock.
	Deactivate(Back);
	EXPECT_TRUE(Front->HasMouseCapture()) << "another window leaving the front takes nothing from this one";
	EXPECT_TRUE(App().GetMouseLockRect().IsSet());

	// Window gets no Deactivate of its own; losing the front to Back is what ends its capture and
	// lock.
	Activate(Back);
	EXPECT_FALSE(Front->HasMouseCapture());
	EXPECT_FALSE(App().GetMouseLockRect().IsSet());
	EXPECT_FALSE(App().GetMouseLockWidget().IsValid());
	EXPECT_EQ(EventsOf(Log, "front"), (FEventLog{"front:CaptureLost"}));
	// Balances the earlier Press so that the button does not stay down.
	Release();
}

TEST_F(WindowActivationTest, DestroyingTheActiveWindowLeavesNoneActive)
{
	// The front is not handed on to Window, although it is still open.
	App().DestroyWindowImmediately(Back.ToSharedRef());
	EXPECT_FALSE(App().GetActiveTopLevelWindow().IsValid());
}
