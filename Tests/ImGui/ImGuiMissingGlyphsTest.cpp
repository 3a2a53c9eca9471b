// The recorder of glyphs that text asked for and the atlas lacked: each code point pending once,
// control characters ignored, nothing asked for twice; and the file the found ones are kept in,
// whose bad lines are logged and skipped.
#include "ImGuiMissingGlyphs.h"

#include "LogCapture.h"
#include "TemporaryProject.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace
{
	std::vector<ImWchar> Take(FImGuiMissingGlyphs& Recorder)
	{
		TArray<ImWchar> Taken;
		Recorder.TakePending(Taken);
		return std::vector<ImWchar>(Taken.GetData(), Taken.GetData() + Taken.Num());
	}
}

TEST(ImGuiMissingGlyphsTest, EachCodePointIsPendingOnceAndNeverAskedForAgain)
{
	FImGuiMissingGlyphs Recorder;
	EXPECT_FALSE(Recorder.HasPending());
	for (const ImWchar CodePoint : { 0x3042, 0x41, 0x3042, 0x0A, 0x1F, 0xFFFF, 0x20 })
	{
		Recorder.Record(CodePoint);
	}
	EXPECT_TRUE(Recorder.HasPending());
	EXPECT_EQ(Take(Recorder), (std::vector<ImWchar>{ 0x20, 0x41, 0x3042, 0xFFFF }));
	EXPECT_FALSE(Recorder.HasPending());

	Recorder.Record(0x41);
	Recorder.MarkAsked(TArray<ImWchar>{ 0x42 });
	Recorder.Record(0x42);
	EXPECT_FALSE(Recorder.HasPending()) << "asked for already";
	Recorder.Record(0x43);
	EXPECT_EQ(Take(Recorder), (std::vector<ImWchar>{ 0x43 }));
}

TEST(ImGuiMissingGlyphsTest, FoundGlyphsReadBackAndBadLinesAreSkipped)
{
	FTemporaryProject Project;
	const FString Filename = FImGuiMissingGlyphs::GetDefaultFilename();
	ASSERT_TRUE(FImGuiMissingGlyphs::SaveFile(Filename, TArray<ImWchar>{ 0x41, 0x3A9, 0xF013 }));
	const TArray<ImWchar> Read = FImGuiMissingGlyphs::LoadFile(Filename);
	EXPECT_EQ(std::vector<ImWchar>(Read.GetData(), Read.GetData() + Read.Num()), (std::vector<ImWchar>{ 0x41, 0x3A9, 0xF013 }));

	std::ofstream((Project.SavedDir() / "ImGui" / "Glyphs.txt").string())
		<< "U+4E00\n\nU+10000\nU+0009\n4E01\nU+ZZ\nu+4e02\nU+4E00\r\nU+4e03\n";
	FLogCapture Log;
	const TArray<ImWchar> Mixed = FImGuiMissingGlyphs::LoadFile(Filename);
	EXPECT_EQ(std::vector<ImWchar>(Mixed.GetData(), Mixed.GetData() + Mixed.Num()), (std::vector<ImWchar>{ 0x4E00, 0x4E02, 0x4E03 }));
	for (const char* Bad : { ":3: 'U+10000'", ":4: 'U+0009'", ":5: '4E01'", ":6: 'U+ZZ'" })
	{
		EXPECT_TRUE(Log.Contains(Bad)) << Bad;
	}
	EXPECT_EQ(Log.Count("the line is skipped"), 4);

	// No file: no glyphs, and nothing said.
	std::filesystem::remove(Project.SavedDir() / "ImGui" / "Glyphs.txt");
	EXPECT_EQ(FImGuiMissingGlyphs::LoadFile(Filename).Num(), 0);
	EXPECT_EQ(Log.Count("Glyphs.txt"), 4);
}
