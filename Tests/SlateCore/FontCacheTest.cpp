// The font cache: text measured with the face's metrics at the font's size and the layout scale,
// glyphs rasterised once into the atlas, text turned into one quad per visible glyph, and a
// missing font folder reported once and handled.
#include "Fonts/SlateFontCache.h"
#include "LogCapture.h"
#include "Rendering/DrawElements.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// Drives a font cache through measuring, rasterising and quad building, with a new 256-texel atlas
// and empty geometry arrays for each test. Measure and AppendTextGeometry draw on the same cached
// glyphs, so the tests compare the glyph count and the atlas's pixel revision between calls to see
// whether any work was repeated. AppendTextGeometry adds to the arrays it is handed and returns
// the number of quads. Caches with a tiny atlas or a folder that does not exist are built inside
// their tests, where a log capture counts the messages. The text element test goes through the
// process-wide cache instead of the fixture's.
class FFontCacheTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// A fatal failure in SetUp makes GoogleTest skip the test body, so a machine without the
		// fonts gets this one message instead of a string of odd size mismatches.
		ASSERT_TRUE(Cache.HasFace(Font(10))) << "the tests need fonts-dejavu-core (scripts/bootstrap.sh installs it)";
	}

	static FSlateFontInfo Font(int32 Size, const TCHAR* Typeface = TEXT("Regular"))
	{
		return FSlateFontInfo(TEXT("Roboto"), Size, Typeface);
	}

	FSlateFontCache Cache{FSlateFontCache::GetConfiguredFontFolder(), 256};
	TArray<FSlateVertex> Vertices;
	TArray<SlateIndex> Indices;
};

TEST_F(FFontCacheTest, MeasuredSizeFollowsTheFontSizeAndNotTheLayoutScale)
{
	const FVector2D Small = Cache.Measure(TEXT("Canvas Size"), Font(8));
	const FVector2D Large = Cache.Measure(TEXT("Canvas Size"), Font(16));

	EXPECT_GT(Small.X, 0.0f);
	// The ratio has slack because sizes need not double exactly from 8 to 16 points.
	EXPECT_NEAR(Large.X / Small.X, 2.0f, 0.15f);
	EXPECT_NEAR(Large.Y / Small.Y, 2.0f, 0.15f);
	// The DejaVu faces' line is 1.16 em; 8 points are 10.7 pixels to the em.
	EXPECT_NEAR(Small.Y, 12.4f, 0.5f);
	// At twice the layout scale the glyphs have twice the pixels: the same local size.
	const FVector2D Scaled = Cache.Measure(TEXT("Canvas Size"), Font(8), 2.0f);
	EXPECT_NEAR(Scaled.X, Small.X, 1.0f);
	EXPECT_NEAR(Scaled.Y, Small.Y, 0.5f);
	EXPECT_GT(Cache.Measure(TEXT("Canvas Size"), Font(8, TEXT("Bold"))).X, Small.X) << "the bold face is wider";
}

TEST_F(FFontCacheTest, EmptyTextHasALineHeightButNoWidth)
{
	// An empty line still needs its height, or a layout built on the measured size would collapse
	// when the text is cleared.
	const FVector2D Empty = Cache.Measure(FString(), Font(10));
	EXPECT_EQ(Empty.X, 0.0f);
	EXPECT_FLOAT_EQ(Empty.Y, Cache.GetLineHeight(Font(10)));
	EXPECT_GT(Empty.Y, 0.0f);
}

TEST_F(FFontCacheTest, EachVisibleGlyphBecomesOneQuadFromTheAtlas)
{
	const int32 Quads = Cache.AppendTextGeometry(TEXT("Hi there"), Font(10), 1.0f, FVector2D(3.0f, 4.0f), FColor::White, Vertices, Indices);

	// "Hi there" has eight characters, one of them a space, so seven quads: 7 * 4 = 28 vertices
	// and 7 * 6 = 42 indices, two triangles each.
	EXPECT_EQ(Quads, 7) << "the space has no quad";
	EXPECT_EQ(Vertices.Num(), 28);
	EXPECT_EQ(Indices.Num(), 42);
	for (const FSlateVertex& Vertex : Vertices)
	{
		// The text's origin is (3, 4), so a vertex left of or above it would mean that the offset
		// was not applied.
		EXPECT_GE(Vertex.Position.X, 3.0f);
		EXPECT_GE(Vertex.Position.Y, 4.0f);
		EXPECT_GE(Vertex.TexCoords[0], 0.0f);
		EXPECT_LE(Vertex.TexCoords[0], 1.0f);
	}
	// The quad's texels hold the glyph's coverage.
	const FSlateVertex& TopLeft = Vertices[0];
	// Vertex 2 has to be the corner diagonally opposite vertex 0. With another corner order the
	// loops below would span no texels.
	const FSlateVertex& BottomRight = Vertices[2];
	// The width turns both texture coordinates into texels, which relies on the atlas being
	// square.
	const uint32 Size = Cache.GetAtlas().GetWidth();
	uint32 Covered = 0;
	for (uint32 Y = uint32(TopLeft.TexCoords[1] * Size); Y < uint32(BottomRight.TexCoords[1] * Size); ++Y)
	{
		for (uint32 X = uint32(TopLeft.TexCoords[0] * Size); X < uint32(BottomRight.TexCoords[0] * Size); ++X)
		{
			Covered += Cache.GetAtlas().GetCoverage(X, Y) > 128 ? 1 : 0;
		}
	}
	EXPECT_GT(Covered, 10u) << "'H' has ink in the atlas";
}

TEST_F(FFontCacheTest, GlyphsAreRasterisedOnceAndTheAtlasKeepsItsRevisionForKnownText)
{
	// Measuring alone must already cache the glyphs; otherwise the geometry call below would raise
	// the count.
	Cache.Measure(TEXT("Plugins"), Font(10));
	const int32 Glyphs = Cache.GetNumCachedGlyphs();
	const uint64 Revision = Cache.GetAtlas().GetPixelRevision();

	Cache.AppendTextGeometry(TEXT("Plugins"), Font(10), 1.0f, FVector2D(0.0f, 0.0f), FColor::White, Vertices, Indices);
	// "Plug" uses only letters that "Plugins" has already brought in.
	Cache.Measure(TEXT("Plug"), Font(10));

	EXPECT_EQ(Cache.GetNumCachedGlyphs(), Glyphs);
	EXPECT_EQ(Cache.GetAtlas().GetPixelRevision(), Revision) << "nothing new to upload";
	Cache.Measure(TEXT("Plugins"), Font(11));
	EXPECT_GT(Cache.GetNumCachedGlyphs(), Glyphs) << "another size has glyphs of its own";
}

TEST_F(FFontCacheTest, FullAtlasStartsOverAndKeepsDrawing)
{
	// The capture starts before the cache is built, so messages from its constructor on are seen.
	FLogCapture Log(true);
	FSlateFontCache Tiny(FSlateFontCache::GetConfiguredFontFolder(), 64);
	int32 Quads = 0;
	// Sizes 20, 24, 28, 32 and 36 each need eight new glyphs, far more than 64 x 64 texels can
	// hold. Quads is overwritten in each round, so the check after the loop speaks for size 36
	// only.
	for (int32 Size = 20; Size < 40; Size += 4)
	{
		Quads = Tiny.AppendTextGeometry(TEXT("ABCDEFGH"), Font(Size), 1.0f, FVector2D(0.0f, 0.0f), FColor::White, Vertices, Indices);
	}
	EXPECT_GT(Quads, 0) << "the last text still has glyphs";
	EXPECT_EQ(Log.Count("LogSlateFont: Warning: The font atlas (64 x 64) is full"), 1) << "the start-over is reported once";
}

TEST_F(FFontCacheTest, MissingFontFolderIsReportedOnceAndTextIsEstimatedButNotDrawn)
{
	FLogCapture Log(true);
	FSlateFontCache Missing(TEXT("/nonexistent/fonts"), 64);

	EXPECT_FALSE(Missing.HasFace(Font(10)));
	const FVector2D Estimated = Missing.Measure(TEXT("Hello"), Font(10));
	EXPECT_GT(Estimated.X, 0.0f) << "layout still gets a size";
	EXPECT_GT(Estimated.Y, 0.0f);
	EXPECT_EQ(Missing.AppendTextGeometry(TEXT("Hello"), Font(10), 1.0f, FVector2D(0.0f, 0.0f), FColor::White, Vertices, Indices), 0);
	EXPECT_EQ(Vertices.Num(), 0);

	// Another size and typeface fails as well, yet the error count below must stay at one.
	Missing.Measure(TEXT("Again"), Font(12, TEXT("Bold")));
	EXPECT_EQ(Log.Count("LogSlateFont: Error: No usable font at /nonexistent/fonts/DejaVuSans.ttf (cannot read the file); text is not drawn. "
		"Install fonts-dejavu-core or set TARNWICK_FONT_DIR to a folder with it."), 1);
}

TEST_F(FFontCacheTest, TextElementCarriesTheAtlasAndTheGlyphQuads)
{
	FSlateWindowElementList List;
	FSlateDrawElement::MakeText(List, 3, FPaintGeometry(FVector2D(10.0f, 10.0f), FVector2D(100.0f, 20.0f), 1.0f), TEXT("Hi"),
		Font(10));
	// The second call uses the same list, so an element made for the blank would show up in the
	// count.
	FSlateDrawElement::MakeText(List, 3, FPaintGeometry(FVector2D(10.0f, 10.0f), FVector2D(100.0f, 20.0f), 1.0f), TEXT(" "),
		Font(10));

	ASSERT_EQ(List.GetDrawElements().Num(), 1) << "blank text adds no element";
	const FSlateDrawElement& Element = List.GetDrawElements()[0];
	EXPECT_EQ(Element.GetElementType(), FSlateDrawElement::EElementType::ET_Text);
	EXPECT_EQ(Element.GetLayer(), 3);
	EXPECT_EQ(Element.GetNumVertices(), 8);
	// MakeText takes its glyphs from the process-wide cache, so the handle is compared with that
	// cache's atlas and not with the fixture's.
	EXPECT_EQ(Element.GetResourceHandle(), FSlateFontCache::Get().GetAtlasHandle());
	EXPECT_TRUE(Element.GetResourceHandle().IsValid());
}
