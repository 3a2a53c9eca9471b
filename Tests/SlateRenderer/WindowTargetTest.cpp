// The renderer behind the Slate application: every window gets an offscreen target that follows
// its size, and a tick draws what the window painted.
#include "RendererTestHelpers.h"

#include "Brushes/SlateColorBrush.h"
#include "Framework/Application/SlateApplication.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SWindow.h"

namespace
{
	class WindowTargetTest : public ::testing::Test
	{
	protected:
		WindowTargetTest()
		{
			Renderer = MakeShared<FSlateSDLRenderer>();
			Renderer->Initialize();
			FSlateApplication::Create(Renderer);
		}
		~WindowTargetTest() override { FSlateApplication::Shutdown(); }

		TSharedRef<SWindow> AddWindowShowingBrush(const FVector2D& Size)
		{
			TSharedRef<SWindow> Window = SNew(SWindow).ClientSize(Size)
				[
					SNew(SImage).Image(&Brush)
				];
			return FSlateApplication::Get().AddWindow(Window);
		}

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
	EXPECT_EQ(Probe(*Small, 39, 29), FColor(0, 255, 0));
	EXPECT_EQ(Probe(*Large, 79, 59), FColor(0, 255, 0));
}

TEST_F(WindowTargetTest, TargetFollowsTheWindowSize)
{
	const TSharedRef<SWindow> Window = AddWindowShowingBrush(FVector2D(40.0f, 30.0f));
	FSlateApplication::Get().Tick();
	Window->Resize(FVector2D(50.0f, 20.0f));
	FSlateApplication::Get().Tick();

	ASSERT_NE(Renderer->FindRenderTarget(*Window), nullptr);
	EXPECT_EQ(Renderer->FindRenderTarget(*Window)->GetSize(), FIntPoint(50, 20));
	EXPECT_EQ(Probe(*Window, 49, 19), FColor(0, 255, 0));
}

TEST_F(WindowTargetTest, DestroyedWindowLosesItsTarget)
{
	const TSharedRef<SWindow> Window = AddWindowShowingBrush(FVector2D(40.0f, 30.0f));
	FSlateApplication::Get().Tick();
	ASSERT_NE(Renderer->FindRenderTarget(*Window), nullptr);

	FSlateApplication::Get().DestroyWindowImmediately(Window);
	EXPECT_EQ(Renderer->FindRenderTarget(*Window), nullptr);
	EXPECT_FALSE(Renderer->SaveWindowScreenshot(*Window, FString(TEXT("/nonexistent/never.png"))));
}
