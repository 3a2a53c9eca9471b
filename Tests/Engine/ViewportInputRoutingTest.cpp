// Input that no widget over the game handles goes on from SViewport to the game viewport client:
// its console first, then the player controller and its player input's debug exec bindings.
// What a widget over the game handles stops there.
#include "GameViewportSlateTest.h"

#include <algorithm>

namespace
{
	class ViewportInputRoutingTest : public FGameViewportSlateTest
	{
	protected:
		void SetUp() override
		{
			FGameViewportSlateTest::SetUp();
			// A game with widgets to click shows a cursor, so a click on the game gives the mouse
			// back with the button and the next click reaches the widgets again.
			Player->PlayerController->bShowMouseCursor = true;
		}
	};

	// The child over the game covers (0, 0) to (200, 150); the game is visible everywhere else.
	constexpr float ChildX = 100.0f;
	constexpr float ChildY = 75.0f;
	constexpr float GameX = 500.0f;
	constexpr float GameY = 400.0f;
}

TEST_F(ViewportInputRoutingTest, KeysAndClicksNoWidgetHandlesReachTheDebugExecBindingsAndHandledOnesDoNot)
{
	enum class EInput
	{
		Key,
		Click
	};
	const struct
	{
		const char* Name;
		EInput Input;
		bool bChildHandles;
		bool bOnChild;
		bool bReachesGame;
	} Cases[] = {
		{"key with the game viewport focused", EInput::Key, false, false, true},
		{"key bubbling up from a focused child that ignores it", EInput::Key, false, true, true},
		{"key a focused child handles", EInput::Key, true, true, false},
		{"click on the game beside the child", EInput::Click, true, false, true},
		{"click bubbling up from a child that ignores it", EInput::Click, false, true, true},
		{"click a child handles", EInput::Click, true, true, false},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Log.clear();
		const TSharedRef<STestRecorder> Child = SNew(STestRecorder)
			.Name("child")
			.Log(&Log)
			.DesiredSize(FVector2D(200.0f, 150.0f))
			.bFocusable(true)
			.bHandleKeys(Case.bChildHandles)
			.bHandleMouse(Case.bChildHandles);
		AddOverGame(Child);
		FTestConsoleCommand Command(TEXT("Test.GameInput"));
		const float X = Case.bOnChild ? ChildX : GameX;
		const float Y = Case.bOnChild ? ChildY : GameY;

		bool bHandled = false;
		if (Case.Input == EInput::Key)
		{
			// The click that focuses the game binds nothing; only the key does. A click a child
			// ignores would focus the game below it, so the child is focused directly.
			if (Case.bOnChild)
			{
				App().SetKeyboardFocus(Child);
			}
			else
			{
				Click(X, Y);
			}
			ASSERT_EQ(App().GetKeyboardFocusedWidget(), Case.bOnChild ? TSharedPtr<SWidget>(Child) : TSharedPtr<SWidget>(ViewportWidget));
			Bind(EKeys::F1, TEXT("Test.GameInput"));
			bHandled = KeyDown(EKeys::F1);
			KeyUp(EKeys::F1);
		}
		else
		{
			Bind(EKeys::LeftMouseButton, TEXT("Test.GameInput"));
			MoveMouse(X, Y);
			bHandled = App().OnMouseDown(Window, EMouseButtons::Left);
			Release();
		}

		EXPECT_EQ(Command.Runs, Case.bReachesGame ? 1 : 0);
		EXPECT_EQ(bHandled, Case.bReachesGame || Case.bChildHandles) << "the application reports who handled it";
		if (Case.bOnChild)
		{
			const std::string Seen = Case.Input == EInput::Key ? "child:KeyDown:F1" : "child:MouseDown";
			EXPECT_NE(std::find(Log.begin(), Log.end(), Seen), Log.end()) << "the child saw it first";
		}
		PlayerInput->DebugExecBindings.Reset();
		Viewport->RemoveAllViewportWidgets();
		App().ClearKeyboardFocus();
		Tick();
	}
}

TEST_F(ViewportInputRoutingTest, KeysAndTextOfTheFocusedGameGoToTheConsoleBeforeThePlayerInput)
{
	FTestConsoleCommand Bound(TEXT("Test.Bound"));
	FTestConsoleCommand Typed(TEXT("Test.Typed"));
	Bind(EKeys::F1, TEXT("Test.Bound"));
	Click(GameX, GameY);
	ASSERT_EQ(App().GetKeyboardFocusedWidget(), TSharedPtr<SWidget>(ViewportWidget));
	ASSERT_FALSE(IsConsoleOpen());

	EXPECT_TRUE(PressKey(EKeys::Tilde));
	ASSERT_TRUE(IsConsoleOpen()) << "the console key opened the console";
	EXPECT_TRUE(Type(TEXT('`'))) << "the console key's character is swallowed";
	for (TCHAR Character : FString(TEXT("Test.Typed")))
	{
		EXPECT_TRUE(Type(Character));
	}
	EXPECT_TRUE(PressKey(EKeys::F1)) << "the open console takes the key";
	EXPECT_EQ(Bound.Runs, 0);
	EXPECT_EQ(Viewport->ViewportConsole->GetTypedString(), FString(TEXT("Test.Typed")));

	EXPECT_TRUE(PressKey(EKeys::Enter));
	EXPECT_EQ(Typed.Runs, 1) << "Enter ran the typed line";
	EXPECT_FALSE(IsConsoleOpen());

	EXPECT_FALSE(Type(TEXT('a'))) << "the closed console takes no text, and nothing else wants it";
	EXPECT_TRUE(PressKey(EKeys::F1));
	EXPECT_EQ(Bound.Runs, 1) << "with the console closed the key reaches the player input";
	EXPECT_FALSE(PressKey(EKeys::F2)) << "a key nothing is bound to is not handled";
}

TEST_F(ViewportInputRoutingTest, AChildHandlingTheConsoleKeyKeepsTheConsoleClosed)
{
	const TSharedRef<STestRecorder> Child = SNew(STestRecorder).Name("child").Log(&Log).bFocusable(true).bHandleKeys(true);
	AddOverGame(Child);
	App().SetKeyboardFocus(Child);
	ASSERT_EQ(App().GetKeyboardFocusedWidget(), TSharedPtr<SWidget>(Child));
	Log.clear();

	EXPECT_TRUE(PressKey(EKeys::Tilde));
	EXPECT_FALSE(IsConsoleOpen());
	EXPECT_EQ(Log, (FEventLog{"child:KeyDown:Tilde", "child:KeyUp:Tilde"}));
}
