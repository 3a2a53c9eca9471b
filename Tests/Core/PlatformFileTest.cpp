/*
 * Runs the physical platform file against the real disk: creating, copying, moving, listing and
 * deleting files and folders. Tests that touch the disk work inside their own FScratchDirectory,
 * and their steps build on each other, so a later check often relies on what an earlier call made
 * or removed. File contents are written and read through C stdio rather than the interface under
 * test, which keeps the expected bytes independent of it. Directory listings are gathered by a
 * visitor and compared as a whole.
 */
#include "GenericPlatform/GenericPlatformFile.h"

#include "ScratchDirectory.h"
#include "StringPrinters.h"

#include "HAL/PlatformFileManager.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace
{
	// Replaces any existing file, and binary mode keeps the bytes as given. The ASSERT needs a
	// void function and leaves only this helper on failure; the calling test carries on.
	void WriteFile(const FString& Path, const std::string& Bytes)
	{
		std::FILE* File = std::fopen(TCHAR_TO_UTF8(*Path), "wb");
		ASSERT_NE(File, nullptr) << TCHAR_TO_UTF8(*Path);
		std::fwrite(Bytes.data(), 1, Bytes.size(), File);
		std::fclose(File);
	}

	// A file that can't be opened reads as empty, the same as an empty file, so compare the result
	// with non-empty contents for a check to mean anything.
	std::string ReadFile(const FString& Path)
	{
		std::string Bytes;
		if (std::FILE* File = std::fopen(TCHAR_TO_UTF8(*Path), "rb"))
		{
			char Buffer[256];
			size_t Read;
			while ((Read = std::fread(Buffer, 1, sizeof(Buffer), File)) > 0)
			{
				// Appends by count, because the data may hold zero bytes and the last block is
				// usually shorter than the buffer.
				Bytes.append(Buffer, Read);
			}
			std::fclose(File);
		}
		return Bytes;
	}

	// Collects path and is-directory pairs in a sorted map, so the comparisons don't depend on the
	// order in which the file system lists entries.
	class FCollectingVisitor : public IPlatformFile::FDirectoryVisitor
	{
	public:
		std::map<std::string, bool> Entries;

		bool Visit(const TCHAR* FilenameOrDirectory, bool bIsDirectory) override
		{
			Entries[TCHAR_TO_UTF8(FilenameOrDirectory)] = bIsDirectory;
			// True asks the iteration to go on to the next entry.
			return true;
		}
	};

	IPlatformFile& PlatformFile() { return IPlatformFile::GetPlatformPhysical(); }
}

TEST(PlatformFile, PhysicalFileIsTheOneTheFileManagerHandsOut)
{
	// Compares addresses: both routes must lead to the same object, not to two equal ones.
	EXPECT_EQ(&FPlatformFileManager::Get().GetPlatformFile(), &IPlatformFile::GetPlatformPhysical());
}

TEST(PlatformFile, CreateDirectoryTreeMakesEveryMissingFolder)
{
	FScratchDirectory Scratch;
	const FString Leaf = Scratch / TEXT("One/Two/Three");

	EXPECT_TRUE(PlatformFile().CreateDirectoryTree(*Leaf));
	EXPECT_TRUE(PlatformFile().DirectoryExists(*(Scratch / TEXT("One"))));
	EXPECT_TRUE(PlatformFile().DirectoryExists(*(Scratch / TEXT("One/Two"))));
	EXPECT_TRUE(PlatformFile().DirectoryExists(*Leaf));
	// Asking again for folders that exist is a success, not an error.
	EXPECT_TRUE(PlatformFile().CreateDirectoryTree(*Leaf));
	// A trailing slash must not count as one more, nameless folder to create.
	EXPECT_TRUE(PlatformFile().CreateDirectoryTree(*(Leaf + TEXT("/"))));
}

TEST(PlatformFile, CreateDirectoryTreeFailsWhenAFileIsInTheWay)
{
	FScratchDirectory Scratch;
	const FString Blocker = Scratch / TEXT("Blocker");
	WriteFile(Blocker, "not a folder");

	// A regular file can't serve as a parent folder, nor does it count as an existing folder when
	// it is the target itself. The last check makes sure the failed calls did not replace it.
	EXPECT_FALSE(PlatformFile().CreateDirectoryTree(*(Blocker + TEXT("/Inner/Deeper"))));
	EXPECT_FALSE(PlatformFile().CreateDirectoryTree(*Blocker));
	EXPECT_FALSE(PlatformFile().DirectoryExists(*(Blocker + TEXT("/Inner"))));
	EXPECT_TRUE(PlatformFile().FileExists(*Blocker));
}

TEST(PlatformFile, CreateDirectoryMakesOneLevelOnly)
{
	FScratchDirectory Scratch;

	// Fails because the parent does not exist yet; the same call succeeds below once the parent
	// has been made.
	EXPECT_FALSE(PlatformFile().CreateDirectory(*(Scratch / TEXT("Missing/Child"))));
	EXPECT_TRUE(PlatformFile().CreateDirectory(*(Scratch / TEXT("Missing"))));
	EXPECT_TRUE(PlatformFile().CreateDirectory(*(Scratch / TEXT("Missing"))));
	EXPECT_TRUE(PlatformFile().CreateDirectory(*(Scratch / TEXT("Missing/Child"))));
}

TEST(PlatformFile, CopiesMovesSizesAndDeletesFiles)
{
	FScratchDirectory Scratch;
	const FString Original = Scratch / TEXT("original.bin");
	const FString Copy = Scratch / TEXT("copy.bin");
	const FString Moved = Scratch / TEXT("moved.bin");
	// The length is passed because the literal contains a zero byte; without it the string would
	// end after "abc". The zero also shows that copy and move work on bytes, not text.
	WriteFile(Original, std::string("abc\0def", 7));

	EXPECT_EQ(PlatformFile().FileSize(*Original), 7);
	EXPECT_EQ(PlatformFile().FileSize(*(Scratch / TEXT("missing"))), -1);
	// A folder gives -1 like a missing file, so 0 is left to mean an empty file.
	EXPECT_EQ(PlatformFile().FileSize(*Scratch.Path()), -1);

	// Destination comes first and source second, in CopyFile and MoveFile alike.
	ASSERT_TRUE(PlatformFile().CopyFile(*Copy, *Original));
	EXPECT_EQ(ReadFile(Copy), std::string("abc\0def", 7));
	EXPECT_TRUE(PlatformFile().FileExists(*Original));

	// Puts a file at the destination so that the move has to replace it.
	WriteFile(Moved, "to be replaced");
	ASSERT_TRUE(PlatformFile().MoveFile(*Moved, *Copy));
	EXPECT_FALSE(PlatformFile().FileExists(*Copy));
	EXPECT_EQ(ReadFile(Moved), std::string("abc\0def", 7));

	EXPECT_FALSE(PlatformFile().CopyFile(*Copy, *(Scratch / TEXT("missing"))));
	EXPECT_FALSE(PlatformFile().MoveFile(*Copy, *(Scratch / TEXT("missing"))));

	EXPECT_TRUE(PlatformFile().DeleteFile(*Moved));
	EXPECT_FALSE(PlatformFile().FileExists(*Moved));
	// Deleting a file that is already gone is a failure, unlike creating a folder that already
	// exists.
	EXPECT_FALSE(PlatformFile().DeleteFile(*Moved));
	EXPECT_FALSE(PlatformFile().DeleteFile(*Scratch.Path()));
	EXPECT_TRUE(PlatformFile().DirectoryExists(*Scratch.Path()));
}

TEST(PlatformFile, IteratesDirectoryEntriesWithTheirPaths)
{
	FScratchDirectory Scratch;
	ASSERT_TRUE(PlatformFile().CreateDirectoryTree(*(Scratch / TEXT("Sub/Deep"))));
	WriteFile(Scratch / TEXT("top.txt"), "1");
	WriteFile(Scratch / TEXT("Sub/inner.txt"), "2");

	FCollectingVisitor Flat;
	EXPECT_TRUE(PlatformFile().IterateDirectory(*Scratch.Path(), Flat));
	const std::string Root = Scratch.NativePath();
	// The flat listing has "Sub" but nothing from inside it. Paths are reported with the root in
	// front, not as bare names.
	EXPECT_EQ(Flat.Entries, (std::map<std::string, bool>{{Root + "/Sub", true}, {Root + "/top.txt", false}}));

	FCollectingVisitor Recursive;
	EXPECT_TRUE(PlatformFile().IterateDirectoryRecursively(*Scratch.Path(), Recursive));
	// Recursion reports each folder itself as well as its contents.
	EXPECT_EQ(Recursive.Entries, (std::map<std::string, bool>{{Root + "/Sub", true}, {Root + "/Sub/Deep", true},
		{Root + "/Sub/inner.txt", false}, {Root + "/top.txt", false}}));

	FCollectingVisitor Missing;
	EXPECT_FALSE(PlatformFile().IterateDirectory(*(Scratch / TEXT("missing")), Missing));
}

TEST(PlatformFile, DeletesDirectories)
{
	FScratchDirectory Scratch;
	ASSERT_TRUE(PlatformFile().CreateDirectoryTree(*(Scratch / TEXT("Full/Inner"))));
	WriteFile(Scratch / TEXT("Full/Inner/file"), "x");

	// A folder with contents is refused; the recursive call is the one that removes them too.
	EXPECT_FALSE(PlatformFile().DeleteDirectory(*(Scratch / TEXT("Full"))));
	EXPECT_TRUE(PlatformFile().DeleteDirectoryRecursively(*(Scratch / TEXT("Full"))));
	EXPECT_FALSE(PlatformFile().DirectoryExists(*(Scratch / TEXT("Full"))));

	ASSERT_TRUE(PlatformFile().CreateDirectory(*(Scratch / TEXT("Empty"))));
	EXPECT_TRUE(PlatformFile().DeleteDirectory(*(Scratch / TEXT("Empty"))));
	EXPECT_FALSE(PlatformFile().DirectoryExists(*(Scratch / TEXT("Empty"))));
}
