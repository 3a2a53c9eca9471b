// Story: DPI scale. With the Slate method at 2.0 an ImGui window takes twice its size on screen and
// the ImGui canvas is half its size at scale 1 (the default canvas: the desktop, 1920 x 1080 in a
// headless run, extended to the viewport); with the ImGui method at 2.0 the font atlas is rebuilt
// at 26 pixels and text is drawn sharp, its glyphs' top and bottom edges going from the background
// to the text colour between two neighbouring pixels. With the default curve a 3840 x 2160 desktop
// draws ImGui at twice its size on a 1280 x 720 one, in viewports of the same size.
// The story depends on the desktop: the first two on the headless default, the last on -Desktop=.
#include "ImGuiStoryRun.h"

#include <gtest/gtest.h>

namespace
{
	bool IsTitleBar(const FColor& Pixel)
	{
		return FStoryFrame::IsNear(Pixel, FImGuiStoryRun::TitleBarActive) || FStoryFrame::IsNear(Pixel, FImGuiStoryRun::TitleBar);
	}

	// The widest run of title bar pixels in any row: the title bar's width on screen.
	int32 TitleBarWidthOnScreen(const FStoryFrame& Frame)
	{
		int32 Widest = 0;
		for (int32 Y = 0; Y < Frame.Height; ++Y)
		{
			Widest = FMath::Max(Widest, Frame.Count(FVector2D(0.0f, float(Y)), FVector2D(float(Frame.Width), float(Y + 1)), IsTitleBar));
		}
		return Widest;
	}

	int32 Brightness(const FColor& Pixel) { return (int32(Pixel.R) + int32(Pixel.G) + int32(Pixel.B)) / 3; }
}

TEST(ImGuiDPIScaleStory, SlateMethodDoublesAWindowOnScreenAndHalvesTheCanvas)
{
	ImGuiStory::RunInOwnProcess([]
	{
		FImGuiStoryRun Run;
		Run.WriteImGuiConfig("[/Script/ImGui.ImGuiSettings]\nDPIScale=(ScalingMethod=Slate,Scale=2.0,bScaleWithCurve=False)\n");
		if (!Run.Start({"-game", "-ResX=800", "-ResY=600"}))
		{
			return;
		}
		Run.Frames(3);
		const FImGuiTestGameDraw& Draw = Run.Draw("Game");
		EXPECT_EQ(Draw.DisplaySize, FVector2D(960.0f, 540.0f)) << "half the headless desktop, not of the 800 x 600 viewport";
		EXPECT_EQ(Draw.FontSize, 13.0f) << "the Slate method leaves ImGui's font alone";
		const float Width = Draw.TitleBar.Max.X - Draw.TitleBar.Min.X;
		EXPECT_NEAR(TitleBarWidthOnScreen(Run.Frame("Game")), 2.0f * Width, 12.0f) << "the borders take a few pixels";
	});
}

TEST(ImGuiDPIScaleStory, ImGuiMethodRebuildsTheFontAt26PixelsAndDrawsSharpText)
{
	ImGuiStory::RunInOwnProcess([]
	{
		FImGuiStoryRun Run;
		Run.WriteImGuiConfig("[/Script/ImGui.ImGuiSettings]\nDPIScale=(ScalingMethod=ImGui,Scale=2.0,bScaleWithCurve=False)\n");
		if (!Run.Start({"-game", "-ResX=800", "-ResY=600"}))
		{
			return;
		}
		Run.Frames(3);
		const FImGuiTestGameDraw& Draw = Run.Draw("Game");
		EXPECT_EQ(Draw.AtlasFontSize, 26.0f);
		EXPECT_EQ(Draw.FontSize, 26.0f);
		EXPECT_EQ(Draw.DisplaySize, FVector2D(1920.0f, 1080.0f)) << "the headless desktop, larger than the viewport";
		const float Width = Draw.TitleBar.Max.X - Draw.TitleBar.Min.X;
		EXPECT_NEAR(TitleBarWidthOnScreen(Run.Frame("Game")), Width, 4.0f) << "the window is not scaled in Slate";

		// The line "Frame N" between the title bar and the check box: white glyphs on the window's
		// dark background. Along each column, a glyph's top and bottom edges go from the background
		// to full white between two neighbouring pixels, where filtered or half-pixel placed text
		// would ramp through grey. (The renderer samples textures without filtering, so a 13 pixel
		// atlas scaled up would pass this too: the atlas size above tells the two apart. The stems'
		// left and right edges are shaded by Dear ImGui's rasteriser, which places the default
		// font's glyphs at fractional positions.)
		const FStoryFrame Frame = Run.Frame("Game");
		const FVector2D LineMin = FImGuiStoryRun::OnScreen(FVector2D(Draw.TitleBar.Min.X + 4.0f, Draw.TitleBar.Max.Y));
		const FVector2D LineMax = FImGuiStoryRun::OnScreen(FVector2D(Draw.TitleBar.Max.X - 40.0f, Draw.CheckBox.Min.Y));
		int32 CrispEdges = 0;
		int32 RampedEdges = 0;
		for (int32 X = FMath::FloorToInt(LineMin.X); X < FMath::FloorToInt(LineMax.X); ++X)
		{
			for (int32 Y = FMath::FloorToInt(LineMin.Y) + 1; Y + 1 < FMath::FloorToInt(LineMax.Y); ++Y)
			{
				const int32 Above = Brightness(Frame.Pixel(X, Y - 1));
				const int32 Here = Brightness(Frame.Pixel(X, Y));
				const int32 Below = Brightness(Frame.Pixel(X, Y + 1));
				CrispEdges += FMath::Abs(Below - Here) >= 200 ? 1 : 0;
				const bool bRamp = (Above < Here && Here < Below) || (Above > Here && Here > Below);
				RampedEdges += bRamp && Here > 60 && Here < 200 && FMath::Abs(Below - Above) >= 200 ? 1 : 0;
			}
		}
		EXPECT_GT(CrispEdges, 40) << "no text at 26 pixels";
		EXPECT_LT(RampedEdges * 10, CrispEdges) << RampedEdges << " edges ramp through grey, " << CrispEdges << " are crisp";
	});
}

// The default DPI curve in a running host: the scale is worked out once the engine knows the
// desktop's size, so a 3840 x 2160 desktop draws ImGui at scale 2 and a 1280 x 720 one at scale 1;
// the viewport is 1280 x 720 in both, since the desktop and not the viewport sets the scale.
TEST(ImGuiDPIScaleStory, DefaultCurveDrawsTwiceAsLargeOnA3840By2160Desktop)
{
	// Dear ImGui's title bar at scale 1: the default font's 13 pixels and the frame padding of 3
	// above and below.
	constexpr int32 UnscaledTitleBar = 19;
	const auto RunAt = [](const char* Desktop, float Scale)
	{
		FImGuiStoryRun Run;
		if (!Run.Start({"-game", "-ResX=1280", "-ResY=720", Desktop}))
		{
			return;
		}
		Run.Frames(3);
		const FImGuiTestGameDraw& Draw = Run.Draw("Game");
		EXPECT_EQ(Draw.FontSize, 13.0f * Scale);
		// The title bar's height on screen: the commonest length of the unbroken runs of title bar
		// pixels down the bar's columns (the title's glyphs cut some short, items below it lengthen
		// others), looked for from well above the bar to well below where a bar at scale 2 ends.
		const FStoryFrame Frame = Run.Frame("Game");
		const FVector2D Min = FImGuiStoryRun::OnScreen(Draw.TitleBar.Min);
		const FVector2D Max = FImGuiStoryRun::OnScreen(Draw.TitleBar.Max);
		TMap<int32, int32> ColumnsPerHeight;
		for (int32 X = FMath::FloorToInt(Min.X); X < FMath::FloorToInt(Max.X); ++X)
		{
			int32 Tallest = 0;
			int32 Length = 0;
			for (int32 Y = FMath::FloorToInt(Min.Y) - 20; Y < FMath::FloorToInt(Min.Y) + 3 * UnscaledTitleBar; ++Y)
			{
				Length = IsTitleBar(Frame.Pixel(X, Y)) ? Length + 1 : 0;
				Tallest = FMath::Max(Tallest, Length);
			}
			++ColumnsPerHeight.FindOrAdd(Tallest);
		}
		int32 Height = 0;
		for (const TPair<int32, int32>& Entry : ColumnsPerHeight)
		{
			Height = Entry.Value > ColumnsPerHeight.FindRef(Height) ? Entry.Key : Height;
		}
		EXPECT_NEAR(Height, UnscaledTitleBar * Scale, Scale) << "at " << Desktop;
	};
	ImGuiStory::RunInOwnProcess([&RunAt] { RunAt("-Desktop=1280x720", 1.0f); });
	ImGuiStory::RunInOwnProcess([&RunAt] { RunAt("-Desktop=3840x2160", 2.0f); });
}
