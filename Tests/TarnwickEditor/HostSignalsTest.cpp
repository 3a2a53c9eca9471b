// FHostSignals in a child process of its own (death tests): a request to exit and the second
// signal that ends the process, a broken pipe the process lives through, and a crash that leaves
// the log on disk.
#include "HostSignals.h"

#include "Misc/OutputDeviceFile.h"
#include "ScratchDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace
{
	std::string ReadFile(const std::string& Path)
	{
		std::ifstream Stream(Path);
		std::stringstream Text;
		Text << Stream.rdbuf();
		return Text.str();
	}

	class HostSignalsTest : public testing::TestWithParam<int>
	{
	protected:
		void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
	};

	// Never reached: the stack ends first. The frames cannot be folded into a loop.
	volatile int GDeepestFrame = -1;

	[[gnu::noinline]] int Recurse(int Depth)
	{
		if (Depth == GDeepestFrame)
		{
			return 0;
		}
		volatile char Frame[512];
		Frame[0] = static_cast<char>(Depth);
		return Recurse(Depth + 1) + Frame[0];
	}
}

// The first signal is noted for the loop; the process lives on until a second one ends it.
TEST_P(HostSignalsTest, FirstSignalAsksToExitAndTheSecondEndsTheProcess)
{
	const int Signal = GetParam();
	EXPECT_EXIT(
		{
			FHostSignals::Install();
			std::raise(Signal);
			std::fprintf(stderr, "asked by %s\n", TCHAR_TO_UTF8(*FHostSignals::GetSignalName(FHostSignals::GetExitSignal())));
			std::raise(Signal);
			std::fprintf(stderr, "still running\n");
			std::_Exit(0);
		},
		testing::KilledBySignal(Signal), "asked by " + std::string(TCHAR_TO_UTF8(*FHostSignals::GetSignalName(Signal))) + "\n$");
}

INSTANTIATE_TEST_SUITE_P(ExitSignals, HostSignalsTest, testing::Values(SIGTERM, SIGINT, SIGHUP),
	[](const testing::TestParamInfo<int>& Info) { return std::string(TCHAR_TO_UTF8(*FHostSignals::GetSignalName(Info.param))); });

TEST(HostSignals, ExitCodeIs128PlusTheSignalsNumber)
{
	EXPECT_EQ(FHostSignals::GetExitCode(SIGTERM), 143);
	EXPECT_EQ(FHostSignals::GetExitCode(SIGINT), 130);
	EXPECT_EQ(FHostSignals::GetExitCode(SIGHUP), 129);
	EXPECT_EQ(FHostSignals::GetExitSignal(), 0) << "nothing asked this process to exit";
}

// Output into a pipe whose reader has gone (grep -m1) killed the host before it saved anything.
TEST(HostSignals, WritingIntoAPipeWithoutReaderDoesNotKillTheProcess)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(
		{
			FHostSignals::Install();
			int Pipe[2];
			if (::pipe(Pipe) != 0)
			{
				std::_Exit(2);
			}
			::close(Pipe[0]);
			const bool bRefused = ::write(Pipe[1], "line\n", 5) < 0 && errno == EPIPE;
			std::_Exit(bRefused ? 0 : 1);
		},
		testing::ExitedWithCode(0), "");
}

// A crash before the host's first frame left its log empty, though the lines had reached stderr.
TEST(HostSignals, CrashFlushesTheLogFileAndEndsItWithTheSignal)
{
	// Forked where it stands, so the child writes into this test's folder.
	GTEST_FLAG_SET(death_test_style, "fast");
	struct FCase
	{
		const char* Name;
		int Signal;
		void (*Crash)();
	};
	const FCase Cases[] = {
		{"raised", SIGSEGV, [] { std::raise(SIGSEGV); }},
		{"abort", SIGABRT, [] { std::abort(); }},
#if !defined(__SANITIZE_ADDRESS__)
		// The address sanitizer reports a stack overflow itself.
		{"stack overflow", SIGSEGV, [] { Recurse(0); }},
#endif
	};
	for (const FCase& Case : Cases)
	{
		FScratchDirectory Scratch;
		const std::string Path = Scratch.NativePath() + "/Logs/Tarnwick.log";
		const std::string SignalName = TCHAR_TO_UTF8(*FHostSignals::GetSignalName(Case.Signal));
		EXPECT_EXIT(
			{
				FOutputDeviceFile* LogFile = new FOutputDeviceFile(UTF8_TO_TCHAR(Path.c_str()));
				LogFile->Open();
				FHostSignals::Install();
				FHostSignals::SetCrashLogFile(LogFile);
				LogFile->Log(TEXT("LogHost: a line before the crash"));
				Case.Crash();
			},
			testing::KilledBySignal(Case.Signal), "LogHost: Error: The process crashed: " + SignalName)
			<< Case.Name;
		EXPECT_EQ(ReadFile(Path), "LogHost: a line before the crash\nLogHost: Error: The process crashed: " + SignalName + "\n") << Case.Name;
	}
}
