// Text drawn by the renderer from the font atlas, checked with pixel probes: the ink lies where
// the string was placed and within its measured size, grows with the font size and takes the
// tint's colour.
#include "Fonts/SlateFontCache.h"
#include "RendererTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
	// Draws one string into an offscreen target and scans the target for lit pixels, recording
	// their bounding box and number. The tests compare that box with the measured text size or
	// with the box of another font size, or use it to pick a pixel whose colour to check.
	// Renderer, target and element list serve all draws of a test, so DrawText empties the list
	// before it adds its string.
	struct FInk
	{
		// The edges start inverted, so the first lit pixel sets all four. Width and Height mean
		// something only when Pixels is above zero.
		int32 Left = INT32_MAX;
		int32 Top = INT32_MAX;
		int32 Right = -1;
		int32 Bottom = -1;
		int32 Pixels = 0;
		// Both edges are inclusive: ink from column 20 to column 22 is 22 - 20 + 1 = 3 wide.
		int32 Width() const { return Right - Left + 1; }
		int32 Height() const { return Bottom - Top + 1; }
	};
}

class FTextRenderingTest : public ::testing::Test
{
protected:
	static constexpr int32 Width = 320;
	static constexpr int32 Height = 120;

	void SetUp() override
	{
		// A fatal failure here keeps the test body from running.
		ASSERT_TRUE(FSlateFontCache::Get().HasFace(FSlateFontInfo())) << "the tests need fonts-dejavu-core (scripts/bootstrap.sh installs it)";
	}

	// Draws the text alone, its top-left corner at Origin, and finds the lit pixels.
	FInk DrawText(const TCHAR* Text, int32 Size, const FVector2D& Origin, const FLinearColor& Tint = FLinearColor::White)
	{
		List.ResetElementList();
		FSlateDrawElement::MakeText(List, 0, FPaintGeometry(Origin, FVector2D(Width, Height), 1.0f), FString(Text),
			FSlateFontInfo(TEXT("Roboto"), Size), ESlateDrawEffect::None, Tint);
		Renderer.DrawElementList(*Target, List);
		FInk Ink;
		for (int32 Y = 0; Y < Height; ++Y)
		{
			for (int32 X = 0; X < Width; ++X)
			{
				FColor Color(ForceInit);
				Target->GetPixel(X, Y, Color);
				// The brightest channel decides, so pure red text counts as ink just as white
				// does, while faint antialiased edge pixels are left out.
				if (FMath::Max(Color.R, FMath::Max(Color.G, Color.B)) > 100)
				{
					Ink.Left = FMath::Min(Ink.Left, X);
					Ink.Top = FMath::Min(Ink.Top, Y);
					Ink.Right = FMath::Max(Ink.Right, X);
					Ink.Bottom = FMath::Max(Ink.Bottom, Y);
					++Ink.Pixels;
				}
			}
		}
		return Ink;
	}

	FSlateSDLRenderer Renderer;
	// Made by Renderer, which must therefore stay declared first.
	TSharedRef<FSlateSDLRenderTarget> Target = Renderer.CreateRenderTarget(FIntPoint(Width, Height));
	FSlateWindowElementList List;
};

TEST_F(FTextRenderingTest, InkLiesWhereTheTextIsPlacedAndWithinItsMeasuredSize)
{
	const FVector2D Origin(20.0f, 30.0f);
	const FVector2D Measured = FSlateFontCache::Get().Measure(TEXT("Hello"), FSlateFontInfo(TEXT("Roboto"), 12));

	const FInk Ink = DrawText(TEXT("Hello"), 12, Origin);

	ASSERT_GT(Ink.Pixels, 40) << "the glyphs were drawn";
	EXPECT_GE(Ink.Left, 20);
	// The three pixels leave room for the blank space a font puts before a stem.
	EXPECT_LE(Ink.Left, 23) << "'H' starts at the left edge";
	EXPECT_GE(Ink.Top, 30);
	EXPECT_LE(Ink.Right, 20 + int32(Measured.X));
	EXPECT_LE(Ink.Bottom, 30 + int32(Measured.Y));
	EXPECT_GT(Ink.Width(), int32(Measured.X * 0.8f)) << "the ink spans nearly the measured width";
}

TEST_F(FTextRenderingTest, FontSizeScalesTheInk)
{
	const FInk Small = DrawText(TEXT("Hg"), 10, FVector2D(5.0f, 5.0f));
	const FInk Large = DrawText(TEXT("Hg"), 30, FVector2D(5.0f, 5.0f));

	ASSERT_GT(Small.Pixels, 0);
	ASSERT_GT(Large.Pixels, 0);
	// Sizes 30 and 10 should give 3, but ink is counted in whole pixels: 39 against 13 is 3.0,
	// while 39 against 12 is already 3.25. Hence the wide tolerances.
	const float HeightRatio = float(Large.Height()) / float(Small.Height());
	const float WidthRatio = float(Large.Width()) / float(Small.Width());
	EXPECT_NEAR(HeightRatio, 3.0f, 0.4f);
	EXPECT_NEAR(WidthRatio, 3.0f, 0.5f);
	// 10 points at 96 dots per inch are 13.3 pixels to the em: "H" and "g" together span most of it.
	EXPECT_NEAR(float(Small.Height()), 13.3f, 3.0f);
}

TEST_F(FTextRenderingTest, InkTakesTheTintsColour)
{
	const FInk Ink = DrawText(TEXT("I"), 40, FVector2D(10.0f, 10.0f), FLinearColor(1.0f, 0.0f, 0.0f, 1.0f));
	ASSERT_GT(Ink.Pixels, 0);

	FColor Centre(ForceInit);
	// The middle of the ink of "I" lies on its stem, away from the blended edges, so the probe
	// sees the plain tint.
	ASSERT_TRUE(Target->GetPixel((Ink.Left + Ink.Right) / 2, (Ink.Top + Ink.Bottom) / 2, Centre));
	EXPECT_GT(Centre.R, 200);
	EXPECT_LT(Centre.G, 40);
	EXPECT_LT(Centre.B, 40);
}

TEST_F(FTextRenderingTest, BlankOrTransparentTextDrawsNothing)
{
	for (const TCHAR* Text : {TEXT(""), TEXT("   ")})
	{
		EXPECT_EQ(DrawText(Text, 12, FVector2D(5.0f, 5.0f)).Pixels, 0);
	}
	EXPECT_EQ(DrawText(TEXT("Hello"), 12, FVector2D(5.0f, 5.0f), FLinearColor(1.0f, 1.0f, 1.0f, 0.0f)).Pixels, 0);
	// The list still holds what the transparent text left behind: no element at all, rather than
	// one that draws invisibly.
	EXPECT_EQ(List.GetDrawElements().Num(), 0);
}
