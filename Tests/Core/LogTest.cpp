/*
 * Drives the logging macros, the verbosity rules, GLog and the file device, and compares what
 * comes out with exact text. A line goes from UE_LOG through its category's verbosity check to
 * GLog, which hands it to each attached device. The tests observe that path with FLogCapture, with
 * small devices of their own or by reading log files back from a scratch folder. The categories
 * and the evaluation counter are globals shared by the tests, so a test that changes a verbosity
 * restores it, and one that counts evaluations zeroes the counter first.
 */
#include "CoreMinimal.h"
#include "LogCapture.h"
#include "Misc/OutputDeviceFile.h"
#include "Misc/OutputDeviceHelper.h"
#include "ScratchDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

DECLARE_LOG_CATEGORY_EXTERN(LogTestShared, Log, All);
DEFINE_LOG_CATEGORY(LogTestShared);
// Starts at Warning but has everything compiled in, so tests can both raise and lower it at run
// time.
DEFINE_LOG_CATEGORY_STATIC(LogTestQuiet, Warning, All);
// The reverse case: the default, Log, lies above the compiled limit, Warning, so the category has
// to start out capped.
DEFINE_LOG_CATEGORY_STATIC(LogTestCompiledToWarning, Log, Warning);

namespace
{
	int32 GEvaluations = 0;

	// Used as a log argument to show whether arguments were evaluated. It returns the new count,
	// so after a reset the first call that runs prints 1.
	int32 Evaluated()
	{
		return ++GEvaluations;
	}

	struct FLogOwner
	{
		// The default is Verbose, so Say gets through without any change of verbosity.
		DECLARE_LOG_CATEGORY_CLASS(LogOwned, Verbose, All);

		static void Say() { UE_LOG(LogOwned, Verbose, TEXT("owned")); }
	};
	DEFINE_LOG_CATEGORY_CLASS(FLogOwner, LogOwned);

	// Restores a category's verbosity however the test ends.
	struct FScopedVerbosity
	{
		FLogCategoryBase& Category;
		ELogVerbosity::Type Saved;
		// Saved is filled in the initializer list, before the body changes the category, so the
		// destructor puts back the verbosity found at entry. The category is held by reference and
		// must outlive this object.
		FScopedVerbosity(FLogCategoryBase& InCategory, ELogVerbosity::Type Verbosity)
			: Category(InCategory), Saved(InCategory.GetVerbosity())
		{
			Category.SetVerbosity(Verbosity);
		}
		~FScopedVerbosity() { Category.SetVerbosity(Saved); }
	};

	// Reads in binary mode so that bytes and line ends are compared exactly as written. A file
	// that cannot be opened gives an empty string, which makes the caller's comparison fail and
	// not the read itself.
	std::string ReadFile(const std::filesystem::path& Path)
	{
		std::ifstream Stream(Path, std::ios::binary);
		std::stringstream Contents;
		Contents << Stream.rdbuf();
		return Contents.str();
	}

	// A device that takes itself off GLog the first time it hears anything.
	struct FRemovesItself : FOutputDevice
	{
		int32 Heard = 0;
		void Serialize(const TCHAR*, ELogVerbosity::Type, const FName&) override
		{
			++Heard;
			// This changes the device list from inside a call made by GLog, while a line is still
			// being handed out.
			GLog->RemoveOutputDevice(this);
		}
	};
}

TEST(LogLine, FormatsCategoryAndVerbosityAsTheConsoleShowsThem)
{
	struct FCase
	{
		const TCHAR* Category;
		ELogVerbosity::Type Verbosity;
		const char* Expected;
	};
	// Two parts of the prefix can drop out. Log verbosity is not named, so LogTemp gives "LogTemp:
	// Bad value", and a null category here becomes NAME_None and is left out, so Warning alone
	// gives "Warning: Bad value". With both missing only the message remains.
	const FCase Cases[] = {
		{TEXT("LogConfig"), ELogVerbosity::Warning, "LogConfig: Warning: Bad value"},
		{TEXT("LogTemp"), ELogVerbosity::Log, "LogTemp: Bad value"},
		{TEXT("LogInit"), ELogVerbosity::Display, "LogInit: Display: Bad value"},
		{TEXT("LogInit"), ELogVerbosity::Error, "LogInit: Error: Bad value"},
		{TEXT("LogInit"), ELogVerbosity::Verbose, "LogInit: Verbose: Bad value"},
		{TEXT("LogInit"), ELogVerbosity::Fatal, "LogInit: Fatal: Bad value"},
		{nullptr, ELogVerbosity::Warning, "Warning: Bad value"},
		{nullptr, ELogVerbosity::Log, "Bad value"},
	};
	for (const FCase& Case : Cases)
	{
		const FName Category = Case.Category ? FName(Case.Category) : FName(NAME_None);
		EXPECT_EQ(TCHAR_TO_UTF8(*FOutputDeviceHelper::FormatLogLine(Case.Verbosity, Category, TEXT("Bad value"))),
			std::string(Case.Expected));
	}
}

TEST(LogVerbosity, NamesRoundTripAndUnknownNamesReadAsLog)
{
	// Covers the values from NoLogging up to, but not including, NumVerbosity, which is an end
	// marker and has no name to round-trip.
	for (uint8 Value = ELogVerbosity::NoLogging; Value < ELogVerbosity::NumVerbosity; ++Value)
	{
		const ELogVerbosity::Type Verbosity = ELogVerbosity::Type(Value);
		EXPECT_EQ(ParseLogVerbosityFromString(ToString(Verbosity)), Verbosity) << TCHAR_TO_UTF8(ToString(Verbosity));
	}
	// Parsing ignores case, accepts both raw text and FString, and reads "ALL" as the most
	// detailed level. An unknown word falls back to Log instead of failing.
	EXPECT_EQ(ParseLogVerbosityFromString(TEXT("warning")), ELogVerbosity::Warning);
	EXPECT_EQ(ParseLogVerbosityFromString(FString(TEXT("ALL"))), ELogVerbosity::VeryVerbose);
	EXPECT_EQ(ParseLogVerbosityFromString(TEXT("Loud")), ELogVerbosity::Log);
}

TEST(Log, UeLogReachesAttachedDevicesWithCategoryVerbosityAndMessage)
{
	FLogCapture Capture;
	UE_LOG(LogTestShared, Warning, TEXT("Bad value %d for '%s'"), 42, TEXT("Scale"));
	UE_LOG(LogTemp, Log, TEXT("hello"));

	// An assertion, not an expectation, because the next line indexes the first entry.
	ASSERT_EQ(Capture.Entries().size(), 2u);
	const FLogCapture::FEntry First = Capture.Entries()[0];
	EXPECT_EQ(First.Category, "LogTestShared");
	EXPECT_EQ(First.Verbosity, ELogVerbosity::Warning);
	EXPECT_EQ(First.Message, "Bad value 42 for 'Scale'");
	EXPECT_THAT(Capture.Lines(), testing::ElementsAre("LogTestShared: Warning: Bad value 42 for 'Scale'", "LogTemp: hello"));
	EXPECT_TRUE(Capture.HasLine("LogTemp: hello"));
	EXPECT_TRUE(Capture.Contains("42 for"));
}

TEST(Log, RuntimeVerbosityFiltersWithoutEvaluatingArguments)
{
	FLogCapture Capture;
	GEvaluations = 0;
	// The checks below hold only from this starting level. A test that left the category louder or
	// quieter would be caught here.
	ASSERT_EQ(LogTestQuiet.GetVerbosity(), ELogVerbosity::Warning);

	UE_LOG(LogTestQuiet, Log, TEXT("hidden %d"), Evaluated());
	UE_LOG(LogTestQuiet, Verbose, TEXT("hidden %d"), Evaluated());
	UE_LOG(LogTestQuiet, Warning, TEXT("shown"));
	// The category is checked before the condition: Display is more detailed than Warning, so
	// Evaluated() in the condition must not run either.
	UE_CLOG(Evaluated() > 0, LogTestQuiet, Display, TEXT("hidden"));
	EXPECT_EQ(GEvaluations, 0);
	EXPECT_THAT(Capture.Lines(), testing::ElementsAre("LogTestQuiet: Warning: shown"));

	{
		// Inside this block Verbose passes and VeryVerbose does not. The one Evaluated() that runs
		// here makes the counter 1, which is the number in the expected line.
		FScopedVerbosity Louder(LogTestQuiet, ELogVerbosity::Verbose);
		EXPECT_EQ(LogTestQuiet.GetVerbosity(), ELogVerbosity::Verbose);
		UE_LOG(LogTestQuiet, Verbose, TEXT("now shown %d"), Evaluated());
		UE_LOG(LogTestQuiet, VeryVerbose, TEXT("still hidden"));
	}
	{
		// The previous block has already restored Warning. Error now hides warnings, and since no
		// argument is evaluated here the count stays at 1.
		FScopedVerbosity Quieter(LogTestQuiet, ELogVerbosity::Error);
		UE_LOG(LogTestQuiet, Warning, TEXT("hidden again"));
		UE_LOG(LogTestQuiet, Error, TEXT("errors pass"));
	}
	EXPECT_EQ(GEvaluations, 1);
	EXPECT_THAT(Capture.Lines(), testing::ElementsAre("LogTestQuiet: Warning: shown", "LogTestQuiet: Verbose: now shown 1",
		"LogTestQuiet: Error: errors pass"));
}

TEST(Log, CompileTimeVerbosityCapsTheCategory)
{
	static_assert(decltype(LogTestCompiledToWarning)::CompileTimeVerbosity == ELogVerbosity::Warning);
	FLogCapture Capture;
	GEvaluations = 0;
	// The default (Log) is above what was compiled in, and so is any later request.
	EXPECT_EQ(LogTestCompiledToWarning.GetVerbosity(), ELogVerbosity::Warning);
	// Asking for All is clamped to the compiled limit, so the level still reads Warning and a Log
	// line stays inactive.
	FScopedVerbosity Loudest(LogTestCompiledToWarning, ELogVerbosity::All);
	EXPECT_EQ(LogTestCompiledToWarning.GetVerbosity(), ELogVerbosity::Warning);
	EXPECT_FALSE(UE_LOG_ACTIVE(LogTestCompiledToWarning, Log));
	EXPECT_TRUE(UE_LOG_ACTIVE(LogTestCompiledToWarning, Warning));

	UE_LOG(LogTestCompiledToWarning, Log, TEXT("compiled out %d"), Evaluated());
	UE_LOG(LogTestCompiledToWarning, Warning, TEXT("kept"));
	EXPECT_EQ(GEvaluations, 0);
	EXPECT_THAT(Capture.Lines(), testing::ElementsAre("LogTestCompiledToWarning: Warning: kept"));
}

TEST(Log, ClassCategoryLogsUnderItsName)
{
	FLogCapture Capture;
	FLogOwner::Say();
	EXPECT_THAT(Capture.Lines(), testing::ElementsAre("LogOwned: Verbose: owned"));
}

TEST(LogDeathTest, FatalLogsThenAbortsEvenWhenTheCategoryIsSilenced)
{
	// EXPECT_DEATH runs its statement in a child process and matches the pattern against the
	// child's error output. The NoLogging set in the second case therefore never reaches the other
	// tests.
	EXPECT_DEATH(UE_LOG(LogTemp, Fatal, TEXT("Out of %s"), TEXT("cheese")), "LogTemp: Fatal: Out of cheese");
	EXPECT_DEATH(
		{
			LogTestQuiet.SetVerbosity(ELogVerbosity::NoLogging);
			UE_LOG(LogTestQuiet, Fatal, TEXT("still fatal"));
		},
		"LogTestQuiet: Fatal: still fatal\nFatal error: \\[File:Tests/Core/LogTest.cpp\\] \\[Line: [0-9]+\\]");
}

TEST(LogDeathTest, FailedCheckReachesLogFilesBeforeTheProcessDies)
{
	const FScratchDirectory Scratch;
	const std::filesystem::path Dir = Scratch.Native() / "Fatal";
	const std::filesystem::path Path = Dir / "Crash.log";
	// The counter starts at zero and only grows, so the check fails whichever tests ran before.
	// The block neither flushes nor destroys the device, so the lines found in the file must have
	// been written out on the way to the abort.
	EXPECT_DEATH(
		{
			FOutputDeviceFile* Log = new FOutputDeviceFile(UTF8_TO_TCHAR(Path.string().c_str()));
			GLog->AddOutputDevice(Log);
			UE_LOG(LogTemp, Display, TEXT("before the crash"));
			checkf(GEvaluations < 0, TEXT("Evaluations = %d"), GEvaluations);
		},
		"Assertion failed: GEvaluations < 0");
	const std::string Contents = ReadFile(Path);
	EXPECT_NE(Contents.find("LogTemp: Display: before the crash\n"), std::string::npos) << Contents;
	EXPECT_NE(Contents.find("LogOutputDevice: Fatal: Assertion failed: GEvaluations < 0 [File:Tests/Core/LogTest.cpp] [Line: "),
		std::string::npos) << Contents;
	// The number is left out of the search because it depends on how many evaluations earlier
	// tests in the same process made.
	EXPECT_NE(Contents.find("]\nEvaluations = "), std::string::npos) << Contents;
}

TEST(OutputDevice, LogfFormatsUncategorisedTextAtLogVerbosity)
{
	FLogCapture Capture;
	GLog->Logf(TEXT("Command not recognized: %s"), TEXT("Frobnicate"));
	GLog->Logf(ELogVerbosity::Warning, TEXT("%d left"), 3);
	// 2.25 is exactly halfway between 2.2 and 2.3 and is stored exactly in binary, so it rounds to
	// the even digit and prints as 2.2.
	GLog->CategorizedLogf(FName(TEXT("LogConsole")), ELogVerbosity::Display, TEXT("%.1f"), 2.25);
	GLog->Log(FString(TEXT("plain")));
	EXPECT_THAT(Capture.Lines(), testing::ElementsAre("Command not recognized: Frobnicate", "Warning: 3 left",
		"LogConsole: Display: 2.2", "plain"));
	// The entry stores the missing category as "None", while the formatted line above shows no
	// prefix at all.
	EXPECT_EQ(Capture.Entries()[0].Category, "None");
	EXPECT_EQ(Capture.Entries()[0].Verbosity, ELogVerbosity::Log);
}

TEST(OutputDeviceRedirector, DevicesAreAddedOnceAndMayRemoveThemselvesWhileLogging)
{
	// The order of attachment matters: Before, Leaver, After. When Leaver removes itself, After
	// moves up into its place, and a loop that walked the list carelessly would skip it for line
	// "one".
	FLogCapture Before;
	FRemovesItself Leaver;
	GLog->AddOutputDevice(&Leaver);
	GLog->AddOutputDevice(&Leaver);
	GLog->AddOutputDevice(nullptr);
	FLogCapture After;
	EXPECT_TRUE(GLog->IsRedirectingTo(&Leaver));

	UE_LOG(LogTemp, Log, TEXT("one"));
	UE_LOG(LogTemp, Log, TEXT("two"));

	// Added twice yet heard once, so the second add had no effect, and a single removal was enough
	// to detach it. The null device was ignored.
	EXPECT_EQ(Leaver.Heard, 1);
	EXPECT_FALSE(GLog->IsRedirectingTo(&Leaver));
	// The device after the one that left still hears every line.
	EXPECT_THAT(After.Messages(), testing::ElementsAre("one", "two"));
	EXPECT_THAT(Before.Messages(), testing::ElementsAre("one", "two"));
}

TEST(OutputDeviceRedirector, CaptureDetachesWhenDestroyedAndCanSilenceTheConsole)
{
	FLogCapture Outer;
	{
		// The argument takes the standard error device off GLog for as long as Inner lives. Outer
		// stays attached, so it hears both lines.
		FLogCapture Inner(true);
		EXPECT_TRUE(GLog->IsRedirectingTo(&Inner));
		EXPECT_FALSE(GLog->IsRedirectingTo(&FOutputDeviceStdErr::Get()));
		UE_LOG(LogTemp, Log, TEXT("inside"));
		EXPECT_THAT(Inner.Messages(), testing::ElementsAre("inside"));
	}
	EXPECT_TRUE(GLog->IsRedirectingTo(&FOutputDeviceStdErr::Get()));
	UE_LOG(LogTemp, Log, TEXT("outside"));
	EXPECT_THAT(Outer.Messages(), testing::ElementsAre("inside", "outside"));
}

TEST(OutputDeviceFile, WritesFormattedLinesIntoANewFolderAndReplacesOldContents)
{
	const FScratchDirectory Scratch;
	const std::filesystem::path Dir = Scratch.Native() / "File";
	const std::filesystem::path Path = Dir / "Logs" / "Tarnwick.log";
	{
		// Neither the folder Logs nor its parent exists yet, so the device has to create both. Its
		// line must be gone once the next device opens the same path.
		FOutputDeviceFile Earlier(UTF8_TO_TCHAR(Path.string().c_str()));
		Earlier.Log(TEXT("earlier run"));
	}
	{
		FOutputDeviceFile File(UTF8_TO_TCHAR(Path.string().c_str()));
		GLog->AddOutputDevice(&File);
		UE_LOG(LogTemp, Warning, TEXT("Bad value \u00e9"));
		UE_LOG(LogTestShared, Log, TEXT("second"));
		// The device is a local object, so it is taken off GLog before its scope ends.
		GLog->RemoveOutputDevice(&File);
		// The file is read while the device still has it open, so buffered lines must be pushed
		// out first.
		File.Flush();
		EXPECT_TRUE(File.IsOpened());
		EXPECT_EQ(ReadFile(Path), "LogTemp: Warning: Bad value \xc3\xa9\nLogTestShared: second\n");

		// A line after tear-down is appended, not written over the rest.
		File.TearDown();
		File.Log(TEXT("late"));
	}
	EXPECT_EQ(ReadFile(Path), "LogTemp: Warning: Bad value \xc3\xa9\nLogTestShared: second\nlate\n");
	{
		// The second argument asks for appending, so the three existing lines stay in front of the
		// new one.
		FOutputDeviceFile Appending(UTF8_TO_TCHAR(Path.string().c_str()), true);
		Appending.Log(TEXT("appended"));
	}
	EXPECT_EQ(ReadFile(Path), "LogTemp: Warning: Bad value \xc3\xa9\nLogTestShared: second\nlate\nappended\n");
}

TEST(OutputDeviceFile, UnwritablePathDropsLinesAndSaysSo)
{
	// Folders cannot be created under /proc, whoever runs the test, so opening is bound to fail.
	FOutputDeviceFile File(TEXT("/proc/no/such/place.log"));
	File.Log(TEXT("lost"));
	EXPECT_FALSE(File.IsOpened());
}

// Two hosts on one project wrote their lines into one file. A file that another device holds is
// left alone: the next free name is taken, and the file is free again once its device closes it.
TEST(OutputDeviceFile, AFileInUseIsLeftToItsWriterAndTheNextFreeNameTaken)
{
	FScratchDirectory Scratch;
	const std::filesystem::path Logs = Scratch.Native() / "Logs";
	const FString Path(UTF8_TO_TCHAR((Logs / "Tarnwick.log").string().c_str()));
	FOutputDeviceFile First(*Path);
	ASSERT_TRUE(First.Open());
	First.Log(TEXT("first"));
	First.Flush();
	{
		// Second is built and opened before Third while First holds the plain name, which is why
		// they end up with the suffixes 2 and 3.
		FOutputDeviceFile Second(*Path);
		FOutputDeviceFile Third(*Path);
		ASSERT_TRUE(Second.Open());
		ASSERT_TRUE(Third.Open());
		EXPECT_FALSE(First.IsAlternateFile());
		EXPECT_TRUE(Second.IsAlternateFile());
		EXPECT_EQ(Second.GetFilename(), (Logs / "Tarnwick_2.log").string());
		EXPECT_EQ(Third.GetFilename(), (Logs / "Tarnwick_3.log").string());
		Second.Log(TEXT("second"));
		Third.Log(TEXT("third"));
		// First keeps writing to its own file while the other two are open, so its two lines stay
		// together.
		First.Log(TEXT("first again"));
	}
	First.TearDown();
	EXPECT_EQ(ReadFile(Logs / "Tarnwick.log"), "first\nfirst again\n");
	EXPECT_EQ(ReadFile(Logs / "Tarnwick_2.log"), "second\n");
	EXPECT_EQ(ReadFile(Logs / "Tarnwick_3.log"), "third\n");

	// First has been torn down, so the plain name is free again. This device does not append, so
	// "later" replaces both of First's lines.
	FOutputDeviceFile Later(*Path);
	ASSERT_TRUE(Later.Open());
	EXPECT_FALSE(Later.IsAlternateFile());
	Later.Log(TEXT("later"));
	Later.TearDown();
	EXPECT_EQ(ReadFile(Logs / "Tarnwick.log"), "later\n");
}
