// How the host paces its frames: the pacer's waits on a clock of the test's own (no time passes),
// the -MaxFPS= option and the cap a run starts with, window or headless; the -RasterThreads= option
// and its default.
#include "FramePacer.h"
#include "HostOptions.h"
#include "Math/UnrealMathUtility.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace
{
	// A clock that only moves when the pacer sleeps or the test says a frame took time.
	struct FFakeClock
	{
		double Now = 100.0;
		std::vector<double> Sleeps;
		// How much later than asked a sleep wakes, as the platform's do.
		double Oversleep = 0.0;

		FFramePacer MakePacer()
		{
			return FFramePacer([this] { return Now; }, [this](double Seconds) { Sleeps.push_back(Seconds); Now += Seconds + Oversleep; });
		}
	};
}

TEST(FramePacer, WaitIsWhatTheCapLeavesOfTheFrameSinceTheLastStart)
{
	const struct
	{
		const char* Name;
		float MaxFPS;
		double SinceLastStart;
		double Wait;
	} Cases[] = {
		{ "a fast frame under 50", 50.0f, 0.005, 0.015 },
		{ "a fast frame under 60", 60.0f, 0.004, 1.0 / 60.0 - 0.004 },
		{ "a frame that took its time", 50.0f, 0.020, 0.0 },
		{ "a late frame", 50.0f, 0.5, 0.0 },
		{ "no cap", 0.0f, 0.001, 0.0 },
		{ "a negative cap is none", -30.0f, 0.001, 0.0 },
		{ "a cap that is no number is none", std::numeric_limits<float>::quiet_NaN(), 0.001, 0.0 },
		{ "a clock gone back waits one frame at most", 50.0f, -10.0, 0.02 },
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FFakeClock Clock;
		FFramePacer Pacer = Clock.MakePacer();
		EXPECT_EQ(Pacer.ComputeWait(Clock.Now, Case.MaxFPS), 0.0) << "the first frame waits for nothing";
		Pacer.WaitForNextFrame(Case.MaxFPS);
		EXPECT_NEAR(Pacer.ComputeWait(Clock.Now + Case.SinceLastStart, Case.MaxFPS), Case.Wait, 1e-9);
	}
}

TEST(FramePacer, FramesKeepTheCapsPaceWithoutAddingTheSleepsLatenessOrCatchingUp)
{
	FFakeClock Clock;
	FFramePacer Pacer = Clock.MakePacer();
	const auto Frame = [&](double WorkSeconds)
	{
		Pacer.WaitForNextFrame(50.0f);
		Clock.Now += WorkSeconds;
	};

	// Frames of 5 ms under a cap of 50 a second sleep 15 ms each.
	Frame(0.005);
	Frame(0.005);
	Frame(0.005);
	ASSERT_EQ(Clock.Sleeps.size(), 2u);
	EXPECT_NEAR(Clock.Sleeps[0], 0.015, 1e-9);
	EXPECT_NEAR(Clock.Sleeps[1], 0.015, 1e-9);

	// A sleep that wakes 3 ms late: the next wait is 3 ms shorter, so the frames keep 20 ms apart.
	Clock.Sleeps.clear();
	Clock.Oversleep = 0.003;
	Frame(0.005);
	Clock.Oversleep = 0.0;
	Frame(0.005);
	ASSERT_EQ(Clock.Sleeps.size(), 2u);
	EXPECT_NEAR(Clock.Sleeps[0], 0.015, 1e-9);
	EXPECT_NEAR(Clock.Sleeps[1], 0.012, 1e-9);

	// A frame of 100 ms: the next starts at once, and the one after 20 ms after it, not sooner.
	Clock.Sleeps.clear();
	Frame(0.1);
	Frame(0.005);
	Frame(0.005);
	ASSERT_EQ(Clock.Sleeps.size(), 2u) << "a wait after the long frame";
	EXPECT_NEAR(Clock.Sleeps.back(), 0.015, 1e-9);

	// Without a cap nothing waits.
	Clock.Sleeps.clear();
	for (int32 Index = 0; Index < 3; ++Index)
	{
		Pacer.WaitForNextFrame(0.0f);
	}
	EXPECT_TRUE(Clock.Sleeps.empty());
}

TEST(FramePacing, WindowRunsStartCappedAt60AndHeadlessRunsUncappedUnlessMaxFPSSaysOtherwise)
{
	const struct
	{
		std::vector<std::string> Line;
		float Windowed;
		float Headless;
	} Cases[] = {
		{ {}, 60.0f, 0.0f },
		{ {"-MaxFPS=30"}, 30.0f, 30.0f },
		{ {"-maxfps=0"}, 0.0f, 0.0f },
		{ {"-MaxFPS=144.5"}, 144.5f, 144.5f },
		{ {"-MaxFPS=1000"}, 1000.0f, 1000.0f },
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Line.empty() ? std::string("no option") : Case.Line[0]);
		TArray<FString> Args;
		for (const std::string& Arg : Case.Line)
		{
			Args.Add(FString(UTF8_TO_TCHAR(Arg.c_str())));
		}
		FHostOptions Options;
		FString Error;
		ASSERT_TRUE(FHostOptions::Parse(Args, Options, Error)) << TCHAR_TO_UTF8(*Error);
		EXPECT_EQ(Options.GetMaxFPS(true), Case.Windowed);
		EXPECT_EQ(Options.GetMaxFPS(false), Case.Headless);
	}

	for (const char* Bad : {"-MaxFPS=-1", "-MaxFPS=1001", "-MaxFPS=fast", "-MaxFPS=nan", "-MaxFPS="})
	{
		SCOPED_TRACE(Bad);
		FHostOptions Options;
		FString Error;
		EXPECT_FALSE(FHostOptions::Parse(TArray<FString>{FString(UTF8_TO_TCHAR(Bad))}, Options, Error));
		EXPECT_NE(std::string(TCHAR_TO_UTF8(*Error)).find("-MaxFPS"), std::string::npos) << TCHAR_TO_UTF8(*Error);
	}
}

TEST(HostRasterThreads, RasterThreadsTakesOneToEightAndTheDefaultIsTheEnvironmentsOrTheCoresUpToEight)
{
	const auto Parse = [](const char* Arg, FHostOptions& Options, FString& Error)
	{
		TArray<FString> Args;
		if (Arg)
		{
			Args.Add(FString(UTF8_TO_TCHAR(Arg)));
		}
		return FHostOptions::Parse(Args, Options, Error);
	};
	const char* const Saved = std::getenv("TARNWICK_RASTER_THREADS");
	const std::string SavedValue = Saved ? Saved : "";
	::setenv("TARNWICK_RASTER_THREADS", "3", 1);
	const struct
	{
		const char* Arg;
		int32 Threads;
	} Cases[] = {
		{ nullptr, 3 },
		{ "-RasterThreads=1", 1 },
		{ "-rasterthreads=5", 5 },
		{ "-RasterThreads=8", 8 },
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Arg ? Case.Arg : "no option");
		FHostOptions Options;
		FString Error;
		ASSERT_TRUE(Parse(Case.Arg, Options, Error)) << TCHAR_TO_UTF8(*Error);
		EXPECT_EQ(Options.GetRasterThreads(), Case.Threads);
	}
	for (const char* Bad : {"-RasterThreads=0", "-RasterThreads=9", "-RasterThreads=two", "-RasterThreads=1.5", "-RasterThreads="})
	{
		SCOPED_TRACE(Bad);
		FHostOptions Options;
		FString Error;
		EXPECT_FALSE(Parse(Bad, Options, Error));
		EXPECT_NE(std::string(TCHAR_TO_UTF8(*Error)).find("-RasterThreads"), std::string::npos) << TCHAR_TO_UTF8(*Error);
	}

	// Without the environment's setting, or with one out of range: the machine's cores up to 8.
	const int32 Cores = FMath::Clamp(int32(std::thread::hardware_concurrency()), 1, 8);
	for (const char* Environment : {static_cast<const char*>(nullptr), "0", "12", "many"})
	{
		SCOPED_TRACE(Environment ? Environment : "unset");
		if (Environment)
		{
			::setenv("TARNWICK_RASTER_THREADS", Environment, 1);
		}
		else
		{
			::unsetenv("TARNWICK_RASTER_THREADS");
		}
		FHostOptions Options;
		FString Error;
		ASSERT_TRUE(Parse(nullptr, Options, Error));
		EXPECT_EQ(Options.GetRasterThreads(), Cores);
	}
	if (Saved)
	{
		::setenv("TARNWICK_RASTER_THREADS", SavedValue.c_str(), 1);
	}
	else
	{
		::unsetenv("TARNWICK_RASTER_THREADS");
	}
}

// A headless run with the remote view is watched live: paced as a window run and without an end
// of its own, unless the line says otherwise.
TEST(FramePacing, RemoteViewRunsArePacedAt60AndRunUntilStoppedUnlessTheLineSaysOtherwise)
{
	const struct
	{
		std::vector<std::string> Line;
		int32 Port;
		float Headless;
		int32 FrameLimit;
	} Cases[] = {
		{ {"-RemoteView"}, -1, 60.0f, 0 },
		{ {"-RemoteView=8710"}, 8710, 60.0f, 0 },
		{ {"-remoteview=0", "-MaxFPS=0"}, 0, 0.0f, 0 },
		{ {"-RemoteView", "-Frames=30"}, -1, 60.0f, 30 },
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Line[0]);
		TArray<FString> Args;
		for (const std::string& Arg : Case.Line)
		{
			Args.Add(FString(UTF8_TO_TCHAR(Arg.c_str())));
		}
		FHostOptions Options;
		FString Error;
		ASSERT_TRUE(FHostOptions::Parse(Args, Options, Error)) << TCHAR_TO_UTF8(*Error);
		ASSERT_TRUE(Options.RemoteViewPort.IsSet());
		EXPECT_EQ(Options.RemoteViewPort.GetValue(), Case.Port);
		EXPECT_EQ(Options.GetMaxFPS(false), Case.Headless);
		EXPECT_EQ(Options.GetFrameLimit(), Case.FrameLimit);
	}

	for (const char* Bad : {"-RemoteView=65536", "-RemoteView=-1", "-RemoteView=web"})
	{
		SCOPED_TRACE(Bad);
		FHostOptions Options;
		FString Error;
		EXPECT_FALSE(FHostOptions::Parse(TArray<FString>{FString(UTF8_TO_TCHAR(Bad))}, Options, Error));
		EXPECT_NE(std::string(TCHAR_TO_UTF8(*Error)).find("-RemoteView"), std::string::npos) << TCHAR_TO_UTF8(*Error);
	}
}
