// A scale box that ignores the inherited scale around a DPI scaler around a constraint canvas:
// the canvas child covers the window at the DPI scale, whatever scale the parents apply.
#include "SlateTestDriver.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SConstraintCanvas.h"
#include "Widgets/Layout/SDPIScaler.h"
#include "Widgets/Layout/SScaleBox.h"

namespace
{
	class ScaleLayoutTest : public FSlateTestDriver
	{
	protected:
		// The layout a viewport overlay gets: scale box, DPI scaler read through a getter,
		// constraint canvas stretching its child with a one-pixel offset.
		TSharedRef<SWidget> MakeLayout()
		{
			return SNew(SScaleBox)
				.IgnoreInheritedScale(true)
				.HAlign(HAlign_Fill)
				.VAlign(VAlign_Fill)
				.Visibility(EVisibility::SelfHitTestInvisible)
				[
					SNew(SDPIScaler)
					.DPIScale_Lambda([this]() { return DPIScale; })
					.Visibility(EVisibility::SelfHitTestInvisible)
					[
						SNew(SConstraintCanvas)
						+ SConstraintCanvas::Slot()
							.Anchors(FAnchors(0.0f, 0.0f, 1.0f, 1.0f))
							.AutoSize(true)
							.Offset(FMargin(1.0f, 1.0f, 0.0f, 1.0f))
							.Alignment(FVector2D::ZeroVector)
						[
							SAssignNew(Child, STestRecorder).Name("child").Log(&Log).bHandleMouse(true).DesiredSize(FVector2D(10.0f, 10.0f))
						]
					]
				];
		}

		float DPIScale = 2.0f;
		TSharedPtr<STestRecorder> Child;
	};

	void ExpectTransform(const FGeometry& Geometry, float Scale, const FVector2D& Translation)
	{
		const FSlateRenderTransform& Render = Geometry.GetAccumulatedRenderTransform();
		float A = 0.0f, B = 0.0f, C = 0.0f, D = 0.0f;
		Render.GetMatrix().GetMatrix(A, B, C, D);
		EXPECT_FLOAT_EQ(A, Scale);
		EXPECT_FLOAT_EQ(B, 0.0f);
		EXPECT_FLOAT_EQ(C, 0.0f);
		EXPECT_FLOAT_EQ(D, Scale);
		EXPECT_FLOAT_EQ(Render.GetTranslation().X, Translation.X);
		EXPECT_FLOAT_EQ(Render.GetTranslation().Y, Translation.Y);
		EXPECT_FLOAT_EQ(Geometry.Scale, Scale);
	}
}

TEST_F(ScaleLayoutTest, ChildCoversTheWindowAtTheDPIScale)
{
	Show(MakeLayout());

	const FGeometry& Geometry = Child->GetTickSpaceGeometry();
	// 800 x 600 pixels at scale 2 are 400 x 300 units, less the offsets (1 left, 0 right, 1 top, 1 bottom).
	EXPECT_FLOAT_EQ(Geometry.GetLocalSize().X, 399.0f);
	EXPECT_FLOAT_EQ(Geometry.GetLocalSize().Y, 298.0f);
	ExpectTransform(Geometry, 2.0f, FVector2D(2.0f, 2.0f));
}

TEST_F(ScaleLayoutTest, InheritedScaleIsCancelled)
{
	const struct
	{
		const char* Name;
		float ParentScale;
		float WindowScale;
	} Cases[] = {
		{"a DPI scaler of 1.5 above", 1.5f, 1.0f},
		{"the window's DPI scale of 2", 1.0f, 2.0f},
		{"both", 1.5f, 2.0f},
	};
	Show(MakeLayout());
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Window->SetDPIScaleFactor(Case.WindowScale);
		Window->SetContent(SNew(SDPIScaler).DPIScale(Case.ParentScale)[MakeLayout()]);
		Tick();

		const FGeometry& Geometry = Child->GetTickSpaceGeometry();
		EXPECT_FLOAT_EQ(Geometry.GetLocalSize().X, 399.0f);
		EXPECT_FLOAT_EQ(Geometry.GetLocalSize().Y, 298.0f);
		ExpectTransform(Geometry, 2.0f, FVector2D(2.0f, 2.0f));
	}
}

// The window's DPI scale: its pixels stay, its content is laid out, painted and hit in units twice
// as large. A widget in the far corner shows where painting and hit testing would part.
TEST_F(FSlateTestDriver, WindowDPIScaleLaysTheContentOutInUnitsOfTheScale)
{
	TSharedPtr<STestRecorder> Corner;
	Window->SetDPIScaleFactor(2.0f);
	Show(SNew(SBox).HAlign(HAlign_Right).VAlign(VAlign_Bottom)
		[
			SAssignNew(Corner, STestRecorder).Name("corner").Log(&Log).DesiredSize(FVector2D(10.0f, 10.0f))
		]);

	EXPECT_EQ(Window->GetSizeInScreen(), FVector2D(800.0f, 600.0f));
	const FGeometry& Geometry = Corner->GetTickSpaceGeometry();
	EXPECT_EQ(Geometry.GetLocalSize(), FVector2D(10.0f, 10.0f));
	EXPECT_EQ(Geometry.GetAbsoluteSize(), FVector2D(20.0f, 20.0f));
	EXPECT_EQ(Geometry.GetAbsolutePosition(), FVector2D(780.0f, 580.0f));
	MoveMouse(795.0f, 595.0f);
	EXPECT_EQ(Corner->LastMoveLocal, FVector2D(7.5f, 7.5f)) << "the corner is hit where it is painted";
}

TEST_F(ScaleLayoutTest, DPIScaleIsReadAtEveryLayoutPass)
{
	Show(MakeLayout());
	DPIScale = 4.0f;
	Tick();

	const FGeometry& Geometry = Child->GetTickSpaceGeometry();
	EXPECT_FLOAT_EQ(Geometry.GetLocalSize().X, 199.0f);
	EXPECT_FLOAT_EQ(Geometry.GetLocalSize().Y, 148.0f);
	ExpectTransform(Geometry, 4.0f, FVector2D(4.0f, 4.0f));
}

TEST_F(ScaleLayoutTest, InputReachesTheChildInItsOwnUnits)
{
	Show(MakeLayout());

	// Screen (202, 102) is local ((202 - 2) / 2, (102 - 2) / 2).
	MoveMouse(202.0f, 102.0f);

	EXPECT_EQ(Child->LastMoveLocal, FVector2D(100.0f, 50.0f));
	MoveMouse(1.0f, 1.0f);
	Log.clear();
	Press();
	EXPECT_TRUE(Log.empty()) << "the one-pixel offset at scale 2 leaves (0..2) uncovered";
}

TEST_F(FSlateTestDriver, ConstraintCanvasPlacesPinnedSlotsByAnchorOffsetAndAlignment)
{
	TSharedPtr<STestRecorder> Pinned;
	Show(SNew(SConstraintCanvas)
		+ SConstraintCanvas::Slot()
			.Anchors(FAnchors(0.5f, 1.0f))
			.Offset(FMargin(10.0f, -20.0f, 40.0f, 30.0f))
			.Alignment(FVector2D(0.5f, 1.0f))
		[
			SAssignNew(Pinned, STestRecorder)
		]);

	const FGeometry& Geometry = Pinned->GetTickSpaceGeometry();
	// Anchor (400, 600) plus offset (10, -20) less alignment times size (20, 30).
	EXPECT_EQ(Geometry.GetAbsolutePosition(), FVector2D(390.0f, 550.0f));
	EXPECT_EQ(Geometry.GetLocalSize(), FVector2D(40.0f, 30.0f));
}

TEST(ConstraintCanvas, ArrangesSlotsByZOrderAndKeepsSlotOrderBetweenEqualZOrders)
{
	// Slot order and the z-orders given to the slots; arranged order expected.
	const float ZOrders[] = {2.0f, 0.0f, 1.0f, 0.0f, -1.0f, 1.0f};
	const int32 Expected[] = {4, 1, 3, 2, 5, 0};

	TSharedRef<SConstraintCanvas> Canvas = SNew(SConstraintCanvas);
	TArray<TSharedRef<SWidget>> Children;
	for (const float ZOrder : ZOrders)
	{
		TSharedRef<SWidget> Child = SNew(STestRecorder);
		Children.Add(Child);
		Canvas->AddSlot().ZOrder(ZOrder)[Child];
	}

	FArrangedChildren Arranged(EVisibility::All);
	Canvas->ArrangeChildren(FGeometry::MakeRoot(FVector2D(100.0f, 100.0f), FSlateLayoutTransform()), Arranged);
	ASSERT_EQ(Arranged.Num(), 6);
	for (int32 Position = 0; Position < 6; ++Position)
	{
		EXPECT_EQ(Arranged[Position].GetWidgetPtr(), &Children[Expected[Position]].Get()) << "position " << Position;
	}
}

TEST(WindowDPIScaleDeathTest, ScaleOfZeroIsFatal)
{
	const TSharedRef<SWindow> Window = SNew(SWindow);
	EXPECT_DEATH(Window->SetDPIScaleFactor(0.0f), "SWindow.cpp: a DPI scale factor of 0.000000; it must be above 0");
}
