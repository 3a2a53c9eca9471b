// A frame: pre-tick event, layout, widget ticks and paint of every window, post-tick event.
#include "Rendering/DrawElements.h"
#include "SlateTestDriver.h"
#include "Styling/SlateBrush.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SOverlay.h"

namespace
{
	// Leaf widget that counts its ticks and keeps the last delta, so a test can read how often a
	// frame reached it and with what time step. It draws nothing: OnPaint hands back the layer it
	// was given.
	class STickCounter : public SLeafWidget
	{
	public:
		SLATE_BEGIN_ARGS(STickCounter) {}
		SLATE_END_ARGS()
		void Construct(const FArguments&) {}

		void Tick(const FGeometry&, const double, const float InDeltaTime) override
		{
			++Ticks;
			LastDelta = InDeltaTime;
		}
		// A fixed size of one unit, independent of the layout scale passed in.
		FVector2D ComputeDesiredSize(float) const override { return FVector2D(1.0f, 1.0f); }
		int32 OnPaint(const FPaintArgs&, const FGeometry&, const FSlateRect&, FSlateWindowElementList&, int32 LayerId,
			const FWidgetStyle&, bool) const override
		{
			return LayerId;
		}

		int32 Ticks = 0;
		float LastDelta = 0.0f;
	};
}

// The tick count doubles as a clock: each handler logs the count it sees, which places it before
// or after the widget tick of the same frame.
TEST_F(FSlateTestDriver, TickRaisesItsEventsAroundTheWidgetTicks)
{
	TSharedPtr<STickCounter> Counter;
	Show(SAssignNew(Counter, STickCounter));
	std::vector<std::string> Order;
	// The handlers are added after Show, so the frame that Show runs leaves no entry in Order.
	App().OnPreTick().AddLambda([&](float Delta) { Order.push_back("pre:" + std::to_string(Counter->Ticks)); EXPECT_FLOAT_EQ(Delta, 1.0f / 60.0f); });
	App().OnPostTick().AddLambda([&](float) { Order.push_back("post:" + std::to_string(Counter->Ticks)); });

	Tick();

	// Show has already ticked the counter once. The explicit Tick therefore logs 1 before the
	// widgets tick and 2 after it.
	EXPECT_EQ(Order, (std::vector<std::string>{"pre:1", "post:2"}));
	EXPECT_FLOAT_EQ(App().GetDeltaTime(), 1.0f / 60.0f);
	EXPECT_FLOAT_EQ(Counter->LastDelta, 1.0f / 60.0f);
	// Two frames have passed, the one in Show and the explicit one. The step is a float widened to
	// double, so the expected value is built from 1.0f / 60.0f; 2.0 / 60.0 would differ by more
	// than EXPECT_DOUBLE_EQ tolerates.
	EXPECT_DOUBLE_EQ(App().GetCurrentTime(), 2.0 * (1.0f / 60.0f));
}

TEST_F(FSlateTestDriver, WindowIsPaintedIntoItsElementListWithoutARenderer)
{
	FSlateBrush Brush;
	Show(SNew(SBox).WidthOverride(40.0f).HeightOverride(20.0f).HAlign(HAlign_Left).VAlign(VAlign_Top)
		[
			SNew(SImage).Image(&Brush)
		]);

	EXPECT_EQ(App().GetRenderer(), nullptr);
	const FSlateWindowElementList* List = App().FindWindowElementList(*Window);
	ASSERT_NE(List, nullptr);
	// The image accounts for the single element; the box around it only sizes and aligns and adds
	// none.
	ASSERT_EQ(List->GetDrawElements().Num(), 1);
}

// Neither the frame run by Show nor the explicit one may reach the counter, so it stays at its
// initial 0.
TEST_F(FSlateTestDriver, HiddenWidgetsAreNotTicked)
{
	TSharedPtr<STickCounter> Counter;
	Show(SAssignNew(Counter, STickCounter).Visibility(EVisibility::Hidden));

	Tick();
	EXPECT_EQ(Counter->Ticks, 0);
}

TEST_F(FSlateTestDriver, ApplicationKnowsWhetherAGamepadIsAttached)
{
	// Widgets ask through the base, which SlateCore gives them.
	const TSharedPtr<GenericApplication>& Platform = FSlateApplicationBase::Get().GetPlatformApplication();
	ASSERT_TRUE(Platform.IsValid());
	// The base and the derived accessor must return the same object. That is why the flag set
	// below through one is visible through the other.
	EXPECT_EQ(Platform, App().GetPlatformApplication());
	EXPECT_FALSE(Platform->IsGamepadAttached());
	Platform->SetGamepadAttached(true);
	EXPECT_TRUE(FSlateApplication::Get().GetPlatformApplication()->IsGamepadAttached());
}

namespace
{
	// One row of the layout table: the inputs for the two slots, then the geometry they should
	// produce. Label becomes the test's name suffix, so it must be unique and hold only characters
	// that GoogleTest accepts in names.
	struct FBoxCase
	{
		const char* Label;
		float FirstFill;   // 0: auto width
		float SecondFill;  // 0: auto width
		// Zero means no cap: AutoThenFill passes 0 and its second slot still grows to 690.
		float SecondMax;
		float ExpectedFirstWidth;
		float ExpectedSecondX;
		float ExpectedSecondWidth;
	};

	// WithParamInterface adds only the parameter. TestWithParam would bring in a second
	// testing::Test base beside the one that FSlateTestDriver has.
	class HorizontalBoxLayout : public FSlateTestDriver, public ::testing::WithParamInterface<FBoxCase>
	{
	};
}

// Padding comes off the row before the fill slots share it. For FillThreeToOne, 800 - 10 leaves
// 790: the first slot gets 3/4, or 592.5, the second starts at 5 + 592.5 + 5 = 602.5 and gets the
// other 197.5. With an auto first slot, 800 - 110 leaves 690, which the last case cuts to 250.
TEST_P(HorizontalBoxLayout, SlotsShareTheRow)
{
	const FBoxCase& Case = GetParam();
	TSharedPtr<STestRecorder> First;
	TSharedPtr<STestRecorder> Second;
	// Expose writes the slot addresses here while the row is built, so each case can set its
	// sizing rule afterwards.
	SHorizontalBox::FSlot* FirstSlot = nullptr;
	SHorizontalBox::FSlot* SecondSlot = nullptr;
	Show(SNew(SHorizontalBox)
		+ SHorizontalBox::Slot().Expose(FirstSlot).Padding(5.0f, 0.0f)[SAssignNew(First, STestRecorder)]
		+ SHorizontalBox::Slot().Expose(SecondSlot)[SAssignNew(Second, STestRecorder)]);
	// The casts give both arms of the conditional the type void and drop the returned values.
	Case.FirstFill > 0.0f ? (void)FirstSlot->FillWidth(Case.FirstFill) : (void)FirstSlot->AutoWidth();
	Case.SecondFill > 0.0f ? (void)SecondSlot->FillWidth(Case.SecondFill) : (void)SecondSlot->AutoWidth();
	SecondSlot->MaxWidth(Case.SecondMax);
	// Show laid the row out before these rules were set, so another frame is needed before the
	// geometry is read.
	Tick();

	EXPECT_FLOAT_EQ(First->GetTickSpaceGeometry().GetLocalSize().X, Case.ExpectedFirstWidth);
	EXPECT_FLOAT_EQ(First->GetTickSpaceGeometry().GetAbsolutePosition().X, 5.0f);
	EXPECT_FLOAT_EQ(Second->GetTickSpaceGeometry().GetAbsolutePosition().X, Case.ExpectedSecondX);
	EXPECT_FLOAT_EQ(Second->GetTickSpaceGeometry().GetLocalSize().X, Case.ExpectedSecondWidth);
}

// The row is 800 wide; each child wants 100; the first slot has 5 of padding on each side.
INSTANTIATE_TEST_SUITE_P(Rules, HorizontalBoxLayout,
	::testing::Values(FBoxCase{"BothAuto", 0.0f, 0.0f, 0.0f, 100.0f, 110.0f, 100.0f},
		FBoxCase{"AutoThenFill", 0.0f, 1.0f, 0.0f, 100.0f, 110.0f, 690.0f},
		FBoxCase{"FillThreeToOne", 3.0f, 1.0f, 0.0f, 592.5f, 602.5f, 197.5f},
		FBoxCase{"FillCappedByMaxWidth", 0.0f, 1.0f, 250.0f, 100.0f, 110.0f, 250.0f}),
	[](const ::testing::TestParamInfo<FBoxCase>& Info) { return std::string(Info.param.Label); });

TEST_F(FSlateTestDriver, BoxOverridesReplaceTheDesiredSize)
{
	TSharedPtr<SBox> Box;
	Show(SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)
		[
			SAssignNew(Box, SBox).WidthOverride(50.0f).MinDesiredHeight(150.0f)[SNew(STestRecorder)]
		]);

	// The width override replaces the child's 100 with 50, while the minimum lifts its height from
	// 100 to 150.
	EXPECT_EQ(Box->GetDesiredSize(), FVector2D(50.0f, 150.0f));
	Box->SetMaxDesiredHeight(FOptionalSize(120.0f));
	// An empty FOptionalSize removes the minimum. The child's own height of 100 is under the new
	// maximum of 120, so it comes through unchanged after the next layout.
	Box->SetMinDesiredHeight(FOptionalSize());
	Tick();
	EXPECT_EQ(Box->GetDesiredSize(), FVector2D(50.0f, 100.0f));
}

TEST(SlateApplicationDeathTest, GetBeforeCreateIsFatal)
{
	// An application left over from another test would let Get succeed, so its absence is checked
	// first.
	ASSERT_FALSE(FSlateApplication::IsInitialized());
	EXPECT_DEATH(FSlateApplication::Get(), "FSlateApplication::Get called before FSlateApplication::Create");
}

TEST(SlateApplicationLifeTest, PlatformApplicationGivenAtCreationAnswersForThePlatform)
{
	class FPlatformWithPad : public GenericApplication
	{
	public:
		bool IsGamepadAttached() const override { return true; }
	};
	const TSharedPtr<GenericApplication> Platform = MakeShared<FPlatformWithPad>();
	FSlateApplication::Create(nullptr, Platform);
	EXPECT_EQ(FSlateApplicationBase::Get().GetPlatformApplication(), Platform);
	EXPECT_TRUE(FSlateApplicationBase::Get().GetPlatformApplication()->IsGamepadAttached());
	// No fixture cleans up here. Without this call the application would outlive the test and
	// break those that expect none.
	FSlateApplication::Shutdown();
}

TEST(SlateApplicationLifeTest, ShutdownClearsTheApplication)
{
	FSlateApplication::Create();
	EXPECT_TRUE(FSlateApplication::IsInitialized());
	EXPECT_TRUE(FSlateApplicationBase::IsInitialized());
	FSlateApplication::Shutdown();
	EXPECT_FALSE(FSlateApplication::IsInitialized());
	// Creation registers the application with the base as well, so shutdown has to clear both.
	EXPECT_FALSE(FSlateApplicationBase::IsInitialized());
}
