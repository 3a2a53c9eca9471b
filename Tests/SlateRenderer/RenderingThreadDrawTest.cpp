// Frames drawn on the rendering thread: a tick hands its element lists over and returns, the next
// frame is painted into the other buffer meanwhile, and reading a frame back waits for it.
#include "RendererTestHelpers.h"
#include "ScratchDirectory.h"

#include "Brushes/SlateColorBrush.h"
#include "Framework/Application/SlateApplication.h"
#include "RenderingThread.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/SWindow.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <thread>

namespace
{
	class RenderingThreadDrawTest : public ::testing::Test
	{
	protected:
		RenderingThreadDrawTest()
		{
			Renderer = MakeShared<FSlateSDLRenderer>();
			Renderer->Initialize();
			FSlateApplication::Create(Renderer);
			Window = FSlateApplication::Get().AddWindow(SNew(SWindow).ClientSize(FVector2D(40.0f, 30.0f))
				[
					SNew(SImage).Image(&Brush)
				]);
			Target = Renderer->FindRenderTarget(*Window);
			StartRenderingThread();
		}

		~RenderingThreadDrawTest() override
		{
			ReleaseRenderingThread();
			StopRenderingThread();
			FSlateApplication::Shutdown();
		}

		// Holds the rendering thread in a command until ReleaseRenderingThread, or for at most a few
		// seconds, so a game thread that waits for drawing shows as a failure rather than a hang.
		void HoldRenderingThread(std::chrono::milliseconds AtMost = std::chrono::seconds(3))
		{
			const std::shared_future<void> Released = Release.get_future().share();
			ENQUEUE_RENDER_COMMAND(HoldForTest)([Released](FRHICommandListImmediate&) { Released.wait(); });
			Watchdog = std::thread([this, AtMost]
			{
				const auto Deadline = std::chrono::steady_clock::now() + AtMost;
				while (!bReleaseRequested && std::chrono::steady_clock::now() < Deadline)
				{
					std::this_thread::sleep_for(std::chrono::milliseconds(2));
				}
				bReleasedByWatchdog = !bReleaseRequested;
				Release.set_value();
			});
		}

		void ReleaseRenderingThread()
		{
			bReleaseRequested = true;
			if (Watchdog.joinable())
			{
				Watchdog.join();
			}
		}

		void SetBrushColour(const FLinearColor& Colour) { Brush = FSlateColorBrush(Colour); }

		FSlateColorBrush Brush{FLinearColor(0.0f, 1.0f, 0.0f)};
		TSharedPtr<FSlateSDLRenderer> Renderer;
		TSharedPtr<SWindow> Window;
		FSlateSDLRenderTarget* Target = nullptr;
		std::promise<void> Release;
		std::thread Watchdog;
		std::atomic<bool> bReleaseRequested{false};
		std::atomic<bool> bReleasedByWatchdog{false};
	};
}

TEST_F(RenderingThreadDrawTest, TickReturnsBeforeTheRenderingThreadDrawsTheFrame)
{
	ASSERT_NE(Target, nullptr);
	HoldRenderingThread();

	FSlateApplication::Get().Tick();

	EXPECT_FALSE(bReleasedByWatchdog) << "the tick waited for the rendering thread";
	EXPECT_EQ(Renderer->GetFrameStats().FramesDrawn, 0u);
	ReleaseRenderingThread();
	// Reading the frame back waits for it.
	ASSERT_EQ(Renderer->FindRenderTarget(*Window), Target);
	EXPECT_EQ(Target->GetFrameCount(), 1u);
	FColor Colour(ForceInit);
	ASSERT_TRUE(Target->GetPixel(20, 15, Colour));
	EXPECT_EQ(Colour, FColor(0, 255, 0));
}

TEST_F(RenderingThreadDrawTest, NextFramePaintedMeanwhileLeavesTheFrameInFlightAsItWas)
{
	ASSERT_NE(Target, nullptr);
	HoldRenderingThread();
	FSlateApplication::Get().Tick();
	// Between the two frames' drawing, on the rendering thread: what the first frame left.
	FColor BetweenFrames(ForceInit);
	FSlateSDLRenderTarget* const Drawn = Target;
	ENQUEUE_RENDER_COMMAND(ProbeForTest)([Drawn, &BetweenFrames](FRHICommandListImmediate&) { Drawn->GetPixel(20, 15, BetweenFrames); });

	// The second frame is painted red while the first, green, is not drawn yet.
	SetBrushColour(FLinearColor(1.0f, 0.0f, 0.0f));
	FSlateApplication::Get().Tick();
	EXPECT_FALSE(bReleasedByWatchdog) << "the second tick waited for the first frame to be drawn";
	ReleaseRenderingThread();

	ASSERT_EQ(Renderer->FindRenderTarget(*Window), Target);
	EXPECT_EQ(BetweenFrames, FColor(0, 255, 0));
	EXPECT_EQ(Target->GetFrameCount(), 2u);
	FColor Last(ForceInit);
	ASSERT_TRUE(Target->GetPixel(20, 15, Last));
	EXPECT_EQ(Last, FColor(255, 0, 0));
	EXPECT_EQ(Renderer->GetFrameStats().FramesDrawn, 2u);
}

TEST_F(RenderingThreadDrawTest, ThirdFrameWaitsUntilTheFirstIsDrawnBecauseItReusesItsBuffer)
{
	ASSERT_NE(Target, nullptr);
	HoldRenderingThread(std::chrono::milliseconds(200));
	FSlateApplication::Get().Tick();
	FSlateApplication::Get().Tick();
	// Two frames are in flight: the third tick gets the first one's buffer only once it is drawn,
	// which the watchdog's release allows.
	FSlateApplication::Get().Tick();
	EXPECT_TRUE(bReleasedByWatchdog);
	EXPECT_GT(Renderer->GetFrameStats().GameThreadWaitSeconds, 0.0);
	ReleaseRenderingThread();
	ASSERT_EQ(Renderer->FindRenderTarget(*Window), Target);
	EXPECT_EQ(Target->GetFrameCount(), 3u);
}

TEST_F(RenderingThreadDrawTest, ResizedWindowsNextFrameAndScreenshotHaveTheNewSize)
{
	ASSERT_NE(Target, nullptr);
	FSlateApplication::Get().Tick();
	Window->Resize(FVector2D(60.0f, 20.0f));
	FSlateApplication::Get().Tick();

	ASSERT_EQ(Renderer->FindRenderTarget(*Window), Target);
	EXPECT_EQ(Target->GetSize(), FIntPoint(60, 20));
	FColor Corner(ForceInit);
	ASSERT_TRUE(Target->GetPixel(59, 19, Corner)) << "the new frame reaches the new corner";
	EXPECT_EQ(Corner, FColor(0, 255, 0));
	TArray<FColor> Pixels;
	ASSERT_TRUE(Target->ReadPixels(Pixels));
	EXPECT_EQ(Pixels.Num(), 60 * 20);

	// The width and height of a PNG file stand big-endian in its header chunk, from byte 16.
	FScratchDirectory Scratch;
	const std::string Path = Scratch.NativePath() + "/Resized.png";
	ASSERT_TRUE(Target->SaveScreenshot(FString(UTF8_TO_TCHAR(Path.c_str()))));
	unsigned char Header[24] = {};
	std::ifstream(Path, std::ios::binary).read(reinterpret_cast<char*>(Header), sizeof(Header));
	const auto BigEndian = [&Header](int32 At) { return (Header[At] << 24) | (Header[At + 1] << 16) | (Header[At + 2] << 8) | Header[At + 3]; };
	EXPECT_EQ(BigEndian(16), 60);
	EXPECT_EQ(BigEndian(20), 20);
}
