// FConfigFile: reading ini text (array operations, comments, quoting) and writing it back in the
// shape it was read.
#include "Misc/ConfigFile.h"

#include "LogCapture.h"
#include "TemporaryProject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	std::string Utf8(const FString& Text) { return TCHAR_TO_UTF8(*Text); }

	// The text goes straight into ProcessInputFileContents, so a file made here has not been read
	// from a path. c_str() ends the text at its first zero byte, and the bytes must be valid UTF-8
	// to survive the conversion; the test of other bytes goes through Read and Write instead.
	FConfigFile Parse(const std::string& Text)
	{
		FConfigFile File;
		File.ProcessInputFileContents(FString(UTF8_TO_TCHAR(Text.c_str())));
		return File;
	}

	// Found starts empty, so an absent section or key shows up as an empty vector, while a key
	// present with no text after its equals sign gives one empty string. The cases EmptyValue and
	// SemicolonCommentIgnored rely on that difference.
	std::vector<std::string> Values(const FConfigFile& File, const TCHAR* Section, const TCHAR* Key)
	{
		TArray<FString> Found;
		File.GetArray(Section, Key, Found);
		std::vector<std::string> Result;
		for (const FString& Value : Found)
		{
			Result.push_back(Utf8(Value));
		}
		return Result;
	}

	TArray<FString> Strings(std::initializer_list<const TCHAR*> Items)
	{
		TArray<FString> Result;
		for (const TCHAR* Item : Items)
		{
			Result.Add(FString(Item));
		}
		return Result;
	}

	struct FReadCase
	{
		// This becomes the last part of the test's name through the generator at the end of the
		// instantiation, so it must be unique among the cases and hold only letters, digits and
		// underscores.
		const char* Name;
		std::string Text;
		std::vector<std::string> Expected; // values of [S] Key

		// GoogleTest finds this by argument-dependent lookup and prints the name for a failing
		// case; without it the parameter would be dumped as raw bytes.
		friend void PrintTo(const FReadCase& Case, std::ostream* Stream) { *Stream << Case.Name; }
	};

	class ConfigFileReadTest : public testing::TestWithParam<FReadCase> {};
}

TEST_P(ConfigFileReadTest, KeyGetsTheValuesTheLinesGive)
{
	const FConfigFile File = Parse(GetParam().Text);
	EXPECT_EQ(Values(File, TEXT("S"), TEXT("Key")), GetParam().Expected);
}

// Lines act in order on the values gathered so far. A plain line overwrites only the first value:
// after +a and +b, Key=z gives {z, b}. In the last case -Key=a leaves {b}, the second +Key=a
// appends to give {b, a}, and the second +Key=b is dropped because b is already there.
INSTANTIATE_TEST_SUITE_P(Lines, ConfigFileReadTest, testing::Values(
	FReadCase{"Plain", "[S]\nKey=1\n", {"1"}},
	FReadCase{"RepeatedPlainKeyLastWins", "[S]\nKey=1\nKey=2\n", {"2"}},
	FReadCase{"PlusAddsUnique", "[S]\n+Key=a\n+Key=b\n+Key=a\n", {"a", "b"}},
	FReadCase{"DotAddsDuplicates", "[S]\n.Key=a\n.Key=a\n", {"a", "a"}},
	FReadCase{"MinusRemovesThatValue", "[S]\n+Key=a\n+Key=b\n-Key=a\n", {"b"}},
	FReadCase{"BangClearsEarlierValues", "[S]\n+Key=a\n+Key=b\n!Key=ClearArray\n+Key=c\n", {"c"}},
	FReadCase{"PlainAfterArrayReplacesFirst", "[S]\n+Key=a\n+Key=b\nKey=z\n", {"z", "b"}},
	FReadCase{"SpacesAroundKeyAndValueTrimmed", "[S]\n  Key =  spaced value  \n", {"spaced value"}},
	FReadCase{"QuotesRemovedAndEscapesRead", "[S]\nKey=\"  in \\\"quotes\\\" \"\n", {"  in \"quotes\" "}},
	FReadCase{"KeysIgnoreCase", "[S]\nkEY=1\n", {"1"}},
	FReadCase{"SectionNamesIgnoreCase", "[s]\nKey=1\n", {"1"}},
	FReadCase{"EmptyValue", "[S]\nKey=\n", {""}},
	FReadCase{"EqualsInsideValueKept", "[S]\nKey=(A=1,B=2)\n", {"(A=1,B=2)"}},
	FReadCase{"SemicolonCommentIgnored", "[S]\n;Key=1\n", {}},
	FReadCase{"HashCommentIgnored", "[S]\n# Key=1\n", {}},
	FReadCase{"EntriesBeforeAnySectionIgnored", "Key=1\n[S]\n", {}},
	FReadCase{"LineWithoutEqualsIgnored", "[S]\nKey\n", {}},
	FReadCase{"RepeatedSectionMerges", "[S]\n+Key=a\n[T]\nKey=x\n[S]\n+Key=b\n", {"a", "b"}},
	FReadCase{"CarriageReturnLineEnds", "[S]\r\nKey=1\r\n", {"1"}},
	FReadCase{"OtherSectionNotMixedIn", "[T]\nKey=1\n[S]\nOther=2\n", {}},
	// Removing entries moves the ones after them: the key's later lines still find its values.
	FReadCase{"PlainAfterOtherKeyRemovedReplacesFirst", "[S]\n+Other=x\n+Key=a\n+Key=b\n-Other=x\nKey=z\n", {"z", "b"}},
	FReadCase{"MinusAfterOtherKeyClearedRemovesThatValue", "[S]\n.Key=a\nOther=1\n.Key=b\n!Other=\n-Key=a\n+Key=c\n", {"b", "c"}},
	FReadCase{"PlusAfterOwnValueRemovedAddsItAgain", "[S]\n+Key=a\n+Key=b\n-Key=a\n+Key=a\n+Key=b\n", {"b", "a"}}),
	[](const testing::TestParamInfo<FReadCase>& Info) { return std::string(Info.param.Name); });

TEST(ConfigFileTest, UnchangedFileIsWrittenBackByteForByte)
{
	// The texts hold what a writer that rebuilt lines from parsed values would lose: spaces around
	// a key, a clear line for a key with no values, both comment signs, blank lines, quotes and
	// carriage returns.
	const std::vector<std::string> Texts = {
		"; Header comment\n\n[/Script/Game.Settings]\nbFlag=True\n  Spaced = 1  \n+List=a\n+List=b\n!Gone=ClearArray\n\n# tail\n[Other]\nKey=\"quoted \"\n",
		"[S]\r\nKey=1\r\n\r\n[T]\r\nX=2\r\n",
		"[S]\nNoLineEndAtEnd=1",
		"",
	};
	for (const std::string& Text : Texts)
	{
		const FConfigFile File = Parse(Text);
		std::string Expected = Text;
		// The written text ends its last line even where the input did not, so NoLineEndAtEnd=1
		// comes back one byte longer. An empty text has no line to end and stays empty.
		if (!Expected.empty() && Expected.back() != '\n')
		{
			Expected += '\n';
		}
		EXPECT_EQ(Utf8(File.GenerateText()), Expected);
	}
}

TEST(ConfigFileTest, ChangedKeysAreRewrittenInPlaceAndNewOnesFollowTheirSection)
{
	FConfigFile File = Parse(
		"; Settings of the game\n"
		"[/Script/Game.Settings]\n"
		"; the width\n"
		"Width = 100\n"
		"Removed=1\n"
		"Kept=yes\n"
		"\n"
		"[Untouched]\n"
		"; other comment\n"
		"A=1\n");
	// Only the changed line is built anew: "Width = 100" turns into "Width=200" and loses its
	// spacing, while the comment above it stays in place.
	File.SetString(TEXT("/Script/Game.Settings"), TEXT("Width"), TEXT("200"));
	File.RemoveKey(TEXT("/Script/Game.Settings"), TEXT("Removed"));
	// The new key belongs after Kept, the last entry of its section, and before the blank line, so
	// that the gap between the two sections is still there afterwards.
	File.SetString(TEXT("/Script/Game.Settings"), TEXT("Added"), TEXT("(X=1,Y=2)"));
	// A section that does not exist yet goes to the end of the file behind a blank line of its
	// own, with one + line for each array value.
	File.SetArray(TEXT("NewSection"), TEXT("Items"), Strings({TEXT("a"), TEXT("b")}));
	EXPECT_TRUE(File.Dirty);

	EXPECT_EQ(Utf8(File.GenerateText()),
		"; Settings of the game\n"
		"[/Script/Game.Settings]\n"
		"; the width\n"
		"Width=200\n"
		"Kept=yes\n"
		"Added=(X=1,Y=2)\n"
		"\n"
		"[Untouched]\n"
		"; other comment\n"
		"A=1\n"
		"\n"
		"[NewSection]\n"
		"+Items=a\n"
		"+Items=b\n");
}

TEST(ConfigFileTest, RewrittenArrayReadsBackWithItsDuplicatesAndOrder)
{
	FConfigFile File = Parse("[S]\n+Key=a\n; between\n+Key=b\nOther=1\n");
	File.SetArray(TEXT("S"), TEXT("Key"), Strings({TEXT("c"), TEXT("a"), TEXT("c")}));
	const std::string Text = Utf8(File.GenerateText());
	// The third value is written with a dot because + adds only values not yet present: as +Key=c
	// it would be dropped on reading, leaving {c, a}. The rewritten lines gather where the key's
	// first line stood, which moves the comment from between the old lines to below the new ones.
	EXPECT_EQ(Text, "[S]\n+Key=c\n+Key=a\n.Key=c\n; between\nOther=1\n");
	EXPECT_EQ(Values(Parse(Text), TEXT("S"), TEXT("Key")), (std::vector<std::string>{"c", "a", "c"}));
}

TEST(ConfigFileTest, ClearedKeyGivenValuesAgainIsWrittenWhereTheClearStood)
{
	// After this the key has a line in the text but no values. That line must still mark its
	// place, otherwise the new value would land after Other=1.
	FConfigFile File = Parse("[S]\n!Key=ClearArray\nOther=1\n");
	File.SetString(TEXT("S"), TEXT("Key"), TEXT("v"));
	EXPECT_EQ(Utf8(File.GenerateText()), "[S]\nKey=v\nOther=1\n");
}

// Keys and sections are found by name: each of many keys keeps its own value, the keys keep the
// order of their first lines, and a section removed leaves the others where they were found.
TEST(ConfigFileTest, ManyKeysAndSectionsAreEachFoundByName)
{
	std::string Text = "[S]\n";
	for (int Index = 0; Index < 2000; ++Index)
	{
		Text += "Key" + std::to_string(Index) + "=" + std::to_string(Index) + "\n";
	}
	// The lower-case key7 names the existing Key7, so it replaces the value 7 and adds no key: the
	// count below stays 2000 and Keys[7] keeps its position. The sections A, B and C share the key
	// K with different values, so a lookup that lands in the wrong section shows at once.
	Text += "key7=seven\n[A]\nK=a\n[B]\nK=b\n[C]\nK=c\n";
	FConfigFile File = Parse(Text);
	EXPECT_EQ(Values(File, TEXT("S"), TEXT("Key1999")), std::vector<std::string>{"1999"});
	EXPECT_EQ(Values(File, TEXT("S"), TEXT("KEY7")), std::vector<std::string>{"seven"});
	const TArray<FName> Keys = File.FindSection(TEXT("S"))->GetKeys();
	ASSERT_EQ(Keys.Num(), 2000);
	EXPECT_EQ(Keys[7], FName(TEXT("Key7")));
	EXPECT_EQ(Keys[1999], FName(TEXT("Key1999")));

	// A stands before B and C, so taking it out can shift their positions. A lookup still using
	// old positions would return a neighbour's value, hence the checks on both, on a section added
	// afterwards, and on A itself, which must give nothing.
	EXPECT_TRUE(File.RemoveSection(TEXT("a")));
	EXPECT_EQ(Values(File, TEXT("B"), TEXT("K")), std::vector<std::string>{"b"});
	EXPECT_EQ(Values(File, TEXT("c"), TEXT("K")), std::vector<std::string>{"c"});
	File.SetString(TEXT("D"), TEXT("K"), TEXT("d"));
	EXPECT_EQ(Values(File, TEXT("D"), TEXT("K")), std::vector<std::string>{"d"});
	EXPECT_EQ(Values(File, TEXT("A"), TEXT("K")), std::vector<std::string>{});
}

TEST(ConfigFileTest, RemovedSectionLeavesWithItsLines)
{
	// The comment after X=1 lies between the headers of A and B, so it counts as one of A's lines
	// and goes with them.
	FConfigFile File = Parse("[A]\nX=1\n; about A\n[B]\nY=2\n");
	EXPECT_TRUE(File.RemoveSection(TEXT("a")));
	EXPECT_EQ(Utf8(File.GenerateText()), "[B]\nY=2\n");
}

TEST(ConfigFileTest, SettingTheSameValueLeavesTheFileClean)
{
	FConfigFile File = Parse("[S]\nKey=1\n+List=a\n");
	File.SetString(TEXT("S"), TEXT("Key"), TEXT("1"));
	File.SetArray(TEXT("S"), TEXT("List"), Strings({TEXT("a")}));
	// Giving an absent key no values leaves nothing to write, so it must not count as a change
	// either.
	File.SetArray(TEXT("S"), TEXT("Absent"), TArray<FString>());
	EXPECT_FALSE(File.Dirty);
	// The counterpart of the checks above: a flag that was never raised would pass them too.
	File.SetString(TEXT("S"), TEXT("Key"), TEXT("2"));
	EXPECT_TRUE(File.Dirty);
}

TEST(ConfigFileTest, AwkwardValuesSurviveAWriteAndARead)
{
	// Written bare, these values would come back altered: outer spaces are trimmed, wrapping
	// quotes are removed and a line break would end the entry. The writer has to quote or escape
	// what the reader would otherwise change.
	const std::vector<FString> Awkward = {
		FString(TEXT(" leading space")), FString(TEXT("trailing space ")), FString(TEXT("\"wrapped in quotes\"")),
		FString(TEXT("two\nlines")), FString(TEXT("back\\slash")), FString(TEXT("")), FString(TEXT("; not a comment")),
		FString(TEXT("(Name=\"a, b\")")),
	};
	FConfigFile File;
	for (int32 Index = 0; Index < static_cast<int32>(Awkward.size()); ++Index)
	{
		File.SetString(TEXT("S"), *FString::Printf(TEXT("Key%d"), Index), *Awkward[Index]);
	}
	// A second object makes sure the values come from the generated text and not from what
	// SetString stored.
	FConfigFile Reread;
	Reread.ProcessInputFileContents(File.GenerateText());
	for (int32 Index = 0; Index < static_cast<int32>(Awkward.size()); ++Index)
	{
		FString Value;
		// The result is checked as well as the text, because the empty value must be found as a
		// key that exists, not merely leave Value empty.
		EXPECT_TRUE(Reread.GetString(TEXT("S"), *FString::Printf(TEXT("Key%d"), Index), Value));
		EXPECT_EQ(Utf8(Value), Utf8(Awkward[Index])) << "value " << Index;
	}
}

TEST(ConfigFileTest, WriteStoresTheFileAndKeepsLayoutForTheNextWrite)
{
	FTemporaryProject Project;
	Project.WriteConfig("DefaultGame.ini", "; keep me\n[S]\nA=1\n");
	const FString Path = Project.ConfigFilename("DefaultGame.ini");

	FConfigFile File;
	ASSERT_TRUE(File.Read(Path));
	File.SetString(TEXT("S"), TEXT("B"), TEXT("2"));
	ASSERT_TRUE(File.Write(Path));
	// A successful write brings file and memory level again, so the flag drops until the next
	// change.
	EXPECT_FALSE(File.Dirty);
	EXPECT_EQ(Project.ReadConfig("DefaultGame.ini"), "; keep me\n[S]\nA=1\nB=2\n");

	// A second change builds on what was written, not on what was first read.
	File.SetString(TEXT("S"), TEXT("A"), TEXT("3"));
	ASSERT_TRUE(File.Write(Path));
	EXPECT_EQ(Project.ReadConfig("DefaultGame.ini"), "; keep me\n[S]\nA=3\nB=2\n");
}

TEST(ConfigFileTest, ReadingAMissingFileGivesAnEmptyFile)
{
	FTemporaryProject Project;
	// The file starts with a key so that the failed read has something to discard: false alone is
	// not enough, the old section must be gone too.
	FConfigFile File = Parse("[S]\nKey=1\n");
	EXPECT_FALSE(File.Read(Project.ConfigFilename("DefaultNothing.ini")));
	EXPECT_EQ(File.Num(), 0);
}

TEST(ConfigFileTest, BytesThatAreNotUtf8AreWrittenBackAsTheyWere)
{
	// Both texts of a row differ only in the value of A, so other bytes that change fail the
	// comparison. In the last row the literal is split before the letter e because a hexadecimal
	// escape takes in all hex digits that follow it.
	const struct
	{
		const char* Name;
		std::string Before;
		std::string After; // once A is set to 2
	} Cases[] = {
		{"Latin-1 comment", "; caf\xE9 cr\xE8me\n[S]\nA=1\n", "; caf\xE9 cr\xE8me\n[S]\nA=2\n"},
		{"another tool's section", "[S]\nA=1\n[Tool]\nName=\xFF\xFE\x80\xC3\n", "[S]\nA=2\n[Tool]\nName=\xFF\xFE\x80\xC3\n"},
		{"a value kept beside the one changed", "[S]\nB=\xE9t\xE9\nA=1\n", "[S]\nB=\xE9t\xE9\nA=2\n"},
		{"cut and overlong sequences", "; \xE2\x98 \xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80\n[S]\nA=1\n",
			"; \xE2\x98 \xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80\n[S]\nA=2\n"},
		{"UTF-8 with its byte order mark", "\xEF\xBB\xBF; Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80\n[S]\nA=1\n",
			"\xEF\xBB\xBF; Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80\n[S]\nA=2\n"},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Each row gets a project of its own, so no row reads a file left by the one before.
		FTemporaryProject Project;
		Project.WriteConfig("DefaultImGui.ini", Case.Before);
		const FString Path = Project.ConfigFilename("DefaultImGui.ini");

		FConfigFile File;
		ASSERT_TRUE(File.Read(Path));
		File.SetString(TEXT("S"), TEXT("A"), TEXT("2"));
		ASSERT_TRUE(File.Write(Path));
		EXPECT_EQ(Project.ReadConfig("DefaultImGui.ini"), Case.After);
	}
}

TEST(ConfigFileTest, ChangesMadeOnDiskSinceTheReadSurviveASave)
{
	FTemporaryProject Project;
	Project.WriteConfig("DefaultImGui.ini", "[S]\nA=1\nB=1\nGone=1\n");
	const FString Path = Project.ConfigFilename("DefaultImGui.ini");

	// This host reads the file; another one edits it meanwhile (B, and a key of its own).
	FConfigFile File;
	ASSERT_TRUE(File.Read(Path));
	// Measured against the text first read, the other side changed B and added Theirs and [Other],
	// while this side changes A, adds [New] and removes Gone. The two sets do not overlap, so the
	// saved file must show both.
	Project.WriteConfig("DefaultImGui.ini", "[S]\nA=1\nB=other\nGone=1\nTheirs=1\n[Other]\nX=1\n");

	File.SetString(TEXT("S"), TEXT("A"), TEXT("mine"));
	File.SetString(TEXT("New"), TEXT("K"), TEXT("v"));
	File.RemoveKey(TEXT("S"), TEXT("Gone"));
	FLogCapture Capture;
	ASSERT_TRUE(File.Write(Path));
	// B=other proves that only the keys changed here are applied: writing all the values held in
	// memory would have put B=1 back and dropped Theirs.
	EXPECT_EQ(Project.ReadConfig("DefaultImGui.ini"), "[S]\nA=mine\nB=other\nTheirs=1\n[Other]\nX=1\n\n[New]\nK=v\n");
	EXPECT_THAT(Capture.Lines(), testing::Contains("LogConfig: Warning: " + Utf8(Path)
		+ " changed on disk since it was read: it is read again, and this save's changes are applied to what it holds now"));

	// What this process wrote itself is no change of another's: the next save says nothing.
	FLogCapture Quiet;
	File.SetString(TEXT("S"), TEXT("A"), TEXT("again"));
	ASSERT_TRUE(File.Write(Path));
	EXPECT_FALSE(Quiet.Contains("changed on disk"));
	EXPECT_EQ(Project.ReadConfig("DefaultImGui.ini"), "[S]\nA=again\nB=other\nTheirs=1\n[Other]\nX=1\n\n[New]\nK=v\n");
}

TEST(ConfigFileTest, AFileMadeOnDiskSinceItWasFoundMissingIsNotOverwritten)
{
	FTemporaryProject Project;
	const FString Path = Project.ConfigFilename("DefaultImGui.ini");
	FConfigFile File;
	// The failed read still matters: it records that nothing was at this path, which lets the
	// later write notice that a file has appeared.
	EXPECT_FALSE(File.Read(Path));
	Project.WriteConfig("DefaultImGui.ini", "[S]\nTheirs=1\n");

	File.SetString(TEXT("S"), TEXT("Mine"), TEXT("1"));
	ASSERT_TRUE(File.Write(Path));
	// Theirs comes first because the new file is the base and Mine is then added to the end of its
	// section, as any new key is.
	EXPECT_EQ(Project.ReadConfig("DefaultImGui.ini"), "[S]\nTheirs=1\nMine=1\n");
}
