// Screenshots: the last frame written as a PNG file and read back.
#include "RendererTestHelpers.h"
#include "ScratchDirectory.h"

#include "Brushes/SlateColorBrush.h"
#include "Layout/PaintGeometry.h"

#include <cstdio>
#include <filesystem>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace
{
	// Writes the target's last frame to a PNG file, decodes it with stb_image and compares it with
	// the pixels read straight from the target. Files go below a scratch folder owned by the
	// fixture. Before anything is drawn, both the screenshot and the pixel read must be refused
	// and no file may appear.
	class ScreenshotTest : public FRendererTestBase
	{
	protected:
		FScratchDirectory Scratch;
		// Initialised from Scratch, which therefore has to stay declared above it.
		const std::filesystem::path Folder = Scratch.Native();
	};
}

TEST_F(ScreenshotTest, LastFrameIsWrittenAsPngThatReadsBackPixelForPixel)
{
	const FSlateColorBrush Brush(FLinearColor::White);
	FSlateDrawElement::MakeBox(List, 0, FPaintGeometry(FVector2D(8.0f, 16.0f), FVector2D(24.0f, 8.0f), 1.0f), &Brush,
		ESlateDrawEffect::None, FLinearColor(1.0f, 0.0f, 0.0f));
	Draw();

	// The folder does not exist yet: writing makes it.
	const std::string Path = (Folder / "Nested" / "Frame.png").string();
	ASSERT_TRUE(Target->SaveScreenshot(FString(Path.c_str())));

	int Width = 0;
	int Height = 0;
	int Channels = 0;
	// The last argument asks for four channels whatever the file holds, which the step of 4 bytes
	// per pixel below relies on.
	stbi_uc* Pixels = stbi_load(Path.c_str(), &Width, &Height, &Channels, 4);
	ASSERT_NE(Pixels, nullptr) << stbi_failure_reason();
	EXPECT_EQ(Width, TargetSize);
	EXPECT_EQ(Height, TargetSize);

	TArray<FColor> Frame;
	ASSERT_TRUE(Target->ReadPixels(Frame));
	int32 Mismatches = 0;
	for (int32 Index = 0; Index < Width * Height; ++Index)
	{
		const stbi_uc* Pixel = Pixels + Index * 4;
		// Counted rather than expected one by one, so a wrong image gives one failure instead of
		// thousands.
		Mismatches += FColor(Pixel[0], Pixel[1], Pixel[2], Pixel[3]) != Frame[Index] ? 1 : 0;
	}
	const auto PixelAt = [&](int X, int Y) { const stbi_uc* P = Pixels + (Y * Width + X) * 4; return FColor(P[0], P[1], P[2], P[3]); };
	// The box covers x 8 to 31 and y 16 to 23: (10, 18) lies inside it, (40, 40) on the black
	// background.
	EXPECT_EQ(PixelAt(10, 18), FColor(255, 0, 0, 255));
	EXPECT_EQ(PixelAt(40, 40), FColor(0, 0, 0, 255));
	stbi_image_free(Pixels);
	EXPECT_EQ(Mismatches, 0);
}

TEST_F(ScreenshotTest, NoFrameMeansNoScreenshot)
{
	const std::string Path = (Folder / "Never.png").string();
	EXPECT_FALSE(Target->SaveScreenshot(FString(Path.c_str())));
	EXPECT_FALSE(std::filesystem::exists(Path));
	FColor Color(ForceInit);
	EXPECT_FALSE(Target->GetPixel(0, 0, Color));
}
