/*
 * Checks FPaths both as plain path-text handling and as the source of the project's folders. The
 * project tests change one process-wide value, the project file path, and their fixture saves and
 * restores it around each test. The remaining tests work on path text, except the last, which
 * creates a real file in a scratch folder to tell files from folders. Expected results for
 * relative paths are built from the current working directory, so they hold wherever the tests are
 * started.
 */
#include "Misc/Paths.h"

#include "ScratchDirectory.h"
#include "StringPrinters.h"

#include "GenericPlatform/GenericPlatformFile.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{
	// Restores the process's project file path, which FPaths keeps globally.
	class FPathsProjectTest : public ::testing::Test
	{
	protected:
		void SetUp() override { SavedProjectFilePath = FPaths::GetProjectFilePath(); }
		// gtest runs TearDown even after a failed assertion in the body, so a path set by one test
		// does not reach the next.
		void TearDown() override { FPaths::SetProjectFilePath(SavedProjectFilePath); }

	private:
		FString SavedProjectFilePath;
	};

	// Asks the system on each call. The path comes without a trailing slash, which is why the
	// expectations add "/" or "/Sub/" themselves.
	FString WorkingDirectory()
	{
		return FString(UTF8_TO_TCHAR(std::filesystem::current_path().string().c_str()));
	}
}

TEST_F(FPathsProjectTest, ProjectFoldersHangOffTheProjectFilesFolder)
{
	FPaths::SetProjectFilePath(TEXT("/srv/Games/Tarnwick/Tarnwick.uproject"));

	EXPECT_TRUE(FPaths::IsProjectFilePathSet());
	EXPECT_EQ(FPaths::GetProjectFilePath(), FString(TEXT("/srv/Games/Tarnwick/Tarnwick.uproject")));
	// Folder getters end in a slash, so callers can append a file name directly.
	EXPECT_EQ(FPaths::ProjectDir(), FString(TEXT("/srv/Games/Tarnwick/")));
	EXPECT_EQ(FPaths::ProjectConfigDir(), FString(TEXT("/srv/Games/Tarnwick/Config/")));
	EXPECT_EQ(FPaths::ProjectContentDir(), FString(TEXT("/srv/Games/Tarnwick/Content/")));
	EXPECT_EQ(FPaths::ProjectSavedDir(), FString(TEXT("/srv/Games/Tarnwick/Saved/")));
	EXPECT_EQ(FPaths::ProjectLogDir(), FString(TEXT("/srv/Games/Tarnwick/Saved/Logs/")));
	EXPECT_EQ(FPaths::ProjectPluginsDir(), FString(TEXT("/srv/Games/Tarnwick/Plugins/")));
}

TEST_F(FPathsProjectTest, RelativeProjectFileIsTakenFromTheWorkingDirectory)
{
	FPaths::SetProjectFilePath(TEXT("Sub\\Dir/../Game.uproject"));

	// Setting the path normalizes it: the backslash becomes a slash, "Dir/.." cancels out, and the
	// working directory goes in front, leaving "/Sub/Game.uproject" after it.
	EXPECT_EQ(FPaths::GetProjectFilePath(), WorkingDirectory() + TEXT("/Sub/Game.uproject"));
	EXPECT_EQ(FPaths::ProjectDir(), WorkingDirectory() + TEXT("/Sub/"));
}

TEST_F(FPathsProjectTest, WithoutProjectFileTheProjectIsTheWorkingDirectory)
{
	// An empty path means that no project is set; it is not expanded to the working directory the
	// way a relative path is, or IsProjectFilePathSet would be true.
	FPaths::SetProjectFilePath(FString());

	EXPECT_FALSE(FPaths::IsProjectFilePathSet());
	EXPECT_EQ(FPaths::ProjectDir(), WorkingDirectory() + TEXT("/"));
	EXPECT_EQ(FPaths::ProjectSavedDir(), WorkingDirectory() + TEXT("/Saved/"));
}

TEST(FPaths, CombinePutsExactlyOneSeparatorBetweenParts)
{
	// A slash on either side of a join, or on both, ends up as one. An empty part adds no
	// separator, so "a", "" and "c" give "a/c", while the leading slash of the first part stays
	// because it makes the path absolute.
	const struct
	{
		FString Combined;
		const TCHAR* Expected;
	} Cases[] = {
		{FPaths::Combine(TEXT("a"), TEXT("b")), TEXT("a/b")},
		{FPaths::Combine(TEXT("a/"), TEXT("b")), TEXT("a/b")},
		{FPaths::Combine(TEXT("a"), TEXT("/b")), TEXT("a/b")},
		{FPaths::Combine(TEXT("a/"), TEXT("/b")), TEXT("a/b")},
		{FPaths::Combine(TEXT(""), TEXT("b")), TEXT("b")},
		{FPaths::Combine(TEXT("a"), TEXT(""), TEXT("c")), TEXT("a/c")},
		{FPaths::Combine(TEXT("/root"), TEXT("mid/"), TEXT("leaf.txt")), TEXT("/root/mid/leaf.txt")},
		{FPaths::Combine(FString(TEXT("/Saved/")), TEXT("ImGui")), TEXT("/Saved/ImGui")},
		{FPaths::Combine(FString(TEXT("x")), FString(TEXT("y"))), TEXT("x/y")},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(Case.Combined, FString(Case.Expected));
	}
}

TEST(FPaths, SplitsFilenamesIntoFolderNameAndExtension)
{
	// The extension starts at the last dot of the last path part: "archive.tar.gz" gives "gz", but
	// "Dir.d/Name" has none because its dot belongs to the folder. Both slash kinds split, and the
	// folder keeps the kind it had. For "/file.txt" the folder stays "/" rather than becoming
	// empty.
	const struct
	{
		const TCHAR* Path;
		const TCHAR* CleanFilename;
		const TCHAR* BaseFilename;
		const TCHAR* Folder;
		const TCHAR* Extension;
	} Cases[] = {
		{TEXT("Dir/Sub/Name.ext"), TEXT("Name.ext"), TEXT("Name"), TEXT("Dir/Sub"), TEXT("ext")},
		{TEXT("Name"), TEXT("Name"), TEXT("Name"), TEXT(""), TEXT("")},
		{TEXT("Dir/archive.tar.gz"), TEXT("archive.tar.gz"), TEXT("archive.tar"), TEXT("Dir"), TEXT("gz")},
		{TEXT("Dir.d/Name"), TEXT("Name"), TEXT("Name"), TEXT("Dir.d"), TEXT("")},
		{TEXT("C:\\Games\\Save.ini"), TEXT("Save.ini"), TEXT("Save"), TEXT("C:\\Games"), TEXT("ini")},
		{TEXT("/file.txt"), TEXT("file.txt"), TEXT("file"), TEXT("/"), TEXT("txt")},
		{TEXT("Dir/"), TEXT(""), TEXT(""), TEXT("Dir"), TEXT("")},
	};
	for (const auto& Case : Cases)
	{
		// Adds the row's path to any failure in this iteration, since the checks themselves don't
		// show the input.
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Path));
		EXPECT_EQ(FPaths::GetCleanFilename(Case.Path), FString(Case.CleanFilename));
		EXPECT_EQ(FPaths::GetBaseFilename(Case.Path), FString(Case.BaseFilename));
		EXPECT_EQ(FPaths::GetPath(Case.Path), FString(Case.Folder));
		EXPECT_EQ(FPaths::GetExtension(Case.Path), FString(Case.Extension));
	}
	// The flag asks for the dot to be kept with the extension.
	EXPECT_EQ(FPaths::GetExtension(TEXT("a/b.ini"), true), FString(TEXT(".ini")));
	// False keeps the folder and strips only the extension.
	EXPECT_EQ(FPaths::GetBaseFilename(TEXT("a/b.ini"), false), FString(TEXT("a/b")));
}

TEST(FPaths, CollapsesDotAndDotDotParts)
{
	// Each ".." cancels the part before it, so "/a/b/c/../../d/" loses "c" and "b" and becomes
	// "/a/d/". Above the root ".." has no effect, but in a relative path it may have nothing to
	// cancel; the call then returns false and the path keeps its original text, even the "a/.."
	// that could have been dropped.
	const struct
	{
		const TCHAR* Path;
		bool bCollapsible;
		const TCHAR* Expected;
	} Cases[] = {
		{TEXT("/a/b/../c"), true, TEXT("/a/c")},
		{TEXT("a/./b"), true, TEXT("a/b")},
		{TEXT("/a/b/c/../../d/"), true, TEXT("/a/d/")},
		{TEXT("a//b"), true, TEXT("a/b")},
		{TEXT("/.."), true, TEXT("/")},
		{TEXT("a/../.."), false, TEXT("a/../..")},
		{TEXT("../a"), false, TEXT("../a")},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Path));
		FString Path = Case.Path;
		EXPECT_EQ(FPaths::CollapseRelativeDirectories(Path), Case.bCollapsible);
		EXPECT_EQ(Path, FString(Case.Expected));
	}
}

TEST(FPaths, ConvertsRelativePathsToFullOnes)
{
	EXPECT_EQ(FPaths::ConvertRelativePathToFull(TEXT("Config/../Saved/x.ini")), WorkingDirectory() + TEXT("/Saved/x.ini"));
	EXPECT_EQ(FPaths::ConvertRelativePathToFull(TEXT("/base"), TEXT("sub\\file")), FString(TEXT("/base/sub/file")));
	// An absolute second argument ignores the base but still has its "." parts removed.
	EXPECT_EQ(FPaths::ConvertRelativePathToFull(TEXT("/base"), TEXT("/abs/./file")), FString(TEXT("/abs/file")));
}

TEST(FPaths, NormalizesSeparators)
{
	FString Filename = TEXT("a\\b\\c.txt");
	FPaths::NormalizeFilename(Filename);
	EXPECT_EQ(Filename, FString(TEXT("a/b/c.txt")));

	FString Directory = TEXT("a\\b\\");
	FPaths::NormalizeDirectoryName(Directory);
	EXPECT_EQ(Directory, FString(TEXT("a/b")));

	// The root is the exception to dropping the trailing slash, as it would otherwise become an
	// empty path.
	FString Root = TEXT("/");
	FPaths::NormalizeDirectoryName(Root);
	EXPECT_EQ(Root, FString(TEXT("/")));

	EXPECT_TRUE(FPaths::IsRelative(TEXT("a/b")));
	EXPECT_FALSE(FPaths::IsRelative(TEXT("/a/b")));
}

TEST(FPaths, ExistenceTellsFilesFromFolders)
{
	FScratchDirectory Scratch;
	const FString File = Scratch / TEXT("file.txt");
	std::FILE* Handle = std::fopen(TCHAR_TO_UTF8(*File), "w");
	// Stops the test here on failure, because fclose on a null handle is undefined.
	ASSERT_NE(Handle, nullptr);
	std::fclose(Handle);

	// Each query answers for its own kind only: an existing file is not a directory, and an
	// existing directory is not a file.
	EXPECT_TRUE(FPaths::FileExists(File));
	EXPECT_FALSE(FPaths::DirectoryExists(File));
	EXPECT_TRUE(FPaths::DirectoryExists(Scratch.Path()));
	EXPECT_FALSE(FPaths::FileExists(Scratch.Path()));
	EXPECT_FALSE(FPaths::FileExists(Scratch / TEXT("missing.txt")));
}
