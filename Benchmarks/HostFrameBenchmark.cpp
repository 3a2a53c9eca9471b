// Whole host frames: the editor with Play-In-Editor instances, run in process and headless, with
// the plugin loaded by name as the engine loads it.
//
// - The host as a whole: TarnwickEditor -PIE=2 at 1920 x 1080, Dear ImGui's demo window open in
//   every context; frames per second and resident memory, for the record.
// - The rendering thread: per frame, the wall time, the game thread's own time, the drawing on the
//   rendering thread and the game thread's wait for a free draw buffer. With the frames drawn
//   behind the game thread, a frame costs about the larger of the two, not their sum.
// - Scale: 1 to 16 PIE contexts (the most the host starts), each with a small ImGui window, ticked by the context manager and
//   painted: the game thread's time per context.
// - Allocations of warm frames (Common/BenchmarkHeap.h), on every thread.
//
// The windows are drawn by game code through the plugin's exported multi-context delegate, as a
// game module would, so this program links the plugin's library for Dear ImGui's API.
//
// Run a release build: build/Binaries/HostFrameBenchmark
#include "BenchmarkFigures.h"
#include "BenchmarkHeap.h"

#include "EngineLoop.h"
#include "HostOptions.h"
#include "ImGuiDelegates.h"
#include "SlateSDLRenderer.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#ifndef TARNWICK_PROJECT_FILE
#define TARNWICK_PROJECT_FILE ""
#endif

namespace
{
	enum class EScene
	{
		// Dear ImGui's demo window, as it opens.
		DemoWindow,
		// One small window with a line of text and a button.
		SmallWindow,
	};

	EScene GScene = EScene::DemoWindow;

	void DrawScene()
	{
		if (GScene == EScene::DemoWindow)
		{
			ImGui::ShowDemoWindow();
		}
		else
		{
			ImGui::SetNextWindowPos(ImVec2(10.0f, 10.0f), ImGuiCond_FirstUseEver);
			ImGui::Begin("Small");
			ImGui::Text("Frame %d", ImGui::GetFrameCount());
			ImGui::Button("Press");
			ImGui::End();
		}
	}

	double ResidentMegabytes()
	{
		std::ifstream Status("/proc/self/status");
		std::string Line;
		while (std::getline(Status, Line))
		{
			if (Line.rfind("VmRSS:", 0) == 0)
			{
				return std::stod(Line.substr(6)) / 1024.0;
			}
		}
		return 0.0;
	}

	// One host run for the benchmark's length.
	class FHostRun
	{
	public:
		FHostRun(int32 NumInstances, int32 Width, int32 Height)
		{
			TArray<FString> Line;
			Line.Add(FString(UTF8_TO_TCHAR(TARNWICK_PROJECT_FILE)));
			Line.Add(FString::Printf(TEXT("-PIE=%d"), NumInstances));
			Line.Add(FString::Printf(TEXT("-ResX=%d"), Width));
			Line.Add(FString::Printf(TEXT("-ResY=%d"), Height));
			Line.Add(TEXT("-Frames=100000000"));
			FHostOptions Options;
			FString Error;
			bStarted = FHostOptions::Parse(Line, Options, Error) && Loop.PreInit(Options) == 0 && Loop.Init() == 0;
			if (bStarted)
			{
				DrawHandle = FImGuiDelegates::OnMultiContextDebug().AddStatic(&DrawScene);
			}
		}

		~FHostRun()
		{
			FImGuiDelegates::OnMultiContextDebug().Remove(DrawHandle);
			Loop.Exit();
		}

		bool IsStarted() const { return bStarted; }
		void Tick() { Loop.Tick(); }
		FSlateSDLRenderer& GetRenderer() { return *Loop.GetRenderer(); }

	private:
		FEngineLoop Loop;
		FDelegateHandle DrawHandle;
		bool bStarted = false;
	};

	void RunHostFrames(benchmark::State& State, int32 NumInstances, int32 Width, int32 Height, EScene Scene,
		int32 RasterThreads = 0)
	{
		GScene = Scene;
		FHostRun Run(NumInstances, Width, Height);
		if (!Run.IsStarted())
		{
			State.SkipWithError("the host did not start");
			return;
		}
		if (RasterThreads > 0)
		{
			Run.GetRenderer().SetRasterThreadCount(RasterThreads);
		}
		// Warm: windows laid out, textures uploaded, every buffer grown.
		for (int32 Frame = 0; Frame < 90; ++Frame)
		{
			Run.Tick();
		}
		const FSlateSDLRenderer::FFrameStats Before = Run.GetRenderer().GetFrameStats();
		const uint64_t HeapCallsBefore = BenchmarkHeap::GetCallCount();
		for (auto _ : State)
		{
			Run.Tick();
		}
		const uint64_t HeapCalls = BenchmarkHeap::GetCallCount() - HeapCallsBefore;
		const FSlateSDLRenderer::FFrameStats After = Run.GetRenderer().GetFrameStats();
		const double Frames = double(State.iterations());
		State.counters["contexts"] = NumInstances;
		State.counters["draw_ms"] = (After.DrawSeconds - Before.DrawSeconds) * 1000.0 / Frames;
		State.counters["wait_ms"] = (After.GameThreadWaitSeconds - Before.GameThreadWaitSeconds) * 1000.0 / Frames;
		State.counters["heap_calls_per_frame"] = double(HeapCalls) / Frames;
		State.counters["rss_mb"] = ResidentMegabytes();
		State.counters["fps"] = benchmark::Counter(Frames, benchmark::Counter::kIsRate);
	}
}

static void BM_HostDemoFrame(benchmark::State& State)
{
	RunHostFrames(State, 2, 1920, 1080, EScene::DemoWindow);
}
BENCHMARK(BM_HostDemoFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(240);

// The same frames with the renderer's rasterising threads set: 1 (SDL's software renderer on the
// rendering thread alone), 2 and 8.
static void BM_HostDemoFrameRasterThreads(benchmark::State& State)
{
	RunHostFrames(State, 2, 1920, 1080, EScene::DemoWindow, int32(State.range(0)));
}
BENCHMARK(BM_HostDemoFrameRasterThreads)->Arg(1)->Arg(2)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(240);

static void BM_ContextScale(benchmark::State& State)
{
	RunHostFrames(State, int32(State.range(0)), 320, 200, EScene::SmallWindow);
}
BENCHMARK(BM_ContextScale)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(120);

int main(int ArgC, char** ArgV)
{
	FBenchmarkFigures Figures;
	if (!Figures.RunBenchmarks(ArgC, ArgV))
	{
		return 1;
	}

	if (const FBenchmarkFigures::FRunFigures* Host = Figures.Find("BM_HostDemoFrame/iterations:240/real_time"))
	{
		const double WallMs = Host->RealNanoseconds / 1e6;
		const double GameMs = Host->CpuNanoseconds / 1e6;
		const double DrawMs = Host->Counters.at("draw_ms");
		const double WaitMs = Host->Counters.at("wait_ms");
		FBenchmarkFigures::PrintNote("7. TarnwickEditor -PIE=2, demo windows, headless 1920 x 1080",
			FormatFigure("%.1f frames/s", 1000.0 / WallMs) + FormatFigure(", %.0f MB resident", Host->Counters.at("rss_mb")));
		// Drawn behind the game thread, a frame costs the larger of the two sides; drawn on the game
		// thread it would cost their sum.
		const double Overlap = WallMs / std::max(GameMs, DrawMs);
		FBenchmarkFigures::PrintFigure("6. host frame / larger of game thread and drawing",
			FormatFigure("%.2f", Overlap) + FormatFigure(" (frame %.2f ms", WallMs) + FormatFigure(", game thread %.2f ms", GameMs)
				+ FormatFigure(", drawing %.2f ms", DrawMs) + FormatFigure(", sum %.2f ms", GameMs + DrawMs)
				+ FormatFigure(", game thread waiting for a buffer %.2f ms)", WaitMs),
			"at most 1.05 (not the sum: the game thread does not draw)", Overlap <= 1.05);
		FBenchmarkFigures::PrintFigure("5. heap calls per warm host frame, PIE=2, demo windows",
			FormatFigure("%.2f", Host->Counters.at("heap_calls_per_frame")), "0", Host->Counters.at("heap_calls_per_frame") == 0.0);
	}
	else
	{
		FBenchmarkFigures::PrintMissing("7. TarnwickEditor -PIE=2, demo windows, headless 1920 x 1080", "(for the record)", "the run failed");
	}

	{
		const FBenchmarkFigures::FRunFigures* One = Figures.Find("BM_HostDemoFrameRasterThreads/1/iterations:240/real_time");
		const FBenchmarkFigures::FRunFigures* Two = Figures.Find("BM_HostDemoFrameRasterThreads/2/iterations:240/real_time");
		const FBenchmarkFigures::FRunFigures* Eight = Figures.Find("BM_HostDemoFrameRasterThreads/8/iterations:240/real_time");
		if (One && Two && Eight)
		{
			const double TwoGain = One->Counters.at("draw_ms") / Two->Counters.at("draw_ms");
			const double EightGain = One->Counters.at("draw_ms") / Eight->Counters.at("draw_ms");
			FBenchmarkFigures::PrintNote("3. host drawing time per frame, 1 raster thread / 2, 1 / 8 (PIE=2 demo windows, 1920 x 1080)",
				FormatFigure("%.2f", TwoGain) + FormatFigure(", %.2f", EightGain) + FormatFigure(" (1: %.2f ms", One->Counters.at("draw_ms"))
					+ FormatFigure(", 2: %.2f ms", Two->Counters.at("draw_ms")) + FormatFigure(", 8: %.2f ms)", Eight->Counters.at("draw_ms")));
		}
	}

	double Smallest = 0.0, Largest = 0.0;
	std::string PerContext;
	double MostHeapCalls = 0.0;
	bool bAllScales = true;
	for (const int32 Contexts : {1, 2, 4, 8, 16})
	{
		const FBenchmarkFigures::FRunFigures* Scale = Figures.Find("BM_ContextScale/" + std::to_string(Contexts) + "/iterations:120");
		if (!Scale)
		{
			bAllScales = false;
			continue;
		}
		const double Microseconds = Scale->CpuNanoseconds / 1000.0 / Contexts;
		Smallest = Smallest == 0.0 ? Microseconds : std::min(Smallest, Microseconds);
		Largest = std::max(Largest, Microseconds);
		PerContext += (PerContext.empty() ? "" : ", ") + std::to_string(Contexts) + ": " + FormatFigure("%.0f us", Microseconds);
		MostHeapCalls = std::max(MostHeapCalls, Scale->Counters.at("heap_calls_per_frame"));
	}
	if (bAllScales)
	{
		FBenchmarkFigures::PrintFigure("4. game thread time per PIE context, largest / smallest of 1..16 (the host takes at most -PIE=16)",
			FormatFigure("%.2f", Largest / Smallest) + " (" + PerContext + ")", "at most 1.20", Largest / Smallest <= 1.2);
		FBenchmarkFigures::PrintFigure("5. heap calls per warm host frame, 1..16 PIE contexts", FormatFigure("%.2f", MostHeapCalls), "0",
			MostHeapCalls == 0.0);
	}
	else
	{
		FBenchmarkFigures::PrintMissing("4. game thread time per PIE context", "at most 1.20", "a run failed");
	}
	return Figures.HasErrors() ? 1 : 0;
}
