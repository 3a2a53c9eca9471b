/*
 * Checks whole-file saving and loading on the real file system, using POSIX calls to build
 * situations the helper cannot set up itself: links, permission bits, a FIFO, a size limit and the
 * id of an ended process. Each test works in scratch folders of its own. Many compare raw bytes
 * rather than only loading the text back, since a round trip hides an error made the same way in
 * both directions. Several also list the folder after a save, because saving goes through a
 * temporary file that must not stay behind.
 */
#include "Misc/FileHelper.h"

#include "FileSizeLimit.h"
#include "LogCapture.h"
#include "ScratchDirectory.h"
#include "StringPrinters.h"

#include "GenericPlatform/GenericPlatformFile.h"
#include "HAL/PlatformMisc.h"
#include "HAL/PlatformProcess.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
	// Writes with C stdio instead of the helper under test, so a fixture does not depend on the
	// saving it is there to check. A failed ASSERT here leaves only this function: the failure is
	// recorded, but the calling test goes on.
	void WriteBytes(const FString& Path, const std::string& Bytes)
	{
		std::FILE* File = std::fopen(TCHAR_TO_UTF8(*Path), "wb");
		ASSERT_NE(File, nullptr);
		std::fwrite(Bytes.data(), 1, Bytes.size(), File);
		std::fclose(File);
	}

	// Reads through the helper's own array loading, so the byte checks rest on that as well.
	// EXPECT is used because ASSERT needs a function returning void. The explicit length keeps
	// zero bytes, which the UTF-16 check needs.
	std::string ReadBytes(const FString& Path)
	{
		TArray<uint8> Bytes;
		EXPECT_TRUE(FFileHelper::LoadFileToArray(Bytes, *Path));
		return std::string(reinterpret_cast<const char*>(Bytes.GetData()), Bytes.Num());
	}

	// Lists files and folders alike as full paths, which is why callers compare the entries with
	// whole paths and not with bare names.
	std::vector<std::string> FolderEntries(const FString& Folder)
	{
		struct FVisitor : IPlatformFile::FDirectoryVisitor
		{
			std::vector<std::string> Names;
			bool Visit(const TCHAR* Name, bool) override
			{
				Names.push_back(TCHAR_TO_UTF8(Name));
				// True asks for the next entry; false would end the walk.
				return true;
			}
		} Visitor;
		IPlatformFile::GetPlatformPhysical().IterateDirectory(*Folder, Visitor);
		return Visitor.Names;
	}

	// "Grüße ☃": two-byte and three-byte UTF-8 sequences.
	const TCHAR* const NonAsciiText = u"Gr\u00FC\u00DFe \u2603";
	// The literal is split before the "e" because a hex escape takes every hex digit that follows,
	// so "\x9Fe" would be read as one number. The seven characters take 11 bytes.
	const char* const NonAsciiUtf8 = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x98\x83";
}

TEST(FileHelper, SavesTextAsUtf8WithoutByteOrderMarkAndLoadsItBack)
{
	FScratchDirectory Scratch;
	const FString Path = Scratch / TEXT("text.ini");

	ASSERT_TRUE(FFileHelper::SaveStringToFile(NonAsciiText, *Path));
	EXPECT_EQ(ReadBytes(Path), std::string(NonAsciiUtf8));

	FString Loaded;
	// The file carries no byte order mark, so the loader has to recognise UTF-8 without one.
	ASSERT_TRUE(FFileHelper::LoadFileToString(Loaded, *Path));
	EXPECT_EQ(Loaded, FString(NonAsciiText));
}

TEST(FileHelper, LoadsTextInEveryEncodingItWrites)
{
	// ForceAnsi is missing here because it cannot hold the snowman and so would not round-trip;
	// its bytes are checked at the end.
	const FFileHelper::EEncodingOptions Encodings[] = {FFileHelper::EEncodingOptions::AutoDetect,
		FFileHelper::EEncodingOptions::ForceUTF8, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM,
		FFileHelper::EEncodingOptions::ForceUnicode};
	FScratchDirectory Scratch;
	for (const FFileHelper::EEncodingOptions Encoding : Encodings)
	{
		SCOPED_TRACE(static_cast<int>(Encoding));
		const FString Path = Scratch / TEXT("encoded.txt");
		ASSERT_TRUE(FFileHelper::SaveStringToFile(NonAsciiText, *Path, Encoding));
		FString Loaded;
		ASSERT_TRUE(FFileHelper::LoadFileToString(Loaded, *Path));
		EXPECT_EQ(Loaded, FString(NonAsciiText));
	}

	const FString BomPath = Scratch / TEXT("bom.txt");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("x"), *BomPath, FFileHelper::EEncodingOptions::ForceUTF8));
	EXPECT_EQ(ReadBytes(BomPath), std::string("\xEF\xBB\xBFx"));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("x"), *BomPath, FFileHelper::EEncodingOptions::ForceUnicode));
	// The length is given because the last byte is zero, where a string built from the bare
	// literal would stop. The bytes are the little-endian mark FF FE, then 78 00 for "x".
	EXPECT_EQ(ReadBytes(BomPath), std::string("\xFF\xFEx\0", 4));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(NonAsciiText, *BomPath, FFileHelper::EEncodingOptions::ForceAnsi));
	// The two German letters have single-byte forms, FC and DF, while the snowman has none and
	// turns into "?".
	EXPECT_EQ(ReadBytes(BomPath), std::string("Gr\xFC\xDF" "e ?"));
}

TEST(FileHelper, SaveReplacesTheFileAtomically)
{
	FScratchDirectory Scratch;
	const FString Path = Scratch / TEXT("settings.ini");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("old contents"), *Path));

	// A reader that opened the old file keeps reading the old file: the new contents arrive as a
	// different file renamed over it, not by rewriting the old one in place.
	const int Reader = ::open(TCHAR_TO_UTF8(*Path), O_RDONLY);
	ASSERT_GE(Reader, 0);
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("new"), *Path));

	char Buffer[64] = {};
	const ssize_t Read = ::pread(Reader, Buffer, sizeof(Buffer), 0);
	::close(Reader);
	// A failed pread returns -1, which as a length would become a huge unsigned number, hence the
	// clamp to 0.
	EXPECT_EQ(std::string(Buffer, Read > 0 ? Read : 0), "old contents");
	EXPECT_EQ(ReadBytes(Path), "new");
	// Nothing but the saved file is left behind in its folder.
	EXPECT_EQ(FolderEntries(Scratch.Path()), std::vector<std::string>{TCHAR_TO_UTF8(*Path)});
}

TEST(FileHelper, SaveCreatesMissingFolders)
{
	FScratchDirectory Scratch;
	// Two levels are missing, Saved and ImGui inside it, so creating just the last folder would
	// not do.
	const FString Path = Scratch / TEXT("Saved/ImGui/imgui.ini");

	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("[Window]"), *Path));
	EXPECT_EQ(ReadBytes(Path), "[Window]");
}

TEST(FileHelper, SaveFailsWithoutLeavingAnythingWhenTheFolderCannotExist)
{
	FScratchDirectory Scratch;
	// A regular file standing where the path below needs a folder, so that folder cannot be
	// created.
	const FString Blocker = Scratch / TEXT("Blocker");
	WriteBytes(Blocker, "file");

	EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("x"), *(Blocker + TEXT("/inner.ini"))));
	// A folder where the file should go cannot be replaced by it.
	ASSERT_TRUE(IPlatformFile::GetPlatformPhysical().CreateDirectory(*(Scratch / TEXT("Folder"))));
	EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("x"), *(Scratch / TEXT("Folder"))));
	// The two entries are Blocker and Folder; a leftover temporary file would make a third.
	EXPECT_EQ(FolderEntries(Scratch.Path()).size(), 2u);
}

TEST(FileHelper, LoadingAMissingFileFails)
{
	FScratchDirectory Scratch;
	// A marker value, to show that a failed load does not clear the caller's string.
	FString Text = TEXT("untouched");
	TArray<uint8> Bytes;

	EXPECT_FALSE(FFileHelper::LoadFileToString(Text, *(Scratch / TEXT("missing.txt"))));
	EXPECT_FALSE(FFileHelper::LoadFileToArray(Bytes, *(Scratch / TEXT("missing.txt"))));
	EXPECT_EQ(Text, FString(TEXT("untouched")));
}

TEST(FileHelper, ArraysRoundTripEveryByte)
{
	FScratchDirectory Scratch;
	const FString Path = Scratch / TEXT("bytes.bin");
	TArray<uint8> Bytes;
	// The counter is wider than a byte because a uint8 would wrap from 255 to 0 and never end the
	// loop. The values include zero, carriage return and line feed, so any text translation would
	// show.
	for (int32 Value = 0; Value < 256; ++Value)
	{
		Bytes.Add(static_cast<uint8>(Value));
	}

	ASSERT_TRUE(FFileHelper::SaveArrayToFile(Bytes, *Path));
	TArray<uint8> Loaded;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Loaded, *Path));
	EXPECT_TRUE(Loaded == Bytes);
}

TEST(FileHelper, LoadsLinesWithoutTheirLineEnds)
{
	FScratchDirectory Scratch;
	const FString Path = Scratch / TEXT("lines.txt");
	// Mixes both kinds of line end, has an empty line between two line feeds and no line end after
	// the last line. That makes four lines: the carriage return goes with its line feed, and the
	// empty line is kept.
	WriteBytes(Path, "first\r\nsecond\n\nlast");

	TArray<FString> Lines;
	ASSERT_TRUE(FFileHelper::LoadFileToStringArray(Lines, *Path));
	ASSERT_EQ(Lines.Num(), 4);
	EXPECT_EQ(Lines[0], FString(TEXT("first")));
	EXPECT_EQ(Lines[1], FString(TEXT("second")));
	EXPECT_EQ(Lines[2], FString());
	EXPECT_EQ(Lines[3], FString(TEXT("last")));
}

TEST(FileHelper, SaveOntoAFullDiskLeavesTheOldFileAndSaysWhy)
{
	FScratchDirectory Scratch;
	const FString Path = Scratch / TEXT("DefaultImGui.ini");
	// These 18 bytes have to be written before the limit starts, as they would not fit under its
	// 8.
	WriteBytes(Path, "[Section]\nKey=old\n");
	{
		FFileSizeLimit Full(8);
		ASSERT_TRUE(Full.IsActive());
		EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("[Section]\nKey=a value longer than the disk holds\n"), *Path));
		// Read straight after the failed save, before another call can replace it. Removing the
		// temporary file must not overwrite the reason either.
		EXPECT_EQ(FPlatformMisc::GetLastError(), static_cast<uint32>(EFBIG));
	}
	TCHAR Reason[128];
	EXPECT_EQ(FString(FPlatformMisc::GetSystemErrorMessage(Reason, 128, EFBIG)), FString(TEXT("File too large")));
	EXPECT_EQ(ReadBytes(Path), "[Section]\nKey=old\n");
	EXPECT_EQ(FolderEntries(Scratch.Path()), std::vector<std::string>{TCHAR_TO_UTF8(*Path)});
}

TEST(FileHelper, SaveWritesThroughSymbolicLinksToTheirTarget)
{
	const struct
	{
		const char* Name;
		const char* LinkText; // relative to the link's folder, or absolute ("@" stands for the scratch folder)
	} Cases[] = {
		{"relative link", "../Shared/DefaultImGui.ini"},
		{"absolute link", "@/Shared/DefaultImGui.ini"},
		{"link to a link", "../Shared/Chain.ini"},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FScratchDirectory Scratch;
		ASSERT_EQ(::mkdir((Scratch.NativePath() + "/Config").c_str(), 0777), 0);
		ASSERT_EQ(::mkdir((Scratch.NativePath() + "/Shared").c_str(), 0777), 0);
		const FString Target = Scratch / TEXT("Shared/DefaultImGui.ini");
		WriteBytes(Target, "old");
		// A second link, lying beside the target. Its text is relative to Shared, the folder it
		// lies in. Resolved against Config instead, the same text would name the link the save
		// started from, and following it would go round in a circle.
		ASSERT_EQ(::symlink("DefaultImGui.ini", (Scratch.NativePath() + "/Shared/Chain.ini").c_str()), 0);
		std::string LinkText = Case.LinkText;
		// The scratch folder's path is known only at run time, so the table writes "@" and the
		// rest of the text is appended here.
		if (LinkText[0] == '@')
		{
			LinkText = Scratch.NativePath() + LinkText.substr(1);
		}
		const FString Link = Scratch / TEXT("Config/DefaultImGui.ini");
		ASSERT_EQ(::symlink(LinkText.c_str(), TCHAR_TO_UTF8(*Link)), 0);

		ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("new"), *Link));

		struct stat Stat;
		// lstat describes the link itself; stat would follow it and report the target, a regular
		// file either way.
		ASSERT_EQ(::lstat(TCHAR_TO_UTF8(*Link), &Stat), 0);
		EXPECT_TRUE(S_ISLNK(Stat.st_mode)) << "the link stays a link";
		EXPECT_EQ(ReadBytes(Target), "new");
		EXPECT_EQ(FolderEntries(Scratch / TEXT("Config")).size(), 1u);
		// The two entries are the target and Chain.ini.
		EXPECT_EQ(FolderEntries(Scratch / TEXT("Shared")).size(), 2u) << "no temporary file stays beside the target";
	}
}

TEST(FileHelper, SaveKeepsTheFilesPermissions)
{
	// Replacing a file by renaming another over it brings in the new file's permissions, so the
	// save has to carry the old ones across. Three different modes make sure that no single
	// default passes.
	for (const mode_t Mode : {mode_t(0600), mode_t(0640), mode_t(0755)})
	{
		SCOPED_TRACE(Mode);
		FScratchDirectory Scratch;
		const FString Path = Scratch / TEXT("DefaultImGui.ini");
		WriteBytes(Path, "old");
		// Set with chmod because the mode given when a file is created is cut down by the
		// process's umask.
		ASSERT_EQ(::chmod(TCHAR_TO_UTF8(*Path), Mode), 0);

		ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("new"), *Path));
		struct stat Stat;
		ASSERT_EQ(::stat(TCHAR_TO_UTF8(*Path), &Stat), 0);
		// st_mode also holds the file type, so the mask keeps the permission bits alone.
		EXPECT_EQ(Stat.st_mode & 07777, Mode);
		EXPECT_EQ(ReadBytes(Path), "new");
	}
}

TEST(FileHelper, SaveOfAHardLinkedFileReplacesItAndSaysSo)
{
	FScratchDirectory Scratch;
	const FString Path = Scratch / TEXT("DefaultImGui.ini");
	const FString Other = Scratch / TEXT("Backup.ini");
	WriteBytes(Path, "old");
	// Gives the same file a second name, so its link count is 2, the number the warning quotes.
	ASSERT_EQ(::link(TCHAR_TO_UTF8(*Path), TCHAR_TO_UTF8(*Other)), 0);

	FLogCapture Capture;
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("new"), *Path));
	EXPECT_EQ(ReadBytes(Path), "new");
	// The rename moves only Path to the new file, so Backup.ini still names the old one.
	EXPECT_EQ(ReadBytes(Other), "old");
	EXPECT_THAT(Capture.Lines(), testing::Contains(std::string("LogFileHelper: Warning: ") + TCHAR_TO_UTF8(*Path)
		+ " is one of 2 hard links to the same file: saving replaces it with a file of its own, and the other links keep the old contents"));

	// Once it is a file of its own, there is nothing to say.
	FLogCapture Quiet;
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("newer"), *Path));
	EXPECT_TRUE(Quiet.Lines().empty());
}

TEST(FileHelper, StaleTemporaryFilesOfEndedProcessesAreDeleted)
{
	// A process that has ended: its id names no process now.
	const pid_t Child = ::fork();
	// The child has to leave at once, or it would go on running the tests as a second copy. _exit
	// also skips the exit handlers and the flushing of output buffered before the fork.
	if (Child == 0)
	{
		::_exit(0);
	}
	ASSERT_GT(Child, 0);
	::waitpid(Child, nullptr, 0);
	// Holds only because the child has been waited for: until then an ended process stays in the
	// process table under its id. It also guards the premise of the test, as the system may hand a
	// freed id to a new process.
	ASSERT_FALSE(FPlatformProcess::IsApplicationRunning(static_cast<uint32>(Child)));
	const std::string Dead = std::to_string(Child);
	// The parent is a process that is running and is not this one.
	const std::string Alive = std::to_string(::getppid());
	const std::string Own = std::to_string(FPlatformProcess::GetCurrentProcessId());

	FScratchDirectory Scratch;
	// A name counts as a temporary file when it reads name, process id, number, "tmp", separated
	// by dots, and it is stale when that id names no running process. The last three rows each
	// break the pattern while holding the dead id: one has no number, one has a letter before the
	// id, and one has no name in front.
	const struct
	{
		std::string Name;
		bool bStale;
	} Files[] = {
		{"DefaultImGui.ini." + Dead + ".0.tmp", true},
		{"DefaultImGui.ini." + Dead + ".17.tmp", true},
		{".ImGuiWriteTest." + Dead + ".0.tmp", true},
		{"DefaultImGui.ini." + Alive + ".0.tmp", false}, // another host is saving it right now
		{"DefaultImGui.ini." + Own + ".3.tmp", false},
		{"DefaultImGui.ini", false},
		{"notes." + Dead + ".tmp", false},
		{"notes.x" + Dead + ".1.tmp", false},
		{Dead + ".0.tmp", false},
	};
	for (const auto& File : Files)
	{
		WriteBytes(Scratch / UTF8_TO_TCHAR(File.Name.c_str()), "x");
	}

	EXPECT_EQ(FFileHelper::DeleteStaleTemporaryFiles(Scratch.Path()), 3);
	std::vector<std::string> Left = FolderEntries(Scratch.Path());
	for (const auto& File : Files)
	{
		const std::string Path = Scratch.NativePath() + "/" + File.Name;
		// Checks both directions at once: a stale file must be gone and any other must still be
		// there. The count above alone would not notice the wrong three being deleted.
		EXPECT_EQ(std::find(Left.begin(), Left.end(), Path) == Left.end(), File.bStale) << File.Name;
	}
}

// A FIFO as a file to read blocked its reader for ever; a device such as /dev/zero never ends. Each
// is refused before a byte is read, with the reason, and the form without one says so in the log.
TEST(FileHelper, FilesThatAreNotRegularFilesAreRefusedUnread)
{
	FScratchDirectory Scratch;
	const FString Fifo = Scratch / TEXT("Layout.ini");
	ASSERT_EQ(::mkfifo(TCHAR_TO_UTF8(*Fifo), 0644), 0);
	// Should the read wait on the FIFO after all, a writer that comes and goes ends the wait, so the
	// test fails rather than hangs.
	std::atomic<bool> bDone{false};
	// Gives the checks 500 waits of 10 ms, about five seconds, before it steps in. From its start
	// to the join the test uses EXPECT only, because an ASSERT would return early and destroying a
	// thread that was not joined ends the program.
	std::thread Watchdog([&bDone, &Fifo]
	{
		for (int Tick = 0; Tick < 500 && !bDone; ++Tick)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		}
		while (!bDone)
		{
			// Without O_NONBLOCK this open would itself wait for a reader. With it, the call fails
			// while nobody reads, and success means a reader is stuck; closing again gives that
			// reader its end of file.
			const int Writer = ::open(TCHAR_TO_UTF8(*Fifo), O_WRONLY | O_NONBLOCK);
			if (Writer >= 0)
			{
				::close(Writer);
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		}
	});
	const std::pair<FString, const char*> Cases[] = {
		{Fifo, "not a regular file (a FIFO)"},
		{TEXT("/dev/null"), "not a regular file (a device)"},
		{Scratch.Path(), "not a regular file (a directory)"},
	};
	for (const auto& [Path, Reason] : Cases)
	{
		FString Text;
		FString Error;
		EXPECT_FALSE(FFileHelper::LoadFileToString(Text, *Path, -1, Error)) << Reason;
		EXPECT_EQ(std::string(TCHAR_TO_UTF8(*Error)), Reason);
		// A new capture for each case, so the warning found belongs to this path.
		FLogCapture Capture;
		TArray<uint8> Bytes;
		EXPECT_FALSE(FFileHelper::LoadFileToArray(Bytes, *Path)) << Reason;
		EXPECT_TRUE(Capture.Contains(std::string("LogFileHelper: Warning: ") + TCHAR_TO_UTF8(*Path) + " is " + Reason + "; it is not read"));
	}
	// Must come before the join, since the watchdog's second loop ends on nothing else.
	bDone = true;
	Watchdog.join();
}

TEST(FileHelper, AFileLargerThanTheLimitIsRefusedUnread)
{
	FScratchDirectory Scratch;
	const FString Path = Scratch / TEXT("Large.txt");
	WriteBytes(Path, "0123456789");
	FString Text;
	FString Error;
	// The limit is inclusive: 10 bytes pass a limit of 10 and are refused at 9.
	EXPECT_TRUE(FFileHelper::LoadFileToString(Text, *Path, 10, Error));
	EXPECT_EQ(Text, TEXT("0123456789"));
	EXPECT_FALSE(FFileHelper::LoadFileToString(Text, *Path, 9, Error));
	EXPECT_EQ(std::string(TCHAR_TO_UTF8(*Error)), "10 bytes, more than the 9 allowed");
	// Error still holds the text about the size here, so the check below also shows that each
	// failure replaces the reason before it.
	EXPECT_FALSE(FFileHelper::LoadFileToString(Text, *(Scratch / TEXT("Missing.txt")), -1, Error));
	EXPECT_EQ(std::string(TCHAR_TO_UTF8(*Error)), "No such file or directory");
}
