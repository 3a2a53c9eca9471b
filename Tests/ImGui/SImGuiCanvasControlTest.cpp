// The canvas control over the game viewport's ImGui widget, used the way a person uses it: Left
// Shift and Left Alt held in input mode engage it, the wheel zooms about the cursor between the
// fitting scale and 2, right and middle drags pan the canvas and move the frame, and after release
// the view eases back. What ImGui receives is read from the context's ImGuiIO (the mouse position
// maps through the canvas transform); what the control draws is read from the painted elements and
// the rendered pixels.
#include "Widgets/SImGuiCanvasControl.h"
#include "Widgets/SImGuiWidget.h"

#include "ImGuiViewportTest.h"

#include "Rendering/DrawElements.h"

#include <cmath>

namespace
{
	const FName CanvasBorderName(TEXT("SImGuiCanvasControl-CanvasBorder"));
	const FName FrameBorderName(TEXT("SImGuiCanvasControl-FrameBorder"));

	class SImGuiCanvasControlTest : public FImGuiViewportTest, public ::testing::WithParamInterface<float>
	{
	protected:
		void SetUp() override
		{
			UIScale = GetParam();
			FImGuiViewportTest::SetUp();
			StartPlugin();
			EnterInputMode();
			Widget = FindWidget<SImGuiWidget>(TEXT("SImGuiWidget"));
			Control = FindWidget<SImGuiCanvasControl>(TEXT("SImGuiCanvasControl"));
			ASSERT_TRUE(Widget.IsValid());
			ASSERT_TRUE(Control.IsValid());
		}

		void TearDown() override
		{
			Widget.Reset();
			Control.Reset();
			FImGuiViewportTest::TearDown();
		}

		template <typename WidgetType> TSharedPtr<WidgetType> FindWidget(const TCHAR* Type) const
		{
			TSharedPtr<SWidget> Found;
			FindByType(ViewportWidget, Type, Found);
			return StaticCastSharedPtr<WidgetType>(Found);
		}

		static void FindByType(const TSharedPtr<SWidget>& Root, const TCHAR* Type, TSharedPtr<SWidget>& OutFound)
		{
			if (!Root.IsValid() || OutFound.IsValid())
			{
				return;
			}
			if (Root->GetTypeAsString() == Type)
			{
				OutFound = Root;
				return;
			}
			FChildren* Children = Root->GetChildren();
			for (int32 Index = 0; Children && Index < Children->Num(); ++Index)
			{
				FindByType(Children->GetChildAt(Index), Type, OutFound);
			}
		}

		// The chord that engages the control, and letting go of it.
		void HoldCanvasChord()
		{
			KeyDown(EKeys::LeftShift);
			KeyDown(EKeys::LeftAlt);
		}
		void LetGoOfCanvasChord()
		{
			KeyUp(EKeys::LeftAlt);
			KeyUp(EKeys::LeftShift);
		}

		// Wheel notches (positive: away from the user, zooming in) with the cursor at the point.
		bool Wheel(float Notches, const FVector2D& At)
		{
			MoveMouse(At.X, At.Y);
			return FTestHands::Wheel(Notches);
		}

		// A drag with the button from one point to another, as a hand moves: the first move goes
		// just past the drag distance sideways, where the drag is detected, and the rest follows in
		// steps. Returns where the drag was detected: from there the dragged thing follows the hand.
		FVector2D Drag(EMouseButtons::Type Button, const FVector2D& From, const FVector2D& To)
		{
			MoveMouse(From.X, From.Y);
			Press(Button);
			const float Side = To.X >= From.X ? 1.0f : -1.0f;
			const FVector2D Detected = From + FVector2D(Side * (App().GetDragTriggerDistance() + 1.0f), 0.0f);
			MoveMouse(Detected.X, Detected.Y);
			for (int32 Step = 1; Step <= 3; ++Step)
			{
				const FVector2D At = Detected + (To - Detected) * (float(Step) / 3.0f);
				MoveMouse(At.X, At.Y);
			}
			Release(Button);
			return Detected;
		}

		float Scale() const { return Control->GetTransform().GetMatrix().Get(0, 0); }
		FVector2D Translation() const { return Control->GetTransform().GetTranslation(); }

		// The widget's rectangle on screen at the last frame.
		FSlateRect WidgetRect() const
		{
			const FGeometry& Geometry = Widget->GetPaintSpaceGeometry();
			return FSlateRect::FromPointAndExtent(Geometry.GetAbsolutePosition(), Geometry.GetAbsoluteSize());
		}

		// The ImGui position of the cursor at the point, as ImGui receives it at the next frame.
		// Slate routes no move to where the cursor already is, and ImGui would keep a position
		// mapped through an older transform: the hand steps off the point and back, and the frame
		// between shows ImGui took the step.
		FVector2D ImGuiMouseAt(const FVector2D& At)
		{
			MoveMouse(At.X + 1.0f, At.Y + 1.0f);
			Frame();
			const ImVec2 Off = IO().MousePos;
			MoveMouse(At.X, At.Y);
			Frame();
			const FVector2D Received(IO().MousePos.x, IO().MousePos.y);
			EXPECT_TRUE(Received.X != Off.x && Received.Y != Off.y) << "ImGui did not receive the move to the point";
			return Received;
		}

		// Boxes painted for the window at the last frame with the brush of that name.
		int32 PaintedBoxes(const FName& BrushName) const
		{
			const FSlateWindowElementList* Elements = App().FindWindowElementList(*Window);
			int32 Count = 0;
			for (const FSlateDrawElement& Element : Elements ? Elements->GetDrawElements() : TArray<FSlateDrawElement>())
			{
				const bool bBox = Element.GetElementType() == FSlateDrawElement::EElementType::ET_Box
					|| Element.GetElementType() == FSlateDrawElement::EElementType::ET_Border;
				Count += bBox && Element.GetBrush().GetResourceName() == BrushName ? 1 : 0;
			}
			return Count;
		}

		TSharedPtr<SImGuiWidget> Widget;
		TSharedPtr<SImGuiCanvasControl> Control;
	};

	FImGuiCanvasSizeInfo ViewportCanvas()
	{
		FImGuiCanvasSizeInfo Info;
		Info.SizeType = EImGuiCanvasSizeType::Viewport;
		return Info;
	}
}

TEST_P(SImGuiCanvasControlTest, OnlyLeftShiftWithLeftAltEngagesTheControl)
{
	const struct
	{
		const char* Name;
		FKey First;
		FKey Second;
		bool bEngages;
	} Cases[] = {
		{"left Shift, left Alt", EKeys::LeftShift, EKeys::LeftAlt, true},
		{"left Alt, left Shift", EKeys::LeftAlt, EKeys::LeftShift, true},
		{"right Shift, left Alt", EKeys::RightShift, EKeys::LeftAlt, false},
		{"left Shift, right Alt", EKeys::LeftShift, EKeys::RightAlt, false},
		{"left Shift, left Control", EKeys::LeftShift, EKeys::LeftControl, false},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		KeyDown(Case.First);
		KeyDown(Case.Second);
		Frame();
		EXPECT_EQ(Control->IsActive(), Case.bEngages);
		EXPECT_EQ(Control->GetVisibility(), Case.bEngages ? EVisibility::Visible : EVisibility::Hidden);

		// Letting go of either key releases it.
		KeyUp(Case.Second);
		EXPECT_FALSE(Control->IsActive());
		KeyUp(Case.First);
		Frame(20);
	}
}

TEST_P(SImGuiCanvasControlTest, WheelNotchZoomsByAThirtySecondBetweenTheFittingScaleAndTwo)
{
	HoldCanvasChord();
	const FVector2D Middle = WidgetRect().GetCenter();
	Wheel(1.0f, Middle);
	EXPECT_FLOAT_EQ(Scale(), 1.0f + 1.0f / 32.0f);
	Wheel(-1.0f, Middle);
	Wheel(-1.0f, Middle);
	EXPECT_FLOAT_EQ(Scale(), 1.0f - 1.0f / 32.0f);

	for (int32 Notch = 0; Notch < 40; ++Notch)
	{
		Wheel(1.0f, Middle);
	}
	EXPECT_FLOAT_EQ(Scale(), 2.0f) << "zooming in stops at 2";

	for (int32 Notch = 0; Notch < 80; ++Notch)
	{
		Wheel(-1.0f, Middle);
	}
	// The whole 3840 x 2160 canvas fits the widget: here its width decides.
	const FSlateRect Rect = WidgetRect();
	const float Fitting = FMath::Min(Rect.GetSize().X / 3840.0f, Rect.GetSize().Y / 2160.0f);
	EXPECT_FLOAT_EQ(Scale(), Fitting);
	Wheel(-1.0f, Middle);
	EXPECT_FLOAT_EQ(Scale(), Fitting) << "no further out";
}

TEST_P(SImGuiCanvasControlTest, InAWidgetLargerThanTwiceTheCanvasTheFittingScaleWinsOverTwo)
{
	// At a Slate scale of 0.1 the widget is ten times the viewport in its own units, so the canvas
	// fits at more than 2.
	FImGuiDPIScaleInfo ScaleInfo;
	ImGuiSettingsTest::StructField<FImGuiDPIScaleInfo, EImGuiDPIScaleMethod>(ScaleInfo, TEXT("ScalingMethod")) =
		EImGuiDPIScaleMethod::Slate;
	ImGuiSettingsTest::StructField<FImGuiDPIScaleInfo, float>(ScaleInfo, TEXT("Scale")) = 0.1f;
	ImGuiSettingsTest::StructField<FImGuiDPIScaleInfo, bool>(ScaleInfo, TEXT("bScaleWithCurve")) = false;
	EditSetting(TEXT("DPIScale"), ScaleInfo);
	Frame(2);
	const FSlateRect Rect = WidgetRect();
	const float Fitting = FMath::Min(Rect.GetSize().X / 384.0f, Rect.GetSize().Y / 216.0f);
	ASSERT_GT(Fitting, 2.0f);

	HoldCanvasChord();
	const FVector2D Middle = Rect.GetCenter();
	Wheel(-1.0f, Middle);
	EXPECT_NEAR(Scale(), Fitting, 1e-4f) << "a step that ends below the fitting scale";
	Wheel(1.0f, Middle);
	EXPECT_FLOAT_EQ(Scale(), 2.0f) << "a step that ends above it";
	// From 2 one notch in is still below the fitting scale.
	Wheel(1.0f, Middle);
	EXPECT_NEAR(Scale(), Fitting, 1e-4f);
}

TEST_P(SImGuiCanvasControlTest, ZoomKeepsTheCanvasPointUnderTheCursor)
{
	const FSlateRect Rect = WidgetRect();
	const struct
	{
		const char* Name;
		FVector2D At;
	} Cases[] = {
		{"top-left corner", Rect.GetTopLeft()},
		{"inside", Rect.GetTopLeft() + FVector2D(300.0f, 200.0f)},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		HoldCanvasChord();
		const FVector2D Before = ImGuiMouseAt(Case.At);
		for (const float Notches : {-8.0f, -8.0f, 4.0f})
		{
			Wheel(Notches, Case.At);
			const FVector2D After = ImGuiMouseAt(Case.At);
			// The translation is whole pixels: the point may move by up to a pixel on screen.
			const float Tolerance = 1.0f / Scale() + 0.01f;
			EXPECT_NEAR(After.X, Before.X, Tolerance) << "after " << Notches << " notches, scale " << Scale();
			EXPECT_NEAR(After.Y, Before.Y, Tolerance) << "after " << Notches << " notches, scale " << Scale();
			// And ImGui's positions are mapped through the new scale: ten pixels on screen are
			// ten over the scale in ImGui units.
			const FVector2D Beside = ImGuiMouseAt(Case.At + FVector2D(10.0f, 10.0f));
			EXPECT_NEAR(Beside.X - After.X, 10.0f / Scale(), 2.0f * Tolerance) << "after " << Notches << " notches";
			EXPECT_NEAR(Beside.Y - After.Y, 10.0f / Scale(), 2.0f * Tolerance) << "after " << Notches << " notches";
		}
		LetGoOfCanvasChord();
		Frame(30);
		ASSERT_FLOAT_EQ(Scale(), 1.0f);
	}
}

TEST_P(SImGuiCanvasControlTest, ReleaseEasesTheZoomBackInQuarterStepsAndKeepsThePan)
{
	HoldCanvasChord();
	const FSlateRect Rect = WidgetRect();
	const FVector2D To = Rect.GetCenter() + FVector2D(40.0f, 30.0f);
	const FVector2D Detected = Drag(EMouseButtons::Right, Rect.GetCenter(), To);
	const FVector2D Pan = Translation();
	ASSERT_EQ(Pan, To - Detected) << "the canvas moved with the hand";

	for (int32 Notch = 0; Notch < 16; ++Notch)
	{
		Wheel(-1.0f, Rect.GetCenter());
	}
	ASSERT_FLOAT_EQ(Scale(), 0.5f);
	LetGoOfCanvasChord();

	// A quarter of the remaining way at every tick, until within 1/32 of 1, then a snap.
	float Expected = 0.5f;
	int32 Ticks = 0;
	while (std::fabs(1.0f - Expected) > 1.0f / 32.0f)
	{
		Frame();
		Expected += (1.0f - Expected) * 0.25f;
		ASSERT_NEAR(Scale(), Expected, 1e-5f) << "tick " << Ticks;
		++Ticks;
		ASSERT_LT(Ticks, 30);
	}
	EXPECT_TRUE(Control->GetVisibility() == EVisibility::HitTestInvisible) << "painted, not hit while it returns";
	// The zoom offset (0.5 of the distance to the zoom point) still needs ticks of its own.
	Frame(30);
	EXPECT_FLOAT_EQ(Scale(), 1.0f);
	EXPECT_EQ(Translation(), Pan) << "zoom offset gone, pan kept";
	EXPECT_EQ(Control->GetVisibility(), EVisibility::Hidden);
}

TEST_P(SImGuiCanvasControlTest, RightDragPansTheCanvasAndMiddleDragMovesOnlyTheFrame)
{
	HoldCanvasChord();
	const FSlateRect Rect = WidgetRect();
	for (int32 Notch = 0; Notch < 16; ++Notch)
	{
		Wheel(-1.0f, Rect.GetTopLeft());
	}
	ASSERT_FLOAT_EQ(Scale(), 0.5f);
	const FVector2D Start = Rect.GetTopLeft() + FVector2D(200.0f, 150.0f);

	// A pan at half scale: the canvas follows the hand on screen, twice as far in ImGui units.
	const FVector2D BeforePan = ImGuiMouseAt(Start);
	const FVector2D PanTo = Start + FVector2D(60.0f, 20.0f);
	const FVector2D PanMove = PanTo - Drag(EMouseButtons::Right, Start, PanTo);
	EXPECT_EQ(Translation(), PanMove);
	EXPECT_FALSE(App().IsDragDropping());
	EXPECT_FALSE(App().GetMouseLockWidget().IsValid()) << "the drop releases the lock";
	const FVector2D AfterPan = ImGuiMouseAt(Start);
	EXPECT_NEAR(AfterPan.X, BeforePan.X - PanMove.X * 2.0f, 2.0f);
	EXPECT_NEAR(AfterPan.Y, BeforePan.Y - PanMove.Y * 2.0f, 2.0f);

	// The frame moves with the hand, and with it the whole canvas while the control is engaged...
	const FVector2D FrameTo = Start + FVector2D(-30.0f, 50.0f);
	const FVector2D FrameMove = FrameTo - Drag(EMouseButtons::Middle, Start, FrameTo);
	EXPECT_EQ(Translation(), PanMove + FrameMove);

	// ...but after the release only the pan stays, in ImGui units.
	LetGoOfCanvasChord();
	Frame(40);
	EXPECT_FLOAT_EQ(Scale(), 1.0f);
	EXPECT_EQ(Translation(), PanMove * 2.0f);
}

TEST_P(SImGuiCanvasControlTest, RightPressWhileAMiddleDragIsPendingIsNotHandled)
{
	HoldCanvasChord();
	const FVector2D At = WidgetRect().GetCenter();
	MoveMouse(At.X, At.Y);
	EXPECT_TRUE(Press(EMouseButtons::Right)) << "the control takes the press for a pan";
	Frame();
	EXPECT_FALSE(IO().MouseDown[1]);
	Release(EMouseButtons::Right);
	Frame();

	// The middle press holds the mouse for its drag: the right press finds no taker.
	EXPECT_TRUE(Press(EMouseButtons::Middle));
	EXPECT_FALSE(Press(EMouseButtons::Right));
	Frame();
	EXPECT_FALSE(IO().MouseDown[1]);

	// The drag that follows is still the frame's, which leaves no pan behind.
	MoveMouse(At.X + 10.0f, At.Y);
	MoveMouse(At.X + 40.0f, At.Y);
	EXPECT_EQ(Translation(), FVector2D(30.0f, 0.0f));
	Release(EMouseButtons::Right);
	Release(EMouseButtons::Middle);
	LetGoOfCanvasChord();
	Frame(40);
	EXPECT_EQ(Translation(), FVector2D(0.0f, 0.0f));
}

TEST_P(SImGuiCanvasControlTest, WheelZoomsAndStillReachesImGui)
{
	HoldCanvasChord();
	Wheel(-2.0f, WidgetRect().GetCenter());
	Frame();
	EXPECT_FLOAT_EQ(Scale(), 1.0f - 2.0f / 32.0f);
	EXPECT_FLOAT_EQ(IO().MouseWheel, -2.0f);
}

TEST_P(SImGuiCanvasControlTest, CanvasAsLargeAsTheCullingRectangleDrawsNoSurroundEvenShifted)
{
	// A widget of 960 x 540 pixels: at a quarter the canvas covers it exactly.
	const FSlateRect Before = WidgetRect();
	Window->Resize(FVector2D(960.0f + (ViewportWidth - Before.GetSize().X), 540.0f + (ViewportHeight - Before.GetSize().Y)));
	Frame(2);
	const FSlateRect Rect = WidgetRect();
	// Under a UI scale that the layout cancels, the size may be off by a float's last bits.
	ASSERT_NEAR(Rect.GetSize().X, 960.0f, 1e-3f);
	ASSERT_NEAR(Rect.GetSize().Y, 540.0f, 1e-3f);

	HoldCanvasChord();
	for (int32 Notch = 0; Notch < 24; ++Notch)
	{
		Wheel(-1.0f, Rect.GetTopLeft());
	}
	ASSERT_FLOAT_EQ(Scale(), 0.25f);
	Frame();
	EXPECT_EQ(PaintedBoxes(CanvasBorderName), 0);
	EXPECT_EQ(PaintedBoxes(FrameBorderName), 1) << "the frame is a quarter of the widget";

	const FVector2D To = Rect.GetCenter() + FVector2D(24.0f, 12.0f);
	const FVector2D Detected = Drag(EMouseButtons::Right, Rect.GetCenter(), To);
	ASSERT_EQ(Translation(), To - Detected);
	Frame();
	EXPECT_EQ(PaintedBoxes(CanvasBorderName), 0) << "shifted, the same size";

	Wheel(1.0f, Rect.GetTopLeft());
	Frame();
	EXPECT_EQ(PaintedBoxes(CanvasBorderName), 2) << "larger than the widget: surround and outline";
}

TEST_P(SImGuiCanvasControlTest, OutlinesShowWhileEngagedAndAreGoneAfterTheEasingBack)
{
	HoldCanvasChord();
	const FSlateRect Rect = WidgetRect();
	for (int32 Notch = 0; Notch < 16; ++Notch)
	{
		Wheel(-1.0f, Rect.GetTopLeft());
	}
	Frame();
	const FVector2D TopLeft = Rect.GetTopLeft();
	const int32 Left = int32(TopLeft.X);
	const int32 Top = int32(TopLeft.Y);
	// The canvas at half scale: 1920 x 1080 from the widget's corner, wider than the widget; the
	// frame is the widget's half, with its one-pixel outline in amber just outside.
	const int32 FrameRight = Left + int32(Rect.GetSize().X * 0.5f);
	const int32 FrameBottom = Top + int32(Rect.GetSize().Y * 0.5f);
	const FColor OnFrame = Pixel(FrameRight, Top + 40);
	EXPECT_GT(OnFrame.R, 60) << "frame outline";
	EXPECT_GT(OnFrame.R, OnFrame.B);
	EXPECT_GT(Pixel(Left + 40, FrameBottom).R, 60) << "frame outline";
	const FColor Inside = Pixel(FrameRight - 20, Top + 40);
	EXPECT_LT(Inside.R, 30) << "inside the frame nothing is drawn";

	// Zoomed out so far that the canvas is smaller than the widget, the surround shades the rest.
	for (int32 Notch = 0; Notch < 16; ++Notch)
	{
		Wheel(-1.0f, Rect.GetTopLeft());
	}
	Frame();
	const int32 CanvasBottom = Top + int32(std::floor(2160.0f * Scale()));
	const FColor Surround = Pixel(Left + 40, CanvasBottom + 20);
	EXPECT_GT(Surround.B, Surround.R) << "the blue surround below the canvas";
	EXPECT_GT(Surround.B, 0);

	LetGoOfCanvasChord();
	Frame(40);
	ASSERT_EQ(Control->GetVisibility(), EVisibility::Hidden);
	EXPECT_EQ(Pixel(FrameRight, Top + 40), Pixel(Left + 40, CanvasBottom + 20)) << "nothing left of the outlines";
	EXPECT_EQ(Pixel(Left + 40, CanvasBottom + 20), FColor(0, 0, 0, 255));
}

TEST_P(SImGuiCanvasControlTest, NeverEngagedInViewportCanvasModeAndReleasedWhenItStarts)
{
	HoldCanvasChord();
	ASSERT_TRUE(Control->IsActive());
	EditSetting(TEXT("CanvasSize"), ViewportCanvas());
	EXPECT_FALSE(Control->IsActive()) << "released at once";
	LetGoOfCanvasChord();
	Frame(40);

	HoldCanvasChord();
	Frame();
	EXPECT_FALSE(Control->IsActive());
	const FVector2D Middle = WidgetRect().GetCenter();
	Wheel(-4.0f, Middle);
	EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_P(SImGuiCanvasControlTest, ZoomUnderAStillCursorGivesImGuiTheCanvasPointNowUnderIt)
{
	// The zoom keeps the canvas point under the cursor up to the whole-pixel translation; away
	// from the pixel grid, what lies under the still cursor moves by up to a pixel.
	const FVector2D At = WidgetRect().GetTopLeft() + FVector2D(333.3f, 222.7f);
	HoldCanvasChord();
	const FVector2D Before = ImGuiMouseAt(At);
	float LargestShift = 0.0f;
	for (const float Notches : {-3.0f, -5.0f, 2.0f, -7.0f})
	{
		SCOPED_TRACE(Notches);
		const FVector2D Stale = FVector2D(IO().MousePos.x, IO().MousePos.y);
		Wheel(Notches, At);
		Frame(2);
		const FVector2D Seen(IO().MousePos.x, IO().MousePos.y);
		// Where a person's hand, moved off and back, finds the cursor on the canvas now.
		MoveMouse(At.X + 1.0f, At.Y);
		const FVector2D Fresh = ImGuiMouseAt(At);
		EXPECT_NEAR(Seen.X, Fresh.X, 1e-3f);
		EXPECT_NEAR(Seen.Y, Fresh.Y, 1e-3f);
		LargestShift = FMath::Max(LargestShift, (Fresh - Stale).Size());
	}
	ASSERT_GT(LargestShift, 0.01f) << "the zooms moved the canvas under the cursor";
	EXPECT_NEAR((ImGuiMouseAt(At) - Before).Size(), 0.0f, 4.0f / Scale());
	LetGoOfCanvasChord();
}

INSTANTIATE_TEST_SUITE_P(UIScales, SImGuiCanvasControlTest, ::testing::ValuesIn(ImGuiTestUIScales), ImGuiTestUIScaleName);
