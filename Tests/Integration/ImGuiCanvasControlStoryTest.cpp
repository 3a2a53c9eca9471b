// Story: canvas control. In input mode, Left Shift and Left Alt held engage it: the wheel turned
// towards the person zooms out until the whole canvas fits the viewport, a right-button drag pans
// the canvas, and letting the keys go eases the zoom back while the pan stays. Dear ImGui sees the
// pointer through the canvas transform; the frame shows the surround of the canvas and the outline
// of the normal view while the control is engaged, and neither once it has eased back.
// The story does not depend on the desktop: it runs on the host's headless default (1920 x 1080),
// which is larger than its viewports.
#include "ImGuiStoryRun.h"

#include <gtest/gtest.h>

namespace
{
	// The decorations over the black game, blended at their alphas: the frame outline (222, 163, 9)
	// at half alpha, and the surround (0, 4, 32) at a quarter.
	bool IsFrameOutline(const FColor& Pixel) { return Pixel.R > 90 && Pixel.R < 130 && Pixel.G > 60 && Pixel.G < 100 && Pixel.B < 20; }
	bool IsSurround(const FColor& Pixel) { return Pixel.R == 0 && Pixel.G <= 2 && Pixel.B >= 5 && Pixel.B <= 12; }

	bool IsTitleBar(const FColor& Pixel)
	{
		return FStoryFrame::IsNear(Pixel, FImGuiStoryRun::TitleBarActive) || FStoryFrame::IsNear(Pixel, FImGuiStoryRun::TitleBar);
	}

	const FVector2D ViewportSize(640.0f, 480.0f);

	// Where Dear ImGui saw the pointer once it came to rest at the point of the viewport.
	FVector2D ImGuiPointerAt(FImGuiStoryRun& Run, const FVector2D& At)
	{
		Run.Hands("PIEContext0 move " + FImGuiStoryRun::Position(At));
		Run.Frames(2);
		return Run.Draw("PIEContext0").MousePosition;
	}
}

// Told the same under the project's UI scales: the engine scales every widget over the game, and the
// plugin's layout cancels that, so nothing the person sees or Dear ImGui receives changes.
class ImGuiCanvasControlStory : public testing::TestWithParam<float>
{
};

TEST_P(ImGuiCanvasControlStory, ShiftAltWheelZoomsOutRightDragPansAndReleaseEasesBackKeepingThePan)
{
	SKIP_STORY_WITHOUT_EDITOR();
	const float UIScale = GetParam();
	ImGuiStory::RunInOwnProcess([UIScale]
	{
		FImGuiStoryRun Run;
		if (UIScale != 1.0f)
		{
			Run.SetUIScale(UIScale);
		}
		if (!Run.Start({"-PIE=1", "-ResX=640", "-ResY=480"}))
		{
			return;
		}
		ASSERT_NEAR(Run.Loop->FindViewport(TEXT("PIEContext0"))->Client->GetDPIScale(), UIScale, 1e-5f)
			<< "the project's UI scale is not over the game";
		Run.Frames(2);
		Run.Hands("PIEContext0 console ImGui.ToggleInput");
		Run.Frames(2);
		const FVector2D Centre = ViewportSize * 0.5f;
		const FVector2D Right = Centre + FVector2D(100.0f, 0.0f);
		ASSERT_EQ(ImGuiPointerAt(Run, Right).X - ImGuiPointerAt(Run, Centre).X, 100.0f) << "the canvas is not at scale 1 to begin with";
		const FStoryFrame Plain = Run.Frame("PIEContext0");
		ASSERT_EQ(Plain.Count(FVector2D::ZeroVector, ViewportSize, IsFrameOutline), 0);
		ASSERT_EQ(Plain.Count(FVector2D::ZeroVector, ViewportSize, IsSurround), 0);

		// Engaged and zoomed out notch by notch at the top-left corner, past where the whole canvas
		// fits.
		const FVector2D Corner(1.0f, 1.0f);
		Run.Hands("PIEContext0 keydown LeftShift");
		Run.Hands("PIEContext0 keydown LeftAlt");
		Run.Frames(1);
		for (int32 Notch = 0; Notch < 40; ++Notch)
		{
			Run.Hands("PIEContext0 wheel -1 " + FImGuiStoryRun::Position(Corner));
			Run.Frames(1);
		}
		const float ZoomedOutStep = ImGuiPointerAt(Run, Right).X - ImGuiPointerAt(Run, Centre).X;
		EXPECT_NEAR(ZoomedOutStep, 100.0f * 3840.0f / ViewportSize.X, 8.0f) << "the 3840 pixels wide canvas does not fit the viewport";
		const FStoryFrame Engaged = Run.Frame("PIEContext0");
		EXPECT_GT(Engaged.Count(FVector2D::ZeroVector, ViewportSize, IsFrameOutline), 100) << "no outline of the normal view";
		// The canvas is 16:9 in a 4:3 viewport: the surround fills the bottom.
		EXPECT_GT(Engaged.Count(FVector2D(0.0f, 380.0f), ViewportSize, IsSurround), 640 * 60) << "no surround below the canvas";

		// A right-button drag pans: once the pointer has gone far enough for a drag, the canvas
		// moves with it.
		const FVector2D DragStart = Centre + FVector2D(FSlateApplication::Get().GetDragTriggerDistance() + 2.0f, 0.0f);
		const FVector2D DragEnd = DragStart + FVector2D(20.0f, 10.0f);
		const FVector2D BeforePan = ImGuiPointerAt(Run, DragStart);
		Run.Hands("PIEContext0 move " + FImGuiStoryRun::Position(Centre));
		Run.Hands("PIEContext0 down Right " + FImGuiStoryRun::Position(Centre));
		Run.Frames(1);
		for (const FVector2D& At : {DragStart, DragStart + FVector2D(10.0f, 5.0f), DragEnd})
		{
			Run.Hands("PIEContext0 move " + FImGuiStoryRun::Position(At));
			Run.Frames(1);
		}
		Run.Hands("PIEContext0 up Right " + FImGuiStoryRun::Position(DragEnd));
		Run.Frames(1);
		const FVector2D Pan = BeforePan - ImGuiPointerAt(Run, DragStart);
		EXPECT_NEAR(Pan.X, 20.0f * ZoomedOutStep / 100.0f, 2.0f);
		EXPECT_NEAR(Pan.Y, 10.0f * ZoomedOutStep / 100.0f, 2.0f);

		// Released: the zoom eases back over some frames, the pan stays.
		Run.Hands("PIEContext0 keyup LeftAlt");
		Run.Hands("PIEContext0 keyup LeftShift");
		Run.Frames(1);
		EXPECT_GT(Run.Frame("PIEContext0").Count(FVector2D::ZeroVector, ViewportSize, IsSurround), 0) << "gone at once, not eased";
		Run.Frames(60);
		EXPECT_EQ(ImGuiPointerAt(Run, Right).X - ImGuiPointerAt(Run, Centre).X, 100.0f) << "not back at scale 1";
		EXPECT_NEAR(ImGuiPointerAt(Run, Centre).X, Centre.X - 1.0f - Pan.X, 1.0f);
		EXPECT_NEAR(ImGuiPointerAt(Run, Centre).Y, Centre.Y - 1.0f - Pan.Y, 1.0f);
		const FStoryFrame Back = Run.Frame("PIEContext0");
		EXPECT_EQ(Back.Count(FVector2D::ZeroVector, ViewportSize, IsFrameOutline), 0) << "the outline stayed";
		EXPECT_EQ(Back.Count(FVector2D::ZeroVector, ViewportSize, IsSurround), 0) << "the surround stayed";

		// The game's window is drawn where the pan took it. (The probe is right of the title's text
		// and clear of the window's border.)
		const FImGuiTestGameRect Title = Run.Draw("PIEContext0").TitleBar;
		const FVector2D Probe(FMath::Lerp(Title.Min.X, Title.Max.X, 0.75f), Title.GetCenter().Y);
		EXPECT_TRUE(IsTitleBar(Back.Pixel(FImGuiStoryRun::OnScreen(Probe) + Pan))) << "the window is not where the pan took it";
		EXPECT_FALSE(IsTitleBar(Back.Pixel(FImGuiStoryRun::OnScreen(Probe))));
	});
}

INSTANTIATE_TEST_SUITE_P(UIScales, ImGuiCanvasControlStory, testing::Values(1.0f, 0.5f, 0.667f, 2.0f),
	[](const testing::TestParamInfo<float>& Info) { return "UIScale" + std::to_string(static_cast<int>(Info.param * 1000.0f + 0.5f)); });
