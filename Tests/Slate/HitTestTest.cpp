// Pointer events go to the deepest hit-testable widget under the cursor, as the visibilities of
// the widget and its ancestors allow.
#include "SlateTestDriver.h"
#include "Widgets/Layout/SConstraintCanvas.h"
#include "Widgets/SOverlay.h"

namespace
{
	// A case pairs the visibility of a container with that of its child and names the widget that
	// must hear a press first. The parameterised test builds the pair above a recorder that fills
	// the 800 x 600 window, so a press that passes through both still lands somewhere. The later
	// tests use the same layering to separate what can be hit from what an event bubbles through.
	// Recorders and containers leave the press unhandled, so it runs on to the ancestors and the
	// first log entry tells which widget was hit.
	struct FHitCase
	{
		// Used as the suffix of the test's name, so it must be unique among the cases.
		const char* Label;
		EVisibility ContainerVisibility;
		EVisibility ChildVisibility;
		// The first widget that receives the press.
		const char* ExpectedFirst;
	};

	class HitTestByVisibility : public FSlateTestDriver, public ::testing::WithParamInterface<FHitCase>
	{
	};
}

TEST_P(HitTestByVisibility, PressGoesToDeepestHitTestableWidget)
{
	const FHitCase& Case = GetParam();
	TSharedPtr<STestContainer> Front;
	Show(SNew(SOverlay)
		+ SOverlay::Slot()[SNew(STestRecorder).Name("back").Log(&Log).DesiredSize(FVector2D(800.0f, 600.0f))]
		+ SOverlay::Slot()
		[
			SAssignNew(Front, STestContainer).Name("front").Log(&Log).Visibility(Case.ContainerVisibility)
			[
				SNew(STestRecorder).Name("child").Log(&Log).Visibility(Case.ChildVisibility)
			]
		]);

	Log.clear();
	MoveMouse(50.0f, 50.0f);
	// Removes the entries of the move, so the first one left comes from the press.
	Log.clear();
	Press();

	// Asserted because reading the front of an empty log is undefined.
	ASSERT_FALSE(Log.empty());
	// Only the first entry counts: with both visible the log goes on with "front" after "child".
	EXPECT_EQ(Log.front(), std::string(Case.ExpectedFirst) + ":MouseDown");
}

// SelfHitTestInvisible takes out the widget alone, so a visible child is still hit;
// HitTestInvisible, Hidden and Collapsed on the container take out its child as well, and the
// press falls to "back". A child that cannot be hit leaves the press to a visible container.
INSTANTIATE_TEST_SUITE_P(Visibilities, HitTestByVisibility,
	::testing::Values(
		FHitCase{"AllVisible", EVisibility::Visible, EVisibility::Visible, "child"},
		FHitCase{"ChildHitTestInvisible", EVisibility::Visible, EVisibility::HitTestInvisible, "front"},
		FHitCase{"ChildSelfHitTestInvisible", EVisibility::Visible, EVisibility::SelfHitTestInvisible, "front"},
		FHitCase{"ChildHidden", EVisibility::Visible, EVisibility::Hidden, "front"},
		FHitCase{"ChildCollapsed", EVisibility::Visible, EVisibility::Collapsed, "front"},
		FHitCase{"ContainerSelfHitTestInvisible", EVisibility::SelfHitTestInvisible, EVisibility::Visible, "child"},
		FHitCase{"ContainerHitTestInvisible", EVisibility::HitTestInvisible, EVisibility::Visible, "back"},
		FHitCase{"ContainerHidden", EVisibility::Hidden, EVisibility::Visible, "back"},
		FHitCase{"ContainerCollapsed", EVisibility::Collapsed, EVisibility::Visible, "back"},
		FHitCase{"BothSelfHitTestInvisible", EVisibility::SelfHitTestInvisible, EVisibility::SelfHitTestInvisible, "back"}),
	[](const ::testing::TestParamInfo<FHitCase>& Info) { return std::string(Info.param.Label); });

TEST_F(FSlateTestDriver, ConstraintCanvasOverAWidgetTakesNoPressItselfButItsChildrenDo)
{
	// With the anchors at a single point the offset means position and size, so the child covers x
	// 0..100 and y 0..100 of a canvas that fills the window.
	Show(SNew(SOverlay)
		+ SOverlay::Slot()[SNew(STestRecorder).Name("back").Log(&Log).DesiredSize(FVector2D(800.0f, 600.0f))]
		+ SOverlay::Slot()
		[
			SNew(SConstraintCanvas)
			+ SConstraintCanvas::Slot()
			.Anchors(FAnchors(0.0f))
			.Offset(FMargin(0.0f, 0.0f, 100.0f, 100.0f))
			.Alignment(FVector2D::ZeroVector)
			[
				SNew(STestRecorder).Name("child").Log(&Log)
			]
		]);

	MoveMouse(50.0f, 50.0f);
	Log.clear();
	Press();
	Release();
	ASSERT_FALSE(Log.empty());
	EXPECT_EQ(Log.front(), "child:MouseDown");

	// Inside the canvas but outside its child.
	MoveMouse(400.0f, 300.0f);
	Log.clear();
	Press();
	Release();
	ASSERT_FALSE(Log.empty());
	EXPECT_EQ(Log.front(), "back:MouseDown") << "the canvas beside its child is transparent";
}

TEST_F(FSlateTestDriver, PressBubblesThroughAncestorsNotThroughSiblingsBelow)
{
	// Here the container is visible, unlike the canvas above, so it can be hit where its child
	// does not reach.
	Show(SNew(SOverlay)
		+ SOverlay::Slot()[SNew(STestRecorder).Name("back").Log(&Log).DesiredSize(FVector2D(800.0f, 600.0f))]
		+ SOverlay::Slot()[SNew(STestContainer).Name("front").Log(&Log)[SNew(STestRecorder).Name("child").Log(&Log)]]);

	MoveMouse(400.0f, 400.0f);
	Log.clear();
	Press();

	// The container fills the window but its child covers only the top-left 100 x 100; the
	// widget below the unhandling container is not its ancestor and hears nothing.
	EXPECT_EQ(Log, (FEventLog{"front:MouseDown"}));
}

TEST_F(FSlateTestDriver, SelfHitTestInvisibleAncestorsStillSeeTheBubblingEvent)
{
	Show(SNew(STestContainer).Name("outer").Log(&Log).Visibility(EVisibility::SelfHitTestInvisible)
		[
			SNew(STestRecorder).Name("leaf").Log(&Log)
		]);

	MoveMouse(10.0f, 10.0f);
	Log.clear();
	Press();

	// The outer container cannot be hit itself, but it is on the path to the leaf, and bubbling
	// follows that path.
	EXPECT_EQ(Log, (FEventLog{"leaf:MouseDown", "outer:MouseDown"}));
}
