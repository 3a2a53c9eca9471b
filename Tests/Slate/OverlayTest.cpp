// Overlay slots are ordered by Z-order: the highest paints last and is hit first.
#include "SlateTestDriver.h"
#include "Widgets/SOverlay.h"

TEST_F(FSlateTestDriver, OverlayKeepsSlotsInZOrderWhateverTheOrderOfAdding)
{
	TSharedPtr<SOverlay> Overlay;
	Show(SAssignNew(Overlay, SOverlay));
	Overlay->AddSlot(10)[SNew(STestRecorder).Name("ten").Log(&Log).bHandleMouse(true)];
	Overlay->AddSlot(-5)[SNew(STestRecorder).Name("minus").Log(&Log).bHandleMouse(true)];
	Overlay->AddSlot(3)[SNew(STestRecorder).Name("three").Log(&Log).bHandleMouse(true)];
	// With no argument the slot takes the highest Z-order so far plus one: 10 + 1 = 11.
	Overlay->AddSlot()[SNew(STestRecorder).Name("top").Log(&Log).Visibility(EVisibility::HitTestInvisible)];
	// Show ran its frame while the overlay was empty, so the new slots need one of their own
	// before the pointer can find them.
	Tick();

	FChildren* Children = Overlay->GetChildren();
	ASSERT_EQ(Children->Num(), 4);

	MoveMouse(10.0f, 10.0f);
	Log.clear();
	Press();
	// The unordered slot went above all (Z 11) but lets the pointer through; "ten" is next.
	EXPECT_EQ(Log, (FEventLog{"ten:MouseDown"}));
}

TEST_F(FSlateTestDriver, OverlayPaintsHigherZOrderOnHigherLayers)
{
	TSharedPtr<SOverlay> Overlay;
	TSharedPtr<STestRecorder> Low;
	TSharedPtr<STestRecorder> High;
	Show(SAssignNew(Overlay, SOverlay));
	// High is added first, so an overlay that merely kept the order of adding would fail.
	Overlay->AddSlot(5)[SAssignNew(High, STestRecorder)];
	Overlay->AddSlot(1)[SAssignNew(Low, STestRecorder)];

	// Arranges by hand with the geometry left by Show's frame. The arranged order is back to
	// front: index 0 is Z 1, index 1 is Z 5.
	FArrangedChildren Arranged(EVisibility::Visible);
	Overlay->ArrangeChildren(Overlay->GetTickSpaceGeometry(), Arranged);
	ASSERT_EQ(Arranged.Num(), 2);
	EXPECT_EQ(Arranged[0].Widget, StaticCastSharedPtr<SWidget>(Low).ToSharedRef());
	EXPECT_EQ(Arranged[1].Widget, StaticCastSharedPtr<SWidget>(High).ToSharedRef());
}

TEST_F(FSlateTestDriver, OverlayRemovesTheSlotOfAWidget)
{
	TSharedPtr<SOverlay> Overlay;
	TSharedPtr<STestRecorder> Removed;
	Show(SAssignNew(Overlay, SOverlay));
	Overlay->AddSlot(1)[SNew(STestRecorder).Name("kept").Log(&Log).bHandleMouse(true)];
	// It lies above "kept" (Z 2 over Z 1) and would take the press if its slot survived.
	Overlay->AddSlot(2)[SAssignNew(Removed, STestRecorder).Name("removed").Log(&Log).bHandleMouse(true)];

	EXPECT_TRUE(Overlay->RemoveSlot(Removed.ToSharedRef()));
	// The slot is already gone, so a second removal finds nothing and says so.
	EXPECT_FALSE(Overlay->RemoveSlot(Removed.ToSharedRef()));
	Tick();
	MoveMouse(10.0f, 10.0f);
	Log.clear();
	Press();

	EXPECT_EQ(Overlay->GetNumWidgets(), 1);
	EXPECT_EQ(Log, (FEventLog{"kept:MouseDown"}));
}
