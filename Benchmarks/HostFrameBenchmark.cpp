// Whole host frames: the editor with Play-In-Editor instances, run in process and headless, with
// the plugin loaded by name as the engine loads it.
//
// - The host as a whole: TarnwickEditor -PIE=2 at 1920 x 1080, Dear ImGui's demo window open in
//   every context; frames per second and resident memory, for the record.
// - The rendering thread: per frame, the wall time, the game thread's own time, the drawing on the
//   rendering thread and the game thread's wait for a free draw buffer. With the frames drawn
//   behind the game thread, a frame costs about the larger of the two, not their sum.
// - Scale: 1 to 32 PIE contexts, each with a small ImGui window, ticked by the context manager and
//   painted: the game thread's time per context. The editor alone (0 PIE contexts) is measured too
//   and taken off: its own context, Slate's tick and the host's frame are there at any count and
//   would otherwise be split over the contexts, making one context look dearer than many. For the
//   same reason the cursor rests away from the viewports, and the game thread waits for the
//   rendering thread between the timed frames (EPacing); runs that block as the host does are
//   shown beside them.
// - Allocations of warm frames (Common/BenchmarkHeap.h), on every thread.
//
// The windows are drawn by game code through the plugin's exported multi-context delegate, as a
// game module would, so this program links the plugin's library for Dear ImGui's API.
//
// Run a release build: build/Binaries/HostFrameBenchmark. To count the instructions of the timed
// frames alone: valgrind --tool=callgrind --toggle-collect='*ProfiledTick*'
//   build/Binaries/HostFrameBenchmark --benchmark_filter=BM_ContextScale/8/ --benchmark_repetitions=1
#include "BenchmarkFigures.h"
#include "BenchmarkHeap.h"

#include "EngineLoop.h"
#include "Framework/Application/SlateApplication.h"
#include "HAL/PlatformTime.h"
#include "HostOptions.h"
#include "Slate/IViewportItemLocator.h"
#include "ImGuiDelegates.h"
#include "RenderingThread.h"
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
		// RasterThreads 0 leaves the host's default (the machine's cores up to 8).
		FHostRun(int32 NumInstances, int32 Width, int32 Height, int32 RasterThreads = 0)
		{
			TArray<FString> Line;
			Line.Add(FString(UTF8_TO_TCHAR(TARNWICK_PROJECT_FILE)));
			Line.Add(FString::Printf(TEXT("-ResX=%d"), Width));
			Line.Add(FString::Printf(TEXT("-ResY=%d"), Height));
			Line.Add(TEXT("-Frames=100000000"));
			FHostOptions Options;
			FString Error;
			// The instances are set here, not on the line: the command line takes at most
			// FHostOptions::MaxPIEInstances, and 0 is the editor alone.
			const bool bParsed = FHostOptions::Parse(Line, Options, Error);
			Options.NumPIEInstances = NumInstances;
			if (RasterThreads > 0)
			{
				Options.RasterThreads = RasterThreads;
			}
			bStarted = bParsed && Loop.PreInit(Options) == 0 && Loop.Init() == 0;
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

	// A timed frame; never inlined, so that a profiler can count the timed frames apart from the
	// host's start and its warm-up.
	[[gnu::noinline]] void ProfiledTick(FHostRun& Run) { Run.Tick(); }

	// How the game thread meets a rendering thread that draws slower than it paints.
	enum class EPacing
	{
		// As the host runs: it blocks for a free draw buffer inside the frame.
		Blocking,
		// It waits between the timed frames, outside the timing and without sleeping, so a timed
		// frame never blocks. A frame that blocks pays for its sleep and its wake-up too, the more
		// the longer it sleeps, and how long it sleeps is set by the rasteriser, not by what the
		// contexts cost the game thread.
		AwakeBetweenFrames,
	};

	// Spins until the rendering thread has drawn every frame handed over (FramesDrawn counts them).
	void WaitAwakeForDrawing(FSlateSDLRenderer& Renderer, uint64 FramesHandedOver)
	{
		const double GiveUp = FPlatformTime::Seconds() + 1.0;
		while (Renderer.GetFrameStats().FramesDrawn < FramesHandedOver)
		{
			if (FPlatformTime::Seconds() > GiveUp)
			{
				// A frame that was not counted: stop spinning rather than hang.
				FlushRenderingCommands();
				return;
			}
		}
	}

	struct FRunSettings
	{
		// The host's rasterising threads (-RasterThreads=): one, as the figures measured before the
		// host had the option, unless a run says otherwise.
		int32 RasterThreads = 1;
		EPacing Pacing = EPacing::Blocking;
		// The headless cursor rests at the desktop's origin, in the first viewport, where Slate
		// hit-tests it every frame. Away from the viewports that fixed cost of the frame is not
		// charged to the first context.
		bool bCursorAwayFromViewports = false;
		// Dear ImGui's item hooks on, as for a script that aims at items.
		bool bItemHooks = false;
	};

	void RunHostFrames(benchmark::State& State, int32 NumInstances, int32 Width, int32 Height, EScene Scene,
		const FRunSettings& Settings = FRunSettings())
	{
		GScene = Scene;
		FHostRun Run(NumInstances, Width, Height, Settings.RasterThreads);
		if (!Run.IsStarted())
		{
			State.SkipWithError("the host did not start");
			return;
		}
		IViewportItemLocator::SetItemsWanted(Settings.bItemHooks);
		if (Settings.bCursorAwayFromViewports)
		{
			// The viewports stand side by side along the top of the desktop.
			FSlateApplication::Get().SetCursorPos(FVector2D(0.0f, float(Height) * 2.0f));
		}
		// Warm: windows laid out, textures uploaded, every buffer grown.
		for (int32 Frame = 0; Frame < 90; ++Frame)
		{
			Run.Tick();
		}
		if (Settings.Pacing == EPacing::AwakeBetweenFrames)
		{
			FlushRenderingCommands();
		}
		const FSlateSDLRenderer::FFrameStats Before = Run.GetRenderer().GetFrameStats();
		const uint64_t HeapCallsBefore = BenchmarkHeap::GetCallCount();
		uint64 FramesHandedOver = Before.FramesDrawn;
		for (auto _ : State)
		{
			ProfiledTick(Run);
			if (Settings.Pacing == EPacing::AwakeBetweenFrames)
			{
				// Every tick paints and hands over one frame.
				State.PauseTiming();
				WaitAwakeForDrawing(Run.GetRenderer(), ++FramesHandedOver);
				State.ResumeTiming();
			}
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

// The same frames with Dear ImGui's item hooks off (0) and on (1): what a script that aims at items
// costs every frame of the demo window's two contexts, on the game thread.
static void BM_HostDemoFrameItemHooks(benchmark::State& State)
{
	FRunSettings Settings;
	Settings.bItemHooks = State.range(0) != 0;
	// The game thread's frame alone, not the drawing it would wait for.
	Settings.Pacing = EPacing::AwakeBetweenFrames;
	RunHostFrames(State, 2, 1920, 1080, EScene::DemoWindow, Settings);
}
BENCHMARK(BM_HostDemoFrameItemHooks)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(240);

// The same frames with the renderer's rasterising threads set: 1 (SDL's software renderer on the
// rendering thread alone), 2 and 8.
static void BM_HostDemoFrameRasterThreads(benchmark::State& State)
{
	FRunSettings Settings;
	Settings.RasterThreads = int32(State.range(0));
	RunHostFrames(State, 2, 1920, 1080, EScene::DemoWindow, Settings);
}
BENCHMARK(BM_HostDemoFrameRasterThreads)->Arg(1)->Arg(2)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(240);

// Sixteen Play-In-Editor viewports of 1280 x 720, the demo window in every context, rasterised
// with 1 and 8 threads: the frame rate of the whole host.
static void BM_HostPIE16DemoFrame(benchmark::State& State)
{
	FRunSettings Settings;
	Settings.RasterThreads = int32(State.range(0));
	RunHostFrames(State, 16, 1280, 720, EScene::DemoWindow, Settings);
}
BENCHMARK(BM_HostPIE16DemoFrame)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(240);

// The numbers of PIE contexts of the scale runs, with the frames each one is timed for: fewer
// contexts run more frames, so that every count is timed for about as long. Each is a multiple of
// the host's garbage collection interval (60 frames), so every count pays the same share of them.
struct FScaleRun
{
	int32 Contexts;
	int32 Frames;
};
constexpr FScaleRun ScaleRuns[] = {{0, 7680}, {1, 3840}, {2, 1920}, {4, 960}, {8, 480}, {16, 240}, {32, 240}};

// The goal's runs keep the game thread awake between frames: the rendering thread draws a context
// for far longer than the game thread ticks and paints it, so a host that blocks for its draw
// buffer sleeps through most of every frame (EPacing). The blocking runs are shown for the record.
constexpr const char* ScaleName = "BM_ContextScale";
constexpr const char* BlockingScaleName = "BM_ContextScaleBlocking";

std::string ScaleRunName(const char* Name, const FScaleRun& Run)
{
	return std::string(Name) + "/" + std::to_string(Run.Contexts) + "/iterations:" + std::to_string(Run.Frames);
}

static void RunScale(benchmark::State& State, EPacing Pacing)
{
	FRunSettings Settings;
	Settings.Pacing = Pacing;
	Settings.bCursorAwayFromViewports = true;
	RunHostFrames(State, int32(State.range(0)), 320, 200, EScene::SmallWindow, Settings);
}

static void BM_ContextScale(benchmark::State& State)
{
	RunScale(State, EPacing::AwakeBetweenFrames);
}

static void BM_ContextScaleBlocking(benchmark::State& State)
{
	RunScale(State, EPacing::Blocking);
}

static void RegisterScaleRuns()
{
	for (const auto& [Name, Function] : {std::pair{ScaleName, &BM_ContextScale}, std::pair{BlockingScaleName, &BM_ContextScaleBlocking}})
	{
		for (const FScaleRun& Run : ScaleRuns)
		{
			benchmark::RegisterBenchmark(Name, Function)->Arg(Run.Contexts)->Unit(benchmark::kMillisecond)->Iterations(Run.Frames);
		}
	}
}

// The game thread's time per PIE context of one set of scale runs: beyond the editor alone,
// (T(N) - T(0)) / N, and with the editor's share in it, T(N) / N.
struct FScaleFigures
{
	bool bComplete = true;
	double EditorAloneMicroseconds = 0.0;
	double Smallest = 0.0, Largest = 0.0, RawSmallest = 0.0, RawLargest = 0.0;
	double MostHeapCalls = 0.0;
	std::string PerContext, RawPerContext, DrawPerContext;
};

static FScaleFigures GatherScaleFigures(const FBenchmarkFigures& Figures, const char* Name)
{
	FScaleFigures Out;
	const FBenchmarkFigures::FRunFigures* EditorAlone = Figures.Find(ScaleRunName(Name, ScaleRuns[0]));
	if (!EditorAlone)
	{
		Out.bComplete = false;
		return Out;
	}
	Out.EditorAloneMicroseconds = EditorAlone->CpuNanoseconds / 1000.0;
	Out.MostHeapCalls = EditorAlone->Counters.at("heap_calls_per_frame");
	for (const FScaleRun& Run : ScaleRuns)
	{
		if (Run.Contexts == 0)
		{
			continue;
		}
		const FBenchmarkFigures::FRunFigures* Scale = Figures.Find(ScaleRunName(Name, Run));
		if (!Scale)
		{
			Out.bComplete = false;
			continue;
		}
		const double Microseconds = (Scale->CpuNanoseconds / 1000.0 - Out.EditorAloneMicroseconds) / Run.Contexts;
		const double RawMicroseconds = Scale->CpuNanoseconds / 1000.0 / Run.Contexts;
		Out.Smallest = Out.Smallest == 0.0 ? Microseconds : std::min(Out.Smallest, Microseconds);
		Out.Largest = std::max(Out.Largest, Microseconds);
		Out.RawSmallest = Out.RawSmallest == 0.0 ? RawMicroseconds : std::min(Out.RawSmallest, RawMicroseconds);
		Out.RawLargest = std::max(Out.RawLargest, RawMicroseconds);
		const std::string Count = (Out.PerContext.empty() ? "" : ", ") + std::to_string(Run.Contexts) + ": ";
		Out.PerContext += Count + FormatFigure("%.1f us", Microseconds);
		Out.RawPerContext += Count + FormatFigure("%.1f us", RawMicroseconds);
		Out.DrawPerContext += Count + FormatFigure("%.0f us", Scale->Counters.at("draw_ms") * 1000.0 / Run.Contexts);
		Out.MostHeapCalls = std::max(Out.MostHeapCalls, Scale->Counters.at("heap_calls_per_frame"));
	}
	return Out;
}

// Figure 4: flat from 1 to 32 contexts.
static void PrintScaleFigures(const FBenchmarkFigures& Figures)
{
	const FScaleFigures Awake = GatherScaleFigures(Figures, ScaleName);
	if (Awake.bComplete)
	{
		FBenchmarkFigures::PrintFigure(
			"4. game thread time per PIE context beyond the editor alone, (T(N) - T(0)) / N, largest / smallest of 1..32 (awake between frames)",
			FormatFigure("%.2f", Awake.Largest / Awake.Smallest) + " (" + Awake.PerContext
				+ FormatFigure("; T(0) %.1f us)", Awake.EditorAloneMicroseconds),
			"at most 1.20", Awake.Largest / Awake.Smallest <= 1.2);
		FBenchmarkFigures::PrintNote("4. the same with the editor's share in it, T(N) / N, largest / smallest",
			FormatFigure("%.2f", Awake.RawLargest / Awake.RawSmallest) + " (" + Awake.RawPerContext + ")");
		FBenchmarkFigures::PrintNote("4. drawing time per PIE context on the rendering thread", Awake.DrawPerContext);
	}
	else
	{
		FBenchmarkFigures::PrintMissing("4. game thread time per PIE context", "at most 1.20", "a run failed");
	}

	const FScaleFigures Blocking = GatherScaleFigures(Figures, BlockingScaleName);
	if (Blocking.bComplete)
	{
		FBenchmarkFigures::PrintNote("4. game thread time per PIE context beyond the editor alone, blocking for its draw buffer as the host does",
			FormatFigure("%.2f", Blocking.Largest / Blocking.Smallest) + " (" + Blocking.PerContext
				+ FormatFigure("; T(0) %.1f us)", Blocking.EditorAloneMicroseconds));
	}

	if (Awake.bComplete && Blocking.bComplete)
	{
		const double MostHeapCalls = std::max(Awake.MostHeapCalls, Blocking.MostHeapCalls);
		FBenchmarkFigures::PrintFigure("5. heap calls per warm host frame, 0..32 PIE contexts", FormatFigure("%.2f", MostHeapCalls), "0",
			MostHeapCalls == 0.0);
	}
}

int main(int ArgC, char** ArgV)
{
	RegisterScaleRuns();
	FBenchmarkFigures Figures;
	if (!Figures.RunBenchmarks(ArgC, ArgV))
	{
		return 1;
	}

	const FBenchmarkFigures::FRunFigures* HooksOff = Figures.Find("BM_HostDemoFrameItemHooks/0/iterations:240/real_time");
	const FBenchmarkFigures::FRunFigures* HooksOn = Figures.Find("BM_HostDemoFrameItemHooks/1/iterations:240/real_time");
	if (HooksOff && HooksOn)
	{
		const double OffUs = HooksOff->RealNanoseconds / 1e3;
		const double OnUs = HooksOn->RealNanoseconds / 1e3;
		FBenchmarkFigures::PrintNote("Dear ImGui's item hooks (on only while a script aims at items or a recording runs): game thread frame, -PIE=2 demo windows",
			FormatFigure("%.0f us off", OffUs) + FormatFigure(", %.0f us on", OnUs) + FormatFigure(" (%+.1f%%)", (OnUs / OffUs - 1.0) * 100.0)
				+ FormatFigure(", %.2f heap calls per frame on", HooksOn->Counters.at("heap_calls_per_frame")));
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

	for (const int32 Threads : {1, 8})
	{
		const std::string Name = "3. TarnwickEditor -PIE=16, the demo window in every context, headless 1280 x 720, "
			+ std::to_string(Threads) + " raster thread" + (Threads == 1 ? "" : "s") + ": frames a second";
		const std::string Goal = Threads == 8 ? "at least 120" : "(for the record)";
		const FBenchmarkFigures::FRunFigures* Run = Figures.Find("BM_HostPIE16DemoFrame/" + std::to_string(Threads) + "/iterations:240/real_time");
		if (!Run)
		{
			FBenchmarkFigures::PrintMissing(Name, Goal, "the run failed");
			continue;
		}
		const double Rate = 1e9 / Run->RealNanoseconds;
		const std::string Value = FormatFigure("%.1f", Rate) + FormatFigure(" (drawing %.2f ms a frame", Run->Counters.at("draw_ms"))
			+ FormatFigure(", heap calls per frame %.1f)", Run->Counters.at("heap_calls_per_frame"));
		if (Threads == 8)
		{
			FBenchmarkFigures::PrintFigure(Name, Value, Goal, Rate >= 120.0);
		}
		else
		{
			FBenchmarkFigures::PrintNote(Name, Value);
		}
	}

	PrintScaleFigures(Figures);
	return Figures.HasErrors() ? 1 : 0;
}
