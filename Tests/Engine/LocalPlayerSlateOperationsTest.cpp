// The Slate operations a local player's game code asks for (its pending reply) are carried out by
// the engine once input processing or the player's tick is over, for widgets anywhere under the
// game viewport: a widget over the game takes the mouse and the focus that way, although it is
// not on the path of the event that made the game ask.
#include "GameViewportSlateTest.h"

#include <algorithm>

namespace
{
	enum class ETrigger
	{
		KeyPress,
		Click,
		PlayerTick,
	};

	class LocalPlayerSlateOperationsTest : public FGameViewportSlateTest
	{
	protected:
		void SetUp() override
		{
			FGameViewportSlateTest::SetUp();
			OverGame = SNew(STestRecorder)
				.Name("over")
				.Log(&Log)
				.DesiredSize(FVector2D(200.0f, 150.0f))
				.bFocusable(true)
				.bHandleKeys(true)
				.bHandleMouse(true);
			AddOverGame(OverGame.ToSharedRef());
			ASSERT_TRUE(App().SetKeyboardFocus(ViewportWidget));
			Log.clear();
		}

		void TearDown() override
		{
			OverGame.Reset();
			FGameViewportSlateTest::TearDown();
		}

		// What game code does: ask for the mouse and the focus for the widget over the game.
		void AskForTheWidget()
		{
			Player->GetSlateOperations().CaptureMouse(OverGame.ToSharedRef()).SetUserFocus(OverGame.ToSharedRef(), EFocusCause::SetDirectly);
		}

		bool Contains(const std::string& Entry) const { return std::find(Log.begin(), Log.end(), Entry) != Log.end(); }

		TSharedPtr<STestRecorder> OverGame;
	};
}

TEST_F(LocalPlayerSlateOperationsTest, CaptureAndFocusAskedForDuringInputOrTickTakeEffectAfterwardsForAWidgetOffTheEventPath)
{
	const struct
	{
		const char* Name;
		ETrigger Trigger;
	} Cases[] = {
		{"key press reaching the player input", ETrigger::KeyPress},
		{"click on the game reaching the player input", ETrigger::Click},
		{"player controller tick", ETrigger::PlayerTick},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ASSERT_TRUE(App().SetKeyboardFocus(ViewportWidget));
		App().ReleaseMouseCapture();
		MoveMouse(400.0f, 300.0f);
		Log.clear();

		// While the game asks, the operations wait: the event is still being processed.
		bool bAsked = false;
		bool bTookEffectWhileAsking = true;
		FTestConsoleCommand Command(TEXT("Test.GrabWidget"), [&]
		{
			AskForTheWidget();
			bAsked = true;
			bTookEffectWhileAsking = App().GetKeyboardFocusedWidget() == OverGame || App().HasMouseCapture(OverGame);
		});
		switch (Case.Trigger)
		{
		case ETrigger::KeyPress:
			Bind(EKeys::F1, TEXT("Test.GrabWidget"));
			EXPECT_TRUE(KeyDown(EKeys::F1)) << "the player input ran the binding";
			break;
		case ETrigger::Click:
			Bind(EKeys::LeftMouseButton, TEXT("Test.GrabWidget"));
			Press();
			break;
		case ETrigger::PlayerTick:
		{
			const FDelegateHandle Handle = FWorldDelegates::OnWorldTickStart.AddLambda([&](UWorld*, ELevelTick, float)
			{
				IConsoleManager::Get().ProcessUserConsoleInput(TEXT("Test.GrabWidget"), *GLog, Instance->GetWorld());
			});
			Engine->Tick(1.0f / 60.0f, false);
			FWorldDelegates::OnWorldTickStart.Remove(Handle);
			break;
		}
		}
		PlayerInput->DebugExecBindings.Reset();

		ASSERT_TRUE(bAsked);
		EXPECT_FALSE(bTookEffectWhileAsking);
		EXPECT_EQ(App().GetKeyboardFocusedWidget(), OverGame);
		const TOptional<EFocusCause> Cause = App().HasUserFocus(OverGame.Get(), 0);
		ASSERT_TRUE(Cause.IsSet());
		EXPECT_EQ(Cause.GetValue(), EFocusCause::SetDirectly);
		EXPECT_EQ(App().GetMouseCaptor(), OverGame);
		EXPECT_FALSE(Player->GetSlateOperations().HasRequests()) << "applied operations are cleared";
		EXPECT_TRUE(Contains("over:FocusReceived"));
		EXPECT_FALSE(Contains("over:MouseDown")) << "the widget was not on the click's path";

		// Effective means the widget now gets the input: the pointer while it holds the capture,
		// far from the widget, and the keys.
		MoveMouse(600.0f, 500.0f);
		EXPECT_TRUE(Contains("over:MouseMove"));
		EXPECT_TRUE(KeyDown(EKeys::F2));
		EXPECT_TRUE(Contains("over:KeyDown:F2"));
		if (Case.Trigger == ETrigger::Click)
		{
			Release();
			EXPECT_TRUE(Contains("over:MouseUp")) << "the captor gets the release of the click";
		}
	}
}

TEST_F(LocalPlayerSlateOperationsTest, OperationsAreAppliedOnceSoLaterFocusChangesStand)
{
	FTestConsoleCommand Command(TEXT("Test.GrabWidget"), [this] { AskForTheWidget(); });
	Bind(EKeys::F1, TEXT("Test.GrabWidget"));
	KeyDown(EKeys::F1);
	ASSERT_EQ(App().GetKeyboardFocusedWidget(), OverGame);

	// The game takes focus and mouse back (the focus takes the mouse for the game viewport);
	// neither the next key nor the next tick undoes that.
	App().ReleaseMouseCapture();
	ASSERT_TRUE(App().SetKeyboardFocus(ViewportWidget));
	KeyDown(EKeys::F3);
	Engine->Tick(1.0f / 60.0f, false);

	EXPECT_EQ(App().GetKeyboardFocusedWidget(), ViewportWidget);
	EXPECT_EQ(App().GetMouseCaptor(), TSharedPtr<SWidget>(ViewportWidget));
	EXPECT_EQ(Command.Runs, 1);
}
