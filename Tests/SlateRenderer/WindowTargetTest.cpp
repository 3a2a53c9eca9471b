// The renderer behind the Slate application: every window gets an offscreen target that follows
// its size, and a tick draws what the window painted.
#include "RendererTestHelpers.h"

#include "Brushes/SlateColorBrush.h"
#include "Framework/Application/SlateApplication.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SWindow.h"
#include "Layout/PaintGeometry.h"
#include "HAL/PlatformTLS.h"
#include "RenderingThread.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace
{
	// Fixture for windows without a display: one renderer is shared by the application and the
	// tests, and each window made here is filled by a single brush. A pixel of that brush's colour
	// therefore shows that the window was painted there. The fixture starts no rendering thread.
	class WindowTargetTest : public ::testing::Test
	{
	protected:
		WindowTargetTest()
		{
			// The renderer is initialized before the application receives it, and the same object
			// stays in the fixture so that tests can look up the targets behind their windows.
			Renderer = MakeShared<FSlateSDLRenderer>();
			Renderer->Initialize();
			FSlateApplication::Create(Renderer);
		}
		// A destructor's body runs before the members are destroyed, so the brush and the renderer
		// still exist while the application shuts down.
		~WindowTargetTest() override { FSlateApplication::Shutdown(); }

		// The image gets the address of the fixture's brush, not a brush of its own, so the window
		// must not be painted after the fixture is gone.
		TSharedRef<SWindow> AddWindowShowingBrush(const FVector2D& Size)
		{
			TSharedRef<SWindow> Window = SNew(SWindow).ClientSize(Size)
				[
					SNew(SImage).Image(&Brush)
				];
			return FSlateApplication::Get().AddWindow(Window);
		}

		// EXPECT is used because gtest's ASSERT macros return without a value and do not compile
		// in a function that returns one. A missing target or pixel is reported here and leaves
		// the zeroed colour, which then also fails the caller's comparison with green.
		FColor Probe(const SWindow& Window, int32 X, int32 Y) const
		{
			FColor Color(ForceInit);
			const FSlateSDLRenderTarget* Target = Renderer->FindRenderTarget(Window);
			EXPECT_TRUE(Target && Target->GetPixel(X, Y, Color)) << "no pixel at " << X << ", " << Y;
			return Color;
		}

		FSlateColorBrush Brush{FLinearColor(0.0f, 1.0f, 0.0f)};
		TSharedPtr<FSlateSDLRenderer> Renderer;
	};
}

TEST_F(WindowTargetTest, TickDrawsEachWindowIntoItsOwnTargetOfItsSize)
{
	const TSharedRef<SWindow> Small = AddWindowShowingBrush(FVector2D(40.0f, 30.0f));
	const TSharedRef<SWindow> Large = AddWindowShowingBrush(FVector2D(80.0f, 60.0f));
	FSlateApplication::Get().Tick();

	ASSERT_NE(Renderer->FindRenderTarget(*Small), nullptr);
	ASSERT_NE(Renderer->FindRenderTarget(*Large), nullptr);
	EXPECT_NE(Renderer->FindRenderTarget(*Small), Renderer->FindRenderTarget(*Large));
	EXPECT_EQ(Renderer->FindRenderTarget(*Small)->GetSize(), FIntPoint(40, 30));
	EXPECT_EQ(Renderer->FindRenderTarget(*Large)->GetSize(), FIntPoint(80, 60));
	// Pixels count from zero, so the last one of a 40 x 30 target is (39, 29). Finding green there
	// shows that the image reaches the far corner and not just the middle.
	EXPECT_EQ(Probe(*Small, 39, 29), FColor(0, 255, 0));
	EXPECT_EQ(Probe(*Large, 79, 59), FColor(0, 255, 0));
}

TEST_F(WindowTargetTest, TargetFollowsTheWindowSize)
{
	const TSharedRef<SWindow> Window = AddWindowShowingBrush(FVector2D(40.0f, 30.0f));
	// This tick draws at the old size first, so the second tick has to change a target that
	// already holds a frame.
	FSlateApplication::Get().Tick();
	Window->Resize(FVector2D(50.0f, 20.0f));
	FSlateApplication::Get().Tick();

	ASSERT_NE(Renderer->FindRenderTarget(*Window), nullptr);
	EXPECT_EQ(Renderer->FindRenderTarget(*Window)->GetSize(), FIntPoint(50, 20));
	// Column 49 lies beyond the old width of 40, so this pixel can only be read once the target
	// has grown.
	EXPECT_EQ(Probe(*Window, 49, 19), FColor(0, 255, 0));
}

TEST_F(WindowTargetTest, DestroyedWindowLosesItsTarget)
{
	const TSharedRef<SWindow> Window = AddWindowShowingBrush(FVector2D(40.0f, 30.0f));
	FSlateApplication::Get().Tick();
	// Without this check the null result further down could also mean that the window never had a
	// target.
	ASSERT_NE(Renderer->FindRenderTarget(*Window), nullptr);

	FSlateApplication::Get().DestroyWindowImmediately(Window);
	// The local shared reference keeps the SWindow object alive after its destruction in the
	// application, so it can still serve as the key for the lookup.
	EXPECT_EQ(Renderer->FindRenderTarget(*Window), nullptr);
	EXPECT_FALSE(Renderer->SaveWindowScreenshot(*Window, FString(TEXT("/nonexistent/never.png"))));
}

TEST(WindowTargetOnDisplayTest, RealWindowKeepsItsLastFrameForProbes)
{
	// SDL's dummy video driver gives windows without a display.
	setenv("SDL_VIDEODRIVER", "dummy", 1);
	// SDL reads the variable when its video subsystem starts, so it has to be set before the
	// renderer is initialized.
	FSlateSDLRenderer Renderer(ESlateSDLTargetType::Window);
	ASSERT_TRUE(Renderer.Initialize());
	ASSERT_EQ(Renderer.GetWindowTargetType(), ESlateSDLTargetType::Window);

	// There is no Slate application in this test: the target is created by hand and the element
	// list goes straight to the renderer.
	const TSharedRef<FSlateSDLRenderTarget> Target =
		Renderer.CreateRenderTarget(FIntPoint(32, 24), ESlateSDLTargetType::Window, FString(TEXT("Probe")));
	ASSERT_EQ(Target->GetType(), ESlateSDLTargetType::Window);

	FSlateWindowElementList List;
	const FSlateColorBrush Brush(FLinearColor::White);
	// The box starts at (8, 8) and is 8 pixels wide and high, so it covers pixels 8 to 15 both
	// ways: (12, 12) is inside and (20, 20) outside. The white brush takes on the blue tint
	// unchanged.
	FSlateDrawElement::MakeBox(List, 0, FPaintGeometry(FVector2D(8.0f, 8.0f), FVector2D(8.0f, 8.0f), 1.0f), &Brush,
		ESlateDrawEffect::None, FLinearColor(0.0f, 0.0f, 1.0f));
	Renderer.DrawElementList(*Target, List);

	FColor Inside(ForceInit);
	FColor Outside(ForceInit);
	ASSERT_TRUE(Target->GetPixel(12, 12, Inside));
	ASSERT_TRUE(Target->GetPixel(20, 20, Outside));
	EXPECT_EQ(Inside, FColor(0, 0, 255));
	// FColor's alpha defaults to 255, so the untouched background is expected to be opaque black.
	EXPECT_EQ(Outside, FColor(0, 0, 0));
}

TEST(WindowTargetOnDisplayTest, EachWindowOpensWhereItsSlateWindowIsAndMovesWithIt)
{
	setenv("SDL_VIDEODRIVER", "dummy", 1);
	const TSharedRef<FSlateSDLRenderer> Renderer = MakeShared<FSlateSDLRenderer>(ESlateSDLTargetType::Window);
	ASSERT_TRUE(Renderer->Initialize());
	FSlateApplication::Create(Renderer);
	const TSharedRef<SWindow> Left = FSlateApplication::Get().AddWindow(
		SNew(SWindow).ScreenPosition(FVector2D(0.0f, 0.0f)).ClientSize(FVector2D(64.0f, 48.0f)));
	// The left window is 64 wide, so a right one at x = 64 touches it without overlapping.
	const TSharedRef<SWindow> Right = FSlateApplication::Get().AddWindow(
		SNew(SWindow).ScreenPosition(FVector2D(64.0f, 0.0f)).ClientSize(FVector2D(64.0f, 48.0f)));
	FSlateApplication::Get().Tick();

	const FSlateSDLRenderTarget* LeftTarget = Renderer->FindRenderTarget(*Left);
	const FSlateSDLRenderTarget* RightTarget = Renderer->FindRenderTarget(*Right);
	ASSERT_TRUE(LeftTarget && RightTarget);
	ASSERT_EQ(RightTarget->GetType(), ESlateSDLTargetType::Window);
	// Comparing optionals also fails when the target has no position at all, which a comparison
	// with a default point at (0, 0) would hide.
	EXPECT_EQ(LeftTarget->GetPosition(), TOptional<FIntPoint>(FIntPoint(0, 0)));
	EXPECT_EQ(RightTarget->GetPosition(), TOptional<FIntPoint>(FIntPoint(64, 0))) << "side by side, not on top";

	// Moved as the host arranges its windows.
	Right->MoveWindowTo(FVector2D(200.0f, 30.0f));
	FSlateApplication::Get().Tick();
	// The pointer from before the move is used again on purpose: the existing target has to move,
	// not a new one open elsewhere.
	EXPECT_EQ(RightTarget->GetPosition(), TOptional<FIntPoint>(FIntPoint(200, 30)));
	FSlateApplication::Shutdown();
}

TEST(WindowTargetOnDisplayTest, WindowFrameIsDrawnOnTheRenderingThreadAndTheWindowShowsThatFrame)
{
	setenv("SDL_VIDEODRIVER", "dummy", 1);
	const TSharedRef<FSlateSDLRenderer> Renderer = MakeShared<FSlateSDLRenderer>(ESlateSDLTargetType::Window);
	ASSERT_TRUE(Renderer->Initialize());
	FSlateApplication::Create(Renderer);
	// A failed ASSERT returns from the test at once, so the clean-up sits in a destructor that
	// runs on that path too. The rendering thread stops before the application shuts down.
	struct FStopsTheRenderingThread
	{
		FStopsTheRenderingThread() { StartRenderingThread(); }
		~FStopsTheRenderingThread()
		{
			StopRenderingThread();
			FSlateApplication::Shutdown();
		}
	} RenderingThread;

	// Green over black: the window shows a picture, not a single colour.
	const FSlateColorBrush Brush(FLinearColor::White);
	// The image keeps a reference of its own so the loop can recolour it inside the window.
	const TSharedRef<SImage> Image = SNew(SImage).Image(&Brush).ColorAndOpacity(FLinearColor(0.0f, 1.0f, 0.0f));
	// Padding of 8 at the sides and 4 above and below leaves the image 32 x 24 pixels of the 48 x
	// 32, from x = 8 to 39 and y = 4 to 27.
	const TSharedRef<SWindow> Window = FSlateApplication::Get().AddWindow(SNew(SWindow).ClientSize(FVector2D(48.0f, 32.0f))
		[
			SNew(SBox).Padding(FMargin(8.0f, 4.0f))
			[
				Image
			]
		]);
	const TArray<FColor> Colours = {FColor(0, 255, 0), FColor(255, 0, 0)};
	// The second colour shows that the window takes each new frame and does not stay on the first.
	for (const FColor& Colour : Colours)
	{
		// Channels of 0 and 255 become exactly 0.0 and 1.0, so the drawn colour can be compared
		// without a tolerance.
		Image->SetColorAndOpacity(FSlateColor(FLinearColor(Colour)));
		FSlateApplication::Get().Tick();
		const FSlateSDLRenderTarget* Target = Renderer->FindRenderTarget(*Window);
		ASSERT_TRUE(Target && Target->GetSDLWindow());
		EXPECT_EQ(Target->GetDrawThreadId(), GetRenderingThreadId()) << "the window's frame was not drawn on the rendering thread";
		// Guards against the check above passing because both ids are the test's own thread.
		EXPECT_NE(Target->GetDrawThreadId(), FPlatformTLS::GetCurrentThreadId());

		TArray<FColor> Drawn;
		ASSERT_TRUE(Target->ReadPixels(Drawn));
		ASSERT_EQ(Drawn.Num(), 48 * 32);
		// Pixels lie row by row: 16 * 48 + 24 is (24, 16), in the middle of the image, and 1 * 48
		// + 1 is (1, 1), in the padding, which stays black.
		EXPECT_EQ(Drawn[16 * 48 + 24], Colour);
		EXPECT_EQ(Drawn[1 * 48 + 1], FColor(0, 0, 0));

		// What the window's own renderer holds after presenting: the drawn frame, pixel for pixel.
		SDL_Renderer* const WindowRenderer = SDL_GetRenderer(Target->GetSDLWindow());
		ASSERT_NE(WindowRenderer, nullptr);
		TArray<uint32> Shown;
		Shown.SetNumZeroed(48 * 32);
		// The null rectangle reads the whole window, and the pitch is the length of a row in
		// bytes: 48 pixels of 4 bytes, 192.
		ASSERT_EQ(SDL_RenderReadPixels(WindowRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, Shown.GetData(), 48 * 4), 0) << SDL_GetError();
		int32 NumDifferent = 0;
		for (int32 Index = 0; Index < Drawn.Num(); ++Index)
		{
			const FColor& Pixel = Drawn[Index];
			// ARGB8888 is one 32-bit value with alpha in the top byte, so red is 0xffff0000.
			// Differences are counted and reported once, since a wrong frame could otherwise print
			// up to 1536 failures.
			NumDifferent += Shown[Index] != ((uint32(Pixel.R) << 16) | (uint32(Pixel.G) << 8) | uint32(Pixel.B) | 0xff000000u) ? 1 : 0;
		}
		EXPECT_EQ(NumDifferent, 0) << "the window does not show the frame drawn for colour " << int(Colour.R) << ", " << int(Colour.G);
	}
}
