// FConfigCacheIni / GConfig over a project's Config/ folder: typed lookups, missing files, setting
// and flushing.
#include "Misc/ConfigCacheIni.h"

#include "FileSizeLimit.h"
#include "TemporaryProject.h"
#include "LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
	std::string Utf8(const FString& Text) { return TCHAR_TO_UTF8(*Text); }

	const TCHAR* const Section = TEXT("/Script/Game.Settings");
}

// A bare name such as ImGui gains the prefix Default and the extension, giving DefaultImGui.ini,
// and GEngineIni resolves the same way. A name that already ends in .ini is used as it is, so
// Custom.ini gains no prefix.
TEST(ConfigCacheIniTest, BaseNameStandsForTheProjectsDefaultIni)
{
	FTemporaryProject Project;
	EXPECT_EQ(Utf8(FConfigCacheIni::GetConfigFilename(TEXT("ImGui"))), Project.ConfigPath("DefaultImGui.ini"));
	EXPECT_EQ(Utf8(FConfigCacheIni::GetConfigFilename(GEngineIni)), Project.ConfigPath("DefaultEngine.ini"));
	EXPECT_EQ(Utf8(FConfigCacheIni::GetConfigFilename(TEXT("Custom.ini"))), Project.ConfigPath("Custom.ini"));
	EXPECT_EQ(Utf8(FConfigCacheIni::GetConfigFilename(Project.ConfigFilename("Other.ini"))), Project.ConfigPath("Other.ini"));
}

TEST(ConfigCacheIniTest, TypedLookupsReadTheProjectFile)
{
	// The project comes first because the lookups through GConfig resolve their file names inside
	// its Config folder.
	FTemporaryProject Project;
	// The two lines with a plus sign add to one key, so Paths becomes an array of two in file
	// order.
	Project.WriteConfig("DefaultGame.ini",
		"[/Script/Game.Settings]\n"
		"Name=Hello world\n"
		"Count=-42\n"
		"Ratio=1.25\n"
		"Precise=0.125\n"
		"+Paths=/One\n"
		"+Paths=/Two\n");

	FString Name;
	int32 Count = 0;
	float Ratio = 0.0f;
	double Precise = 0.0;
	TArray<FString> Paths;
	EXPECT_TRUE(GConfig->GetString(Section, TEXT("Name"), Name, TEXT("Game")));
	// Asks for "count" although the file says "Count": key names match without regard to case.
	EXPECT_TRUE(GConfig->GetInt(Section, TEXT("count"), Count, TEXT("Game")));
	EXPECT_TRUE(GConfig->GetFloat(Section, TEXT("Ratio"), Ratio, TEXT("Game")));
	EXPECT_TRUE(GConfig->GetDouble(Section, TEXT("Precise"), Precise, TEXT("Game")));
	EXPECT_EQ(GConfig->GetArray(Section, TEXT("Paths"), Paths, TEXT("Game")), 2);
	EXPECT_EQ(Utf8(Name), "Hello world");
	EXPECT_EQ(Count, -42);
	EXPECT_FLOAT_EQ(Ratio, 1.25f);
	EXPECT_DOUBLE_EQ(Precise, 0.125);
	ASSERT_EQ(Paths.Num(), 2);
	EXPECT_EQ(Utf8(Paths[0]), "/One");
	EXPECT_EQ(Utf8(Paths[1]), "/Two");

	// Starts at a value that no lookup would produce by default, to show that a failed one leaves
	// its output alone. The two calls miss for different reasons: first an absent key in a known
	// section, then an absent section.
	int32 Untouched = 7;
	EXPECT_FALSE(GConfig->GetInt(Section, TEXT("Absent"), Untouched, TEXT("Game")));
	EXPECT_FALSE(GConfig->GetInt(TEXT("NoSuchSection"), TEXT("Count"), Untouched, TEXT("Game")));
	EXPECT_EQ(Untouched, 7);
}

TEST(ConfigCacheIniTest, BooleansReadInAnyCase)
{
	FTemporaryProject Project;
	const std::pair<const char*, bool> Cases[] = {
		{"True", true}, {"true", true}, {"TRUE", true}, {"Yes", true}, {"on", true}, {"1", true},
		{"False", false}, {"false", false}, {"FALSE", false}, {"No", false}, {"off", false}, {"0", false},
	};
	// Each spelling gets its own key, numbered by its place in the table, so Key0 is "True" and
	// Key6 is "False".
	std::string Text = "[S]\n";
	for (int32 Index = 0; Index < static_cast<int32>(std::size(Cases)); ++Index)
	{
		Text += "Key" + std::to_string(Index) + "=" + Cases[Index].first + "\n";
	}
	Project.WriteConfig("DefaultGame.ini", Text);
	for (int32 Index = 0; Index < static_cast<int32>(std::size(Cases)); ++Index)
	{
		// Starts as the opposite of the expected answer, so a lookup that returned true without
		// writing the value would still fail the test.
		bool bValue = !Cases[Index].second;
		EXPECT_TRUE(GConfig->GetBool(TEXT("S"), *FString::Printf(TEXT("Key%d"), Index), bValue, TEXT("Game")));
		EXPECT_EQ(bValue, Cases[Index].second) << Cases[Index].first;
	}
}

TEST(ConfigCacheIniTest, MissingFileIsQuietlyEmptyAndNotCreated)
{
	FTemporaryProject Project;
	// Attached before the first lookup, so that the last check covers messages from loading as
	// well as from flushing.
	FLogCapture Capture;
	FString Value = TEXT("unchanged");
	EXPECT_FALSE(GConfig->GetString(Section, TEXT("Key"), Value, TEXT("Missing")));
	EXPECT_EQ(GConfig->Find(TEXT("Missing")), nullptr);
	EXPECT_FALSE(GConfig->DoesSectionExist(Section, TEXT("Missing")));
	// With nothing to write, a flush counts as a success, and it must not create the file that was
	// merely asked for.
	EXPECT_TRUE(GConfig->Flush(false));
	EXPECT_EQ(Utf8(Value), "unchanged");
	EXPECT_FALSE(Project.ConfigExists("DefaultMissing.ini"));
	EXPECT_FALSE(Capture.Contains("LogConfig"));
}

TEST(ConfigCacheIniTest, SetValuesAreWrittenByFlushAndReadBackFromDisk)
{
	FTemporaryProject Project;
	Project.WriteConfig("DefaultGame.ini", "; Game settings\n[/Script/Game.Settings]\nCount=1\n\n[Other]\nKeep=me\n");

	// The four calls cover the places a value can go: Count replaces an existing line, bEnabled
	// and Scale are new keys in an existing section, and Brand/New is a new section.
	GConfig->SetInt(Section, TEXT("Count"), 5, TEXT("Game"));
	GConfig->SetBool(Section, TEXT("bEnabled"), true, TEXT("Game"));
	GConfig->SetFloat(Section, TEXT("Scale"), 1.5f, TEXT("Game"));
	GConfig->SetString(TEXT("Brand/New"), TEXT("Text"), TEXT("value"), TEXT("Game"));
	// Nothing reaches the disk before the flush.
	EXPECT_EQ(Project.ReadConfig("DefaultGame.ini"), "; Game settings\n[/Script/Game.Settings]\nCount=1\n\n[Other]\nKeep=me\n");

	ASSERT_TRUE(GConfig->Flush(true, TEXT("Game")));
	// The comment and the untouched section survive. Count changes where it stands, the new keys
	// follow it ahead of the blank line, and the new section goes to the end after a blank line of
	// its own.
	EXPECT_EQ(Project.ReadConfig("DefaultGame.ini"),
		"; Game settings\n[/Script/Game.Settings]\nCount=5\nbEnabled=True\nScale=1.5\n\n[Other]\nKeep=me\n\n[Brand/New]\nText=value\n");

	int32 Count = 0;
	bool bEnabled = false;
	// The typed lookups must still agree after the flush, including bEnabled, which was written as
	// the text True.
	EXPECT_TRUE(GConfig->GetInt(Section, TEXT("Count"), Count, TEXT("Game")));
	EXPECT_TRUE(GConfig->GetBool(Section, TEXT("bEnabled"), bEnabled, TEXT("Game")));
	EXPECT_EQ(Count, 5);
	EXPECT_TRUE(bEnabled);
}

TEST(ConfigCacheIniTest, FlushWritesOnlyChangedFiles)
{
	FTemporaryProject Project;
	Project.WriteConfig("DefaultGame.ini", "[S]\nKey=1\n");
	FString Value;
	// This lookup brings the file into the cache. Without it the file would be gone before it was
	// read, and setting Key would be a real change.
	ASSERT_TRUE(GConfig->GetString(TEXT("S"), TEXT("Key"), Value, TEXT("Game")));
	// Deleted behind the cache's back: an unchanged file must not be written again.
	std::filesystem::remove(Project.ConfigPath("DefaultGame.ini"));
	// Setting a key to the value it already has does not mark the file as changed, so the flush
	// succeeds without writing.
	GConfig->SetString(TEXT("S"), TEXT("Key"), TEXT("1"), TEXT("Game"));
	EXPECT_TRUE(GConfig->Flush(false));
	EXPECT_FALSE(Project.ConfigExists("DefaultGame.ini"));
}

TEST(ConfigCacheIniTest, LoadFileDropsUnsavedChanges)
{
	FTemporaryProject Project;
	Project.WriteConfig("DefaultGame.ini", "[S]\nKey=disk\n");
	// The value is only in memory at this point. Loading again replaces it with what the file
	// holds, because no flush came in between.
	GConfig->SetString(TEXT("S"), TEXT("Key"), TEXT("memory"), TEXT("Game"));
	EXPECT_TRUE(GConfig->LoadFile(TEXT("Game")));
	FString Value;
	EXPECT_TRUE(GConfig->GetString(TEXT("S"), TEXT("Key"), Value, TEXT("Game")));
	EXPECT_EQ(Utf8(Value), "disk");
}

TEST(ConfigCacheIniTest, ArrayAndSectionEditing)
{
	FTemporaryProject Project;
	TArray<FString> Items;
	Items.Add(TEXT("a"));
	Items.Add(TEXT("b"));
	GConfig->SetArray(TEXT("S"), TEXT("Items"), Items, TEXT("Game"));
	GConfig->SetString(TEXT("S"), TEXT("Single"), TEXT("x"), TEXT("Game"));

	TArray<FString> Entries;
	EXPECT_TRUE(GConfig->GetSection(TEXT("S"), Entries, TEXT("Game")));
	// An array takes one entry per element, so two items and one single value make three entries,
	// in the order they were set and without a plus sign.
	ASSERT_EQ(Entries.Num(), 3);
	EXPECT_EQ(Utf8(Entries[0]), "Items=a");
	EXPECT_EQ(Utf8(Entries[1]), "Items=b");
	EXPECT_EQ(Utf8(Entries[2]), "Single=x");

	EXPECT_TRUE(GConfig->RemoveKey(TEXT("S"), TEXT("Items"), TEXT("Game")));
	// The first call removed both entries of the key at once, so nothing is left for a second one
	// to remove.
	EXPECT_FALSE(GConfig->RemoveKey(TEXT("S"), TEXT("Items"), TEXT("Game")));
	// Items still holds "a" and "b" from above, so this also shows that a lookup that finds
	// nothing empties the array it is given.
	EXPECT_EQ(GConfig->GetArray(TEXT("S"), TEXT("Items"), Items, TEXT("Game")), 0);
	EXPECT_TRUE(Items.IsEmpty());
	EXPECT_TRUE(GConfig->EmptySection(TEXT("S"), TEXT("Game")));
	FString Value;
	EXPECT_FALSE(GConfig->GetString(TEXT("S"), TEXT("Single"), Value, TEXT("Game")));

	ASSERT_TRUE(GConfig->Flush(false, TEXT("Game")));
	// Emptying a section removes its keys but keeps its header, which is all that is written.
	EXPECT_EQ(Project.ReadConfig("DefaultGame.ini"), "[S]\n");
}

TEST(ConfigCacheIniTest, FailedFlushIsReportedAndKeepsTheChanges)
{
	FTemporaryProject Project;
	// A file where the folder would have to be: the configuration cannot be written.
	std::filesystem::remove_all(Project.NativeRoot() + "/Config");
	// The temporary stream closes at the end of this statement, leaving a plain file named Config
	// in place of the folder.
	std::ofstream(Project.NativeRoot() + "/Config") << "not a folder";

	FLogCapture Capture;
	GConfig->SetString(TEXT("S"), TEXT("Key"), TEXT("v"), TEXT("Game"));
	EXPECT_FALSE(GConfig->Flush(false, TEXT("Game")));
	EXPECT_TRUE(Capture.Contains("LogConfig: Warning: Could not write configuration file"));
	EXPECT_TRUE(Capture.Contains("DefaultGame.ini"));
	// Asserted first because the next line follows the pointer. The file stays marked as changed,
	// so a later flush can still write the value.
	ASSERT_NE(GConfig->Find(TEXT("Game")), nullptr);
	EXPECT_TRUE(GConfig->Find(TEXT("Game"))->Dirty);
}

TEST(ConfigCacheIniTest, FlushOntoAFullDiskNamesTheFileAndTheReasonAndKeepsTheOldFile)
{
	FTemporaryProject Project;
	Project.WriteConfig("DefaultGame.ini", "[S]\nKey=old\n");
	const std::string Path = Utf8(FConfigCacheIni::GetConfigFilename(TEXT("Game")));

	FLogCapture Capture;
	GConfig->SetString(TEXT("S"), TEXT("Key"), TEXT("a value much longer than the disk can take"), TEXT("Game"));
	{
		// The old text is 12 bytes and fits the limit of 16, while the new text needs 51, so the
		// write fails partway. The limit is confined to this block to affect the flush alone.
		FFileSizeLimit Full(16);
		ASSERT_TRUE(Full.IsActive());
		EXPECT_FALSE(GConfig->Flush(false, TEXT("Game")));
	}
	// The reason at the end is the system's own text for exceeding a file size limit.
	EXPECT_THAT(Capture.Lines(), testing::Contains("LogConfig: Warning: Could not write configuration file " + Path + ": File too large"));
	// The old contents must be complete, which writing straight over the file would not leave
	// after a failure partway.
	EXPECT_EQ(Project.ReadConfig("DefaultGame.ini"), "[S]\nKey=old\n");
	EXPECT_TRUE(GConfig->Find(TEXT("Game"))->Dirty);
}
