// The host loop's pacing, on a clock of the test's own (no time passes): a window run (SDL's dummy
// video driver) starts with t.MaxFPS at 60, a headless run at 0, -MaxFPS= sets it for either, and
// every frame waits what the cap of that moment leaves, so the console changes the pace of a
// running loop.
#include "EngineLoop.h"
#include "Engine/Engine.h"
#include "HAL/IConsoleManager.h"
#include "HostTestProject.h"
#include "SlateSDLRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
	// The loop's run with the options, its pacer on a clock that only its sleeps move: the sleeps of
	// Frames frames after the first.
	struct FPacedRun
	{
		explicit FPacedRun(const std::vector<std::string>& Line)
		{
			::setenv("SDL_VIDEODRIVER", "dummy", 1);
			TArray<FString> Args = { FHostTestProject::ToFString(Project.ProjectFile()), TEXT("-game"), TEXT("-ResX=64"), TEXT("-ResY=48"),
				TEXT("-Frames=100000") };
			for (const std::string& Arg : Line)
			{
				Args.Add(FHostTestProject::ToFString(Arg));
			}
			FHostOptions Options;
			FString Error;
			EXPECT_TRUE(FHostOptions::Parse(Args, Options, Error)) << TCHAR_TO_UTF8(*Error);
			bStarted = Loop.PreInit(Options) == 0 && Loop.Init() == 0;
			EXPECT_TRUE(bStarted);
			Loop.GetFramePacer().SetClock([this] { return Now; }, [this](double Seconds) { Sleeps.push_back(Seconds); Now += Seconds; });
		}

		~FPacedRun() { Loop.Exit(); }

		std::vector<double> Frames(int32 Count)
		{
			Sleeps.clear();
			for (int32 Frame = 0; Frame < Count; ++Frame)
			{
				Loop.Tick();
			}
			return Sleeps;
		}

		FHostTestProject Project;
		FEngineLoop Loop;
		bool bStarted = false;
		double Now = 1000.0;
		std::vector<double> Sleeps;
	};

	// Every sleep of the frames was one frame's time under the cap, as many as frames waited.
	void ExpectSleeps(const std::vector<double>& Sleeps, float MaxFPS, size_t Count)
	{
		ASSERT_EQ(Sleeps.size(), MaxFPS > 0.0f ? Count : 0u);
		for (const double Sleep : Sleeps)
		{
			EXPECT_NEAR(Sleep, 1.0 / double(MaxFPS), 1e-9);
		}
	}
}

TEST(HostFramePacing, RunStartsWithTheCapOfItsKindOrMaxFPSAndEveryFrameWaitsWhatTheCapLeaves)
{
	const struct
	{
		std::vector<std::string> Line;
		bool bWindowed;
		float MaxFPS;
	} Cases[] = {
		{ {"-Window"}, true, 60.0f },
		{ {"-Window", "-MaxFPS=0"}, true, 0.0f },
		{ {"-Window", "-MaxFPS=30"}, true, 30.0f },
		{ {}, false, 0.0f },
		{ {"-MaxFPS=25"}, false, 25.0f },
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Line.empty() ? std::string("headless") : Case.Line.back());
		FPacedRun Run(Case.Line);
		if (!Run.bStarted)
		{
			continue;
		}
		ASSERT_EQ(Run.Loop.GetRenderer()->GetWindowTargetType() == ESlateSDLTargetType::Window, Case.bWindowed);
		EXPECT_EQ(GEngine->GetMaxFPS(), Case.MaxFPS);
		IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("t.MaxFPS"));
		ASSERT_NE(Variable, nullptr);
		EXPECT_EQ(Variable->GetFloat(), Case.MaxFPS) << "t.MaxFPS is the cap";

		// The first frame starts the pace; each after it waits for its share of the second, since
		// on this clock the frames themselves take no time.
		ExpectSleeps(Run.Frames(4), Case.MaxFPS, 3);

		// The console sets another pace for the frames that follow, or none.
		IConsoleManager::Get().ProcessUserConsoleInput(TEXT("t.MaxFPS 50"), *GLog);
		ExpectSleeps(Run.Frames(3), 50.0f, 3);
		IConsoleManager::Get().ProcessUserConsoleInput(TEXT("t.MaxFPS 0"), *GLog);
		EXPECT_TRUE(Run.Frames(3).empty());
	}
}

TEST(HostRasterThreads, RunStartsWithRasterThreadsAndTheConsoleChangesTheThreadsOfTheFramesThatFollow)
{
	const struct
	{
		std::vector<std::string> Line;
		int32 Threads;
	} Cases[] = {
		// The tests' environment makes 1 the default.
		{ {}, 1 },
		{ {"-RasterThreads=3"}, 3 },
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Line.empty() ? std::string("default") : Case.Line.back());
		FPacedRun Run(Case.Line);
		if (!Run.bStarted)
		{
			continue;
		}
		IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("r.Slate.RasterThreads"));
		ASSERT_NE(Variable, nullptr);
		EXPECT_EQ(Variable->GetInt(), Case.Threads);
		Run.Frames(1);
		EXPECT_EQ(Run.Loop.GetRenderer()->GetRasterThreadCount(), Case.Threads);

		IConsoleManager::Get().ProcessUserConsoleInput(TEXT("r.Slate.RasterThreads 2"), *GLog);
		Run.Frames(1);
		EXPECT_EQ(Run.Loop.GetRenderer()->GetRasterThreadCount(), 2);
		// Beyond the renderer's threads, the renderer's most.
		IConsoleManager::Get().ProcessUserConsoleInput(TEXT("r.Slate.RasterThreads 20"), *GLog);
		Run.Frames(1);
		EXPECT_EQ(Run.Loop.GetRenderer()->GetRasterThreadCount(), FSlateSDLRenderer::MaxRasterThreads);
	}
}
