// Boxes and borders: brushes drawn over their paint geometry under their tint.
#include "RendererTestHelpers.h"

#include "Brushes/SlateBorderBrush.h"
#include "Brushes/SlateColorBrush.h"
#include "Brushes/SlateImageBrush.h"
#include "Layout/PaintGeometry.h"

namespace
{
	// Draws plain boxes, image boxes, hollow borders and boxes with stretched centres, then reads
	// single pixels back to check colour and extent. Each test adds its elements to List, renders
	// them with Draw and samples the target with Probe. The shapes under test fill the middle
	// square, which leaves 16 pixels around it on each side, so a box that spills over its
	// geometry shows up there. List keeps its elements after a Draw, so a test that draws several
	// variants has to empty it before each one.
	class BoxTest : public FRendererTestBase
	{
	protected:
		// A box from (16, 16) to (48, 48).
		static FPaintGeometry MiddleSquare(float Scale = 1.0f) { return FPaintGeometry(FVector2D(16.0f, 16.0f), FVector2D(32.0f, 32.0f), Scale); }
	};

	struct FTintCase
	{
		FLinearColor Tint;
	};
}

TEST_F(BoxTest, BoxIsDrawnInItsTintOverItsGeometryOnly)
{
	const FLinearColor Tints[] = {
		FLinearColor(1.0f, 0.0f, 0.0f),
		FLinearColor(0.0f, 1.0f, 0.0f),
		FLinearColor(0.0f, 0.0f, 1.0f),
		// Linear 0.5 is sRGB 188: the tint is encoded as vertex colours are.
		FLinearColor(0.5f, 0.25f, 1.0f),
	};
	// A white brush leaves the tint unchanged, so the expected pixel is the encoded tint itself.
	const FSlateColorBrush Brush(FLinearColor::White);
	for (const FLinearColor& Tint : Tints)
	{
		List.ResetElementList();
		FSlateDrawElement::MakeBox(List, 0, MiddleSquare(), &Brush, ESlateDrawEffect::None, Tint);
		Draw();

		EXPECT_EQ(Probe(32, 32), Tint.ToFColor(true)) << "tint " << Tint.R << ", " << Tint.G << ", " << Tint.B;
		// One pixel inside the top left corner. The two probes after it lie outside: x 12 is left
		// of the edge at 16, y 52 is below the edge at 48.
		EXPECT_EQ(Probe(17, 17), Tint.ToFColor(true));
		EXPECT_EQ(Probe(12, 32), FColor(0, 0, 0)) << "left of the box";
		EXPECT_EQ(Probe(32, 52), FColor(0, 0, 0)) << "below the box";
	}
}

TEST_F(BoxTest, TranslucentTintBlendsOverEarlierElements)
{
	const FSlateColorBrush Brush(FLinearColor::White);
	FSlateDrawElement::MakeBox(List, 0, FPaintGeometry(FVector2D(0.0f, 0.0f), FVector2D(64.0f, 64.0f), 1.0f), &Brush,
		ESlateDrawEffect::None, FLinearColor(0.0f, 0.0f, 1.0f));
	FSlateDrawElement::MakeBox(List, 0, MiddleSquare(), &Brush, ESlateDrawEffect::None, FLinearColor(1.0f, 0.0f, 0.0f, 0.5f));
	Draw();

	const FColor Blended = Probe(32, 32);
	// Half of red 255 over half of blue 255 gives about 128 each, so the mix is made on the
	// encoded bytes; mixing in linear light would give 188. The tolerance absorbs the rounding of
	// alpha 0.5 to a byte.
	EXPECT_NEAR(Blended.R, 128, 2);
	EXPECT_NEAR(Blended.B, 128, 2);
	EXPECT_EQ(Probe(4, 4), FColor(0, 0, 255));
}

TEST_F(BoxTest, BrushNamingAnUnknownResourceDrawsPlainWhiteUnderItsTint)
{
	const FSlateImageBrush Brush(FName(TEXT("NoSuchResource")), FVector2D(8.0f, 8.0f));
	FSlateDrawElement::MakeBox(List, 0, MiddleSquare(), &Brush, ESlateDrawEffect::None, FLinearColor(0.0f, 1.0f, 0.0f));
	Draw();

	// Black here would mean that the box was dropped for want of its resource.
	EXPECT_EQ(Probe(32, 32), FColor(0, 255, 0));
}

TEST_F(BoxTest, BrushNamingAKnownTextureDrawsItUnderItsTint)
{
	// Stretched over the 32-pixel box, each of the two texels covers 16 columns: white from x 16,
	// red from x 32.
	FTestTexture Texture(2, 1, FColor(255, 255, 255));
	Texture.SetPixel(1, 0, FColor(255, 0, 0));
	Renderer.AddNamedResource(FName(TEXT("Known")), &Texture);
	const FSlateImageBrush Brush(FName(TEXT("Known")), FVector2D(8.0f, 8.0f));
	FSlateDrawElement::MakeBox(List, 0, MiddleSquare(), &Brush, ESlateDrawEffect::None, FLinearColor(1.0f, 1.0f, 0.0f));
	Draw();

	EXPECT_EQ(Probe(20, 32), FColor(255, 255, 0)) << "white texel under a yellow tint";
	EXPECT_EQ(Probe(44, 32), FColor(255, 0, 0)) << "red texel under a yellow tint";
}

TEST_F(BoxTest, BorderBrushDrawsOnlyItsMargins)
{
	// Plain white margins are whole window pixels: 4 left, 2 top, 6 right, 8 bottom.
	const FSlateBorderBrush Brush(FName(TEXT("SomeBorder")), FMargin(4.0f, 2.0f, 6.0f, 8.0f));
	const FColor Red(255, 0, 0);
	const FColor Black(0, 0, 0);
	// The probes are the same for both scales because the margins must not grow with the
	// geometry's scale. At scale 2 a scaled left margin would be 8 pixels and reach x 24, turning
	// the probe at x 21 red.
	for (const float Scale : {1.0f, 2.0f})
	{
		List.ResetElementList();
		FSlateDrawElement::MakeBox(List, 0, MiddleSquare(Scale), &Brush, ESlateDrawEffect::None, FLinearColor(1.0f, 0.0f, 0.0f));
		Draw();

		EXPECT_EQ(Probe(17, 32), Red) << "left edge, scale " << Scale;
		EXPECT_EQ(Probe(21, 32), Black) << "just inside the left margin, scale " << Scale;
		EXPECT_EQ(Probe(32, 17), Red) << "top edge, scale " << Scale;
		EXPECT_EQ(Probe(32, 19), Black) << "just inside the top margin, scale " << Scale;
		// The right margin covers x 42 to 47 and the bottom one y 40 to 47. As the four widths
		// differ, margins assigned to the wrong sides fail at least one probe.
		EXPECT_EQ(Probe(46, 32), Red) << "right edge, scale " << Scale;
		EXPECT_EQ(Probe(40, 32), Black) << "just inside the right margin, scale " << Scale;
		EXPECT_EQ(Probe(32, 46), Red) << "bottom edge, scale " << Scale;
		EXPECT_EQ(Probe(32, 38), Black) << "just inside the bottom margin, scale " << Scale;
		EXPECT_EQ(Probe(17, 17), Red) << "corner, scale " << Scale;
		EXPECT_EQ(Probe(32, 32), Black) << "hollow centre, scale " << Scale;
		EXPECT_EQ(Probe(12, 12), Black) << "outside, scale " << Scale;
	}
}

TEST_F(BoxTest, BoxBrushMarginsAreFractionsOfItsTexture)
{
	// A 4 x 4 texture whose outer ring is red and inner 2 x 2 green, with margins of a quarter: the
	// corners keep their texture size (1 pixel) and the centre stretches over the rest.
	FTestTexture Texture(4, 4, FColor(255, 0, 0));
	for (uint32 Y = 1; Y < 3; ++Y)
	{
		for (uint32 X = 1; X < 3; ++X)
		{
			Texture.SetPixel(X, Y, FColor(0, 255, 0));
		}
	}
	Renderer.AddNamedResource(FName(TEXT("Ring")), &Texture);
	FSlateBrush Brush;
	Brush.SetResourceName(FName(TEXT("Ring")));
	Brush.DrawAs = ESlateBrushDrawType::Box;
	// A quarter of 4 texels is 1 texel, exactly the red ring.
	Brush.Margin = FMargin(0.25f);
	FSlateDrawElement::MakeBox(List, 0, MiddleSquare(), &Brush);
	Draw();

	EXPECT_EQ(Probe(16, 32), FColor(255, 0, 0)) << "one-pixel left edge";
	// If the whole texture were stretched evenly, each texel would cover 8 pixels and x 18 would
	// still be red.
	EXPECT_EQ(Probe(18, 32), FColor(0, 255, 0)) << "stretched centre";
	EXPECT_EQ(Probe(32, 32), FColor(0, 255, 0)) << "stretched centre";
	EXPECT_EQ(Probe(47, 47), FColor(255, 0, 0)) << "one-pixel bottom right corner";
}
