// The plugin's drawing path against Dear ImGui's own SDL_Renderer backend, on the same frames.
//
// Frames: Dear ImGui's demo window collapsed, and the demo window over most of a 1920 x 1080 display
// with its main sections open. Each frame is drawn into a 1920 x 1080 offscreen target:
//
// - through the plugin: the frame's draw lists handed over (ReplaceDrawLists), converted into
//   custom-vertex elements of a Slate element list the way SImGuiWidget paints them, and the list
//   drawn by FSlateSDLRenderer with 1, 2 and 8 rasterising threads;
// - through backends/imgui_impl_sdlrenderer.cpp into SDL's software renderer over a surface, on
//   this thread, as a programmer using Dear ImGui's backend directly would draw it: on SDL's usual
//   32-bit surface (ARGB8888, the figure that counts) and, for the record, on RGBA32.
//
// Frames a second are the ratio of wall-clock frame times; the CPU time per frame is the whole
// process's (every rasterising thread), so 8 threads against 1 shows what the bands waste.
//
// Both paths run the plugin library's Dear ImGui, so the ImGui part of a frame is the same code.
// Per frame the time is split into ImGui (NewFrame to Render), element building (hand-over and
// conversion; the backend's own conversion is inside its rasterisation) and rasterisation. The
// pixels of one frame drawn both ways are compared: pixels where a channel differs by more than one
// level.
//
// Run a release build: build/Binaries/SDLRendererBackendBenchmark
#include "BenchmarkFigures.h"
#include "BenchmarkHeap.h"
#include "ImGuiDrawBuffers.h"
#include "ImGuiTestFrames.h"

#include "Styling/SlateBrush.h"
#include "Layout/Clipping.h"
#include "Layout/SlateRect.h"
#include "Rendering/DrawElements.h"
#include "Rendering/SlateTextureResource.h"
#include "SlateSDLRenderTarget.h"
#include "SlateSDLRenderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <imgui.h>
#include <imgui_impl_sdlrenderer.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
	constexpr int32 TargetWidth = 1920;
	constexpr int32 TargetHeight = 1080;
	constexpr const char* DemoWindowName = "Dear ImGui Demo";

	const char* const OpenSections[] = {
		"Help", "Configuration", "Window options", "Widgets", "Layout & Scrolling", "Popups & Modal windows",
		"Tables & Columns", "Filtering", "Inputs, Navigation & Focus",
		"Basic", "Trees", "Collapsing Headers", "Bullets", "Text", "Images", "Combo", "List boxes", "Selectables",
		"Text Input", "Tabs", "Plotting", "Color/Picker Widgets", "Range Widgets",
	};

	enum class EScene
	{
		Collapsed,
		SectionsOpen,
	};

	const char* SceneName(EScene Scene) { return Scene == EScene::Collapsed ? "collapsed" : "sections open"; }

	void DrawScene(EScene Scene)
	{
		if (Scene == EScene::Collapsed)
		{
			ImGui::SetNextWindowCollapsed(true, ImGuiCond_Always);
		}
		else
		{
			ImGui::SetNextWindowPos(ImVec2(10.0f, 10.0f), ImGuiCond_Always);
			ImGui::SetNextWindowSize(ImVec2(1900.0f, 1060.0f), ImGuiCond_Always);
			ImGui::Begin(DemoWindowName);
			for (const char* Section : OpenSections)
			{
				ImGui::GetStateStorage()->SetInt(ImGui::GetID(Section), 1);
			}
			ImGui::End();
		}
		ImGui::ShowDemoWindow();
	}

	using FClock = std::chrono::steady_clock;

	double SecondsSince(FClock::time_point& Start)
	{
		const FClock::time_point Now = FClock::now();
		const double Seconds = std::chrono::duration<double>(Now - Start).count();
		Start = Now;
		return Seconds;
	}

	// The font atlas as the engine would hold it: B8G8R8A8 pixels.
	class FFontAtlasTexture : public FSlateTextureResource
	{
	public:
		FFontAtlasTexture()
		{
			unsigned char* Rgba = nullptr;
			int Width = 0, Height = 0;
			ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&Rgba, &Width, &Height);
			AtlasWidth = uint32(Width);
			AtlasHeight = uint32(Height);
			Pixels.SetNumUninitialized(Width * Height * 4);
			for (int32 Index = 0; Index < Width * Height; ++Index)
			{
				Pixels[Index * 4 + 0] = Rgba[Index * 4 + 2];
				Pixels[Index * 4 + 1] = Rgba[Index * 4 + 1];
				Pixels[Index * 4 + 2] = Rgba[Index * 4 + 0];
				Pixels[Index * 4 + 3] = Rgba[Index * 4 + 3];
			}
		}

		virtual uint32 GetWidth() const override { return AtlasWidth; }
		virtual uint32 GetHeight() const override { return AtlasHeight; }
		virtual uint64 GetPixelRevision() const override { return 1; }
		virtual uint64 ReadPixels(FPixelReader Reader) const override
		{
			Reader(Pixels.GetData(), AtlasWidth, AtlasHeight, AtlasWidth * 4);
			return 1;
		}

	private:
		uint32 AtlasWidth = 0;
		uint32 AtlasHeight = 0;
		TArray<uint8> Pixels;
	};

	// Where the time of a frame went, summed over the frames measured.
	struct FFrameSplit
	{
		double ImGuiSeconds = 0.0;
		double ElementSeconds = 0.0;
		double RasterSeconds = 0.0;

		void Report(benchmark::State& State) const
		{
			const double Frames = double(State.iterations());
			State.counters["imgui_ms"] = ImGuiSeconds * 1000.0 / Frames;
			State.counters["elements_ms"] = ElementSeconds * 1000.0 / Frames;
			State.counters["raster_ms"] = RasterSeconds * 1000.0 / Frames;
			State.counters["fps"] = benchmark::Counter(Frames, benchmark::Counter::kIsRate);
		}
	};

	// The plugin's path: draw lists handed over, painted into an element list as the widget paints
	// them, and the list drawn by the engine's SDL renderer.
	class FPluginPath
	{
	public:
		explicit FPluginPath(EScene InScene)
			: Scene(InScene)
			, Context(ImVec2(float(TargetWidth), float(TargetHeight)))
		{
			Renderer.AddNamedResource(FName(TEXT("ImGuiFontAtlas")), &FontAtlas);
			FSlateBrush Brush;
			Brush.SetResourceName(FName(TEXT("ImGuiFontAtlas")));
			FontHandle = Renderer.GetResourceHandle(Brush);
		}

		~FPluginPath()
		{
			DrawLists.Empty();
			Renderer.RemoveNamedResource(FName(TEXT("ImGuiFontAtlas")));
		}

		void SetRasterThreadCount(int32 Count) { Renderer.SetRasterThreadCount(Count); }

		ImDrawData* RenderImGui()
		{
			return Context.RenderFrame([this] { DrawScene(Scene); });
		}

		void BuildElements(ImDrawData* DrawData)
		{
			ReplaceDrawLists(DrawLists, DrawData);
			Elements.ResetElementList();
			const FSlateRect Culling(0.0f, 0.0f, float(TargetWidth), float(TargetHeight));
			Elements.PushClip(FSlateClippingZone(Culling));
			const FTransform2D Transform;
			for (const FImGuiDrawBuffers& DrawList : DrawLists)
			{
				DrawList.CopyVertices(VertexScratch, Transform);
				int32 IndexOffset = 0;
				for (int32 CommandIndex = 0; CommandIndex < DrawList.CommandCount(); ++CommandIndex)
				{
					const FImGuiPaintCommand Command = DrawList.GetPaintCommand(CommandIndex, Transform);
					DrawList.CopyIndices(IndexScratch, IndexOffset, Command.ElementCount);
					IndexOffset += Command.ElementCount;
					bool bOverlapping = false;
					const FSlateRect ClipRect = Command.ClipRect.IntersectionWith(Culling, bOverlapping);
					Elements.PushClip(FSlateClippingZone(ClipRect));
					// The demo draws with the font atlas alone.
					FSlateDrawElement::MakeCustomVerts(Elements, 0, FontHandle, VertexScratch, IndexScratch, nullptr, 0, 0,
						ESlateDrawEffect::None);
					Elements.PopClip();
				}
			}
			Elements.PopClip();
		}

		void Rasterise() { Renderer.DrawElementList(*Target, Elements); }

		FSlateSDLRenderTarget& GetTarget() { return *Target; }

	private:
		EScene Scene;
		FImGuiTestContext Context;
		FFontAtlasTexture FontAtlas;
		FSlateSDLRenderer Renderer;
		TSharedRef<FSlateSDLRenderTarget> Target = Renderer.CreateRenderTarget(FIntPoint(TargetWidth, TargetHeight));
		FSlateResourceHandle FontHandle;
		TArray<FImGuiDrawBuffers> DrawLists;
		FSlateWindowElementList Elements;
		TArray<FSlateVertex> VertexScratch;
		TArray<SlateIndex> IndexScratch;
	};

	// Dear ImGui's own backend into SDL's software renderer over a surface of the given format.
	class FBackendPath
	{
	public:
		explicit FBackendPath(EScene InScene, Uint32 PixelFormat = SDL_PIXELFORMAT_ARGB8888)
			: Scene(InScene)
			, Context(ImVec2(float(TargetWidth), float(TargetHeight)))
		{
			Surface = SDL_CreateRGBSurfaceWithFormat(0, TargetWidth, TargetHeight, 32, PixelFormat);
			Renderer = Surface ? SDL_CreateSoftwareRenderer(Surface) : nullptr;
			bReady = Renderer && ImGui_ImplSDLRenderer_Init(Renderer);
		}

		~FBackendPath()
		{
			ImGui::SetCurrentContext(Context.Get());
			if (bReady)
			{
				ImGui_ImplSDLRenderer_Shutdown();
			}
			if (Renderer)
			{
				SDL_DestroyRenderer(Renderer);
			}
			if (Surface)
			{
				SDL_FreeSurface(Surface);
			}
		}

		bool IsReady() const { return bReady; }

		ImDrawData* RenderImGui()
		{
			ImGui::SetCurrentContext(Context.Get());
			ImGui_ImplSDLRenderer_NewFrame();
			return Context.RenderFrame([this] { DrawScene(Scene); });
		}

		// The backend converts and rasterises in one call; the frame is cleared as the engine's is.
		void Rasterise(ImDrawData* DrawData)
		{
			SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
			SDL_RenderClear(Renderer);
			ImGui_ImplSDLRenderer_RenderDrawData(DrawData);
			SDL_RenderFlush(Renderer);
		}

		// R, G, B, A bytes of the last frame, row by row.
		std::vector<uint8> ReadRgba() const
		{
			std::vector<uint8> Rgba(size_t(TargetWidth) * TargetHeight * 4);
			SDL_ConvertPixels(TargetWidth, TargetHeight, Surface->format->format, Surface->pixels, Surface->pitch,
				SDL_PIXELFORMAT_RGBA32, Rgba.data(), TargetWidth * 4);
			return Rgba;
		}

	private:
		EScene Scene;
		FImGuiTestContext Context;
		SDL_Surface* Surface = nullptr;
		SDL_Renderer* Renderer = nullptr;
		bool bReady = false;
	};

	constexpr int32 WarmFrames = 10;

	void BM_PluginPath(benchmark::State& State, EScene Scene)
	{
		FPluginPath Path(Scene);
		Path.SetRasterThreadCount(int32(State.range(0)));
		for (int32 Frame = 0; Frame < WarmFrames; ++Frame)
		{
			Path.BuildElements(Path.RenderImGui());
			Path.Rasterise();
		}
		FFrameSplit Split;
		const uint64 HeapCallsBefore = BenchmarkHeap::GetCallCount();
		for (auto _ : State)
		{
			FClock::time_point Start = FClock::now();
			ImDrawData* DrawData = Path.RenderImGui();
			Split.ImGuiSeconds += SecondsSince(Start);
			Path.BuildElements(DrawData);
			Split.ElementSeconds += SecondsSince(Start);
			Path.Rasterise();
			Split.RasterSeconds += SecondsSince(Start);
		}
		State.counters["heap_calls_per_frame"] = double(BenchmarkHeap::GetCallCount() - HeapCallsBefore) / double(State.iterations());
		Split.Report(State);
	}

	void BM_BackendPath(benchmark::State& State, EScene Scene, Uint32 PixelFormat)
	{
		FBackendPath Path(Scene, PixelFormat);
		if (!Path.IsReady())
		{
			State.SkipWithError(SDL_GetError());
			return;
		}
		for (int32 Frame = 0; Frame < WarmFrames; ++Frame)
		{
			Path.Rasterise(Path.RenderImGui());
		}
		FFrameSplit Split;
		const uint64 HeapCallsBefore = BenchmarkHeap::GetCallCount();
		for (auto _ : State)
		{
			FClock::time_point Start = FClock::now();
			ImDrawData* DrawData = Path.RenderImGui();
			Split.ImGuiSeconds += SecondsSince(Start);
			Path.Rasterise(DrawData);
			Split.RasterSeconds += SecondsSince(Start);
		}
		State.counters["heap_calls_per_frame"] = double(BenchmarkHeap::GetCallCount() - HeapCallsBefore) / double(State.iterations());
		Split.Report(State);
	}

	// Pixels of the same frame drawn both ways where a channel differs by more than one level;
	// -1 when a path could not draw.
	int64 CountDifferingPixels(EScene Scene, int32 RasterThreads)
	{
		FBackendPath Backend(Scene);
		if (!Backend.IsReady())
		{
			return -1;
		}
		FPluginPath Plugin(Scene);
		Plugin.SetRasterThreadCount(RasterThreads);
		// Each path has a context of its own (the backend keeps its data in its context), and the
		// two run the same frames at the same fixed time step, so their last frames are the same.
		for (int32 Frame = 0; Frame < WarmFrames; ++Frame)
		{
			Backend.Rasterise(Backend.RenderImGui());
			Plugin.BuildElements(Plugin.RenderImGui());
			Plugin.Rasterise();
		}
		TArray<FColor> PluginPixels;
		if (!Plugin.GetTarget().ReadPixels(PluginPixels) || PluginPixels.Num() != TargetWidth * TargetHeight)
		{
			return -1;
		}
		int64 Differing = 0;
		const std::vector<uint8> BackendPixels = Backend.ReadRgba();
		for (int32 Y = 0; Y < TargetHeight; ++Y)
		{
			const uint8* Row = BackendPixels.data() + size_t(Y) * TargetWidth * 4;
			for (int32 X = 0; X < TargetWidth; ++X)
			{
				const FColor& Ours = PluginPixels[Y * TargetWidth + X];
				const uint8* Theirs = Row + X * 4;
				const bool bDiffers = std::abs(int32(Ours.R) - int32(Theirs[0])) > 1 || std::abs(int32(Ours.G) - int32(Theirs[1])) > 1
					|| std::abs(int32(Ours.B) - int32(Theirs[2])) > 1 || std::abs(int32(Ours.A) - int32(Theirs[3])) > 1;
				Differing += bDiffers ? 1 : 0;
			}
		}
		return Differing;
	}
}

BENCHMARK_CAPTURE(BM_PluginPath, Collapsed, EScene::Collapsed)->Arg(1)->Arg(2)->Arg(8)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PluginPath, SectionsOpen, EScene::SectionsOpen)->Arg(1)->Arg(2)->Arg(8)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BackendPath, Collapsed, EScene::Collapsed, SDL_PIXELFORMAT_ARGB8888)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BackendPath, SectionsOpen, EScene::SectionsOpen, SDL_PIXELFORMAT_ARGB8888)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BackendPath, SectionsOpenRGBA32, EScene::SectionsOpen, SDL_PIXELFORMAT_RGBA32)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int ArgC, char** ArgV)
{
	FBenchmarkFigures Figures;
	if (!Figures.RunBenchmarks(ArgC, ArgV))
	{
		return 1;
	}

	for (const EScene Scene : {EScene::Collapsed, EScene::SectionsOpen})
	{
		const std::string Suffix = Scene == EScene::Collapsed ? "Collapsed" : "SectionsOpen";
		const std::string Name = std::string("3. demo window ") + SceneName(Scene) + ", 1920 x 1080";
		const FBenchmarkFigures::FRunFigures* Backend = Figures.Find("BM_BackendPath/" + Suffix + "/real_time");
		if (!Backend)
		{
			FBenchmarkFigures::PrintMissing(Name + ": plugin / backend frames per second", "(for the record)", "the backend's run failed");
			continue;
		}
		const double BackendMs = Backend->RealNanoseconds / 1e6;
		FBenchmarkFigures::PrintNote(Name + ": Dear ImGui's SDL_Renderer backend on ARGB8888, one thread",
			FormatFigure("%.1f frames/s", 1000.0 / BackendMs) + FormatFigure(" (ImGui %.2f ms", Backend->Counters.at("imgui_ms"))
				+ FormatFigure(", conversion and rasterisation %.2f ms", Backend->Counters.at("raster_ms"))
				+ FormatFigure("; heap calls per frame %.1f)", Backend->Counters.at("heap_calls_per_frame")));
		for (const int32 Threads : {1, 2, 8})
		{
			const FBenchmarkFigures::FRunFigures* Plugin =
				Figures.Find("BM_PluginPath/" + Suffix + "/" + std::to_string(Threads) + "/process_time/real_time");
			const std::string FigureName =
				Name + ": plugin with " + std::to_string(Threads) + " raster thread" + (Threads == 1 ? "" : "s") + " / backend, frames per second";
			// The goals are the sections-open scene's; the collapsed window is too small a frame to share.
			const bool bHasGoal = Scene == EScene::SectionsOpen;
			const double GoalRatio = Threads == 1 ? 1.0 : Threads == 2 ? 1.9 : 6.0;
			const std::string Goal = !bHasGoal ? std::string("(for the record)")
				: FormatFigure("at least %.2f", GoalRatio) + (Threads == 8 ? " (stretch 7.5)" : "");
			if (!Plugin)
			{
				FBenchmarkFigures::PrintMissing(FigureName, Goal, "the run failed");
				continue;
			}
			const double PluginMs = Plugin->RealNanoseconds / 1e6;
			const double Ratio = BackendMs / PluginMs;
			const std::string Value = FormatFigure("%.2f", Ratio) + FormatFigure(" (%.1f frames/s", 1000.0 / PluginMs)
				+ FormatFigure(": ImGui %.2f ms", Plugin->Counters.at("imgui_ms"))
				+ FormatFigure(", elements %.2f ms", Plugin->Counters.at("elements_ms"))
				+ FormatFigure(", rasterisation %.2f ms", Plugin->Counters.at("raster_ms"))
				+ FormatFigure("; heap calls per frame %.1f)", Plugin->Counters.at("heap_calls_per_frame"));
			if (bHasGoal)
			{
				FBenchmarkFigures::PrintFigure(FigureName, Value, Goal, Ratio >= GoalRatio);
			}
			else
			{
				FBenchmarkFigures::PrintNote(FigureName, Value);
			}
		}
		const FBenchmarkFigures::FRunFigures* One = Figures.Find("BM_PluginPath/" + Suffix + "/1/process_time/real_time");
		const FBenchmarkFigures::FRunFigures* Eight = Figures.Find("BM_PluginPath/" + Suffix + "/8/process_time/real_time");
		if (Scene == EScene::SectionsOpen && One && Eight && One->CpuNanoseconds > 0.0)
		{
			const double CpuRatio = Eight->CpuNanoseconds / One->CpuNanoseconds;
			FBenchmarkFigures::PrintFigure(Name + ": the process's CPU time per frame, 8 raster threads / 1",
				FormatFigure("%.2f", CpuRatio) + FormatFigure(" (%.2f ms", One->CpuNanoseconds / 1e6)
					+ FormatFigure(" and %.2f ms)", Eight->CpuNanoseconds / 1e6),
				"at most 1.15", CpuRatio <= 1.15);
		}
		if (Scene == EScene::SectionsOpen)
		{
			if (const FBenchmarkFigures::FRunFigures* Rgba = Figures.Find("BM_BackendPath/SectionsOpenRGBA32/real_time"))
			{
				FBenchmarkFigures::PrintNote(Name + ": the backend on an RGBA32 surface instead",
					FormatFigure("%.1f frames/s", 1e9 / Rgba->RealNanoseconds));
			}
		}
		for (const int32 Threads : {1, 8})
		{
			const int64 Differing = CountDifferingPixels(Scene, Threads);
			const std::string FigureName = Name + ": pixels differing from the backend's by more than one level, "
				+ std::to_string(Threads) + " raster thread" + (Threads == 1 ? "" : "s");
			if (Differing < 0)
			{
				FBenchmarkFigures::PrintMissing(FigureName, "0", "a frame could not be drawn");
			}
			else
			{
				FBenchmarkFigures::PrintFigure(FigureName,
					std::to_string(Differing) + FormatFigure(" of %.0f", double(TargetWidth) * TargetHeight), "0", Differing == 0);
			}
		}
	}
	return Figures.HasErrors() ? 1 : 0;
}
