// One ImGui frame in Dear ImGui built into the plugin's library, next to the same frame in bare
// Dear ImGui compiled statically into this program.
//
// The plugin's library is loaded by its path (libImGui.so beside this program, or the one named by
// TARNWICK_IMGUI_LIBRARY) and its exported Dear ImGui API is looked up by name, so its frames run the
// library's own code: position-independent, bound inside the library, with the current context in the
// plugin's context slot. This program's copy is a plain static build with its own global context
// pointer and exports nothing, so the two copies never see each other.
//
// Frames: an empty one (NewFrame and Render only), Dear ImGui's demo window as it opens, and the
// demo window large with its main sections open. Each ratio is library / bare, from blocks of frames
// of the two copies taking turns in one run.
//
// Run a release build: build/Binaries/FrameOverheadBenchmark
#include "BenchmarkFigures.h"
#include "BenchmarkHeap.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
	// The Dear ImGui calls a frame makes, from either copy.
	struct FImGuiApi
	{
		const char* Name = "";
		decltype(&ImGui::CreateContext) CreateContext = nullptr;
		decltype(&ImGui::DestroyContext) DestroyContext = nullptr;
		decltype(&ImGui::SetCurrentContext) SetCurrentContext = nullptr;
		decltype(&ImGui::GetIO) GetIO = nullptr;
		decltype(&ImGui::NewFrame) NewFrame = nullptr;
		decltype(&ImGui::Render) Render = nullptr;
		decltype(&ImGui::GetDrawData) GetDrawData = nullptr;
		decltype(&ImGui::ShowDemoWindow) ShowDemoWindow = nullptr;
		decltype(&ImGui::SetNextWindowPos) SetNextWindowPos = nullptr;
		decltype(&ImGui::SetNextWindowSize) SetNextWindowSize = nullptr;
		decltype(&ImGui::Begin) Begin = nullptr;
		decltype(&ImGui::End) End = nullptr;
		ImGuiStorage* (*GetStateStorage)() = nullptr;
		ImGuiID (*GetID)(const char*) = nullptr;
		void (ImGuiStorage::*SetInt)(ImGuiID, int) = nullptr;
		void (ImFontAtlas::*GetTexDataAsRGBA32)(unsigned char**, int*, int*, int*) = nullptr;
	};

	FImGuiApi MakeBareApi()
	{
		FImGuiApi Api;
		Api.Name = "bare";
		Api.CreateContext = &ImGui::CreateContext;
		Api.DestroyContext = &ImGui::DestroyContext;
		Api.SetCurrentContext = &ImGui::SetCurrentContext;
		Api.GetIO = &ImGui::GetIO;
		Api.NewFrame = &ImGui::NewFrame;
		Api.Render = &ImGui::Render;
		Api.GetDrawData = &ImGui::GetDrawData;
		Api.ShowDemoWindow = &ImGui::ShowDemoWindow;
		Api.SetNextWindowPos = &ImGui::SetNextWindowPos;
		Api.SetNextWindowSize = &ImGui::SetNextWindowSize;
		Api.Begin = &ImGui::Begin;
		Api.End = &ImGui::End;
		Api.GetStateStorage = &ImGui::GetStateStorage;
		Api.GetID = static_cast<ImGuiID (*)(const char*)>(&ImGui::GetID);
		Api.SetInt = &ImGuiStorage::SetInt;
		Api.GetTexDataAsRGBA32 = &ImFontAtlas::GetTexDataAsRGBA32;
		return Api;
	}

	std::string GetLibraryPath()
	{
		if (const char* Given = std::getenv("TARNWICK_IMGUI_LIBRARY"))
		{
			return Given;
		}
		char Self[PATH_MAX] = {};
		const ssize_t Length = readlink("/proc/self/exe", Self, sizeof(Self) - 1);
		std::string Folder = Length > 0 ? std::string(Self, size_t(Length)) : std::string();
		Folder = Folder.substr(0, Folder.find_last_of('/') + 1);
		return Folder + "libImGui.so";
	}

	template<typename TFunction>
	bool Find(void* Library, const char* Symbol, TFunction& OutFunction)
	{
		void* Address = dlsym(Library, Symbol);
		if (!Address)
		{
			std::fprintf(stderr, "%s not exported by the plugin's library\n", Symbol);
			return false;
		}
		OutFunction = reinterpret_cast<TFunction>(Address);
		return true;
	}

	// Member functions are called through a pointer made from the symbol's address (the Itanium
	// ABI's representation of a non-virtual member function pointer: address, then a zero adjustment).
	template<typename TMember>
	bool FindMember(void* Library, const char* Symbol, TMember& OutMember)
	{
		void* Address = dlsym(Library, Symbol);
		if (!Address)
		{
			std::fprintf(stderr, "%s not exported by the plugin's library\n", Symbol);
			return false;
		}
		struct
		{
			void* Function;
			ptrdiff_t Adjustment;
		} Representation{Address, 0};
		static_assert(sizeof(Representation) == sizeof(TMember), "member function pointers are two words");
		std::memcpy(&OutMember, &Representation, sizeof(OutMember));
		return true;
	}

	// Null when the library cannot be loaded.
	const FImGuiApi* GetLibraryApi()
	{
		static FImGuiApi Api;
		static const bool bLoaded = []
		{
			const std::string Path = GetLibraryPath();
			void* Library = dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL);
			if (!Library)
			{
				std::fprintf(stderr, "cannot load the plugin's library %s: %s\n", Path.c_str(), dlerror());
				return false;
			}
			Api.Name = "library";
			return Find(Library, "_ZN5ImGui13CreateContextEP11ImFontAtlas", Api.CreateContext)
				&& Find(Library, "_ZN5ImGui14DestroyContextEP12ImGuiContext", Api.DestroyContext)
				&& Find(Library, "_ZN5ImGui17SetCurrentContextEP12ImGuiContext", Api.SetCurrentContext)
				&& Find(Library, "_ZN5ImGui5GetIOEv", Api.GetIO)
				&& Find(Library, "_ZN5ImGui8NewFrameEv", Api.NewFrame)
				&& Find(Library, "_ZN5ImGui6RenderEv", Api.Render)
				&& Find(Library, "_ZN5ImGui11GetDrawDataEv", Api.GetDrawData)
				&& Find(Library, "_ZN5ImGui14ShowDemoWindowEPb", Api.ShowDemoWindow)
				&& Find(Library, "_ZN5ImGui16SetNextWindowPosERK6ImVec2iS2_", Api.SetNextWindowPos)
				&& Find(Library, "_ZN5ImGui17SetNextWindowSizeERK6ImVec2i", Api.SetNextWindowSize)
				&& Find(Library, "_ZN5ImGui5BeginEPKcPbi", Api.Begin)
				&& Find(Library, "_ZN5ImGui3EndEv", Api.End)
				&& Find(Library, "_ZN5ImGui15GetStateStorageEv", Api.GetStateStorage)
				&& Find(Library, "_ZN5ImGui5GetIDEPKc", Api.GetID)
				&& FindMember(Library, "_ZN12ImGuiStorage6SetIntEji", Api.SetInt)
				&& FindMember(Library, "_ZN11ImFontAtlas18GetTexDataAsRGBA32EPPhPiS2_S2_", Api.GetTexDataAsRGBA32);
		}();
		return bLoaded ? &Api : nullptr;
	}

	enum class EFrame
	{
		Empty,
		DemoWindow,
		DemoWindowOpen,
	};

	const char* const OpenSections[] = {
		"Help", "Configuration", "Window options", "Widgets", "Layout & Scrolling", "Popups & Modal windows",
		"Tables & Columns", "Filtering", "Inputs, Navigation & Focus",
		"Basic", "Trees", "Collapsing Headers", "Bullets", "Text", "Images", "Combo", "List boxes", "Selectables",
		"Text Input", "Tabs", "Plotting", "Color/Picker Widgets", "Range Widgets",
	};

	// One context of one copy, its frames as a game's would be: 1920 x 1080, 60 frames a second.
	class FFrameRunner
	{
	public:
		FFrameRunner(const FImGuiApi& InApi, EFrame InFrame) : Api(InApi), Frame(InFrame)
		{
			Context = Api.CreateContext(nullptr);
			Api.SetCurrentContext(Context);
			ImGuiIO& IO = Api.GetIO();
			IO.IniFilename = nullptr;
			IO.DisplaySize = ImVec2(1920.0f, 1080.0f);
			IO.DeltaTime = 1.0f / 60.0f;
			unsigned char* Pixels = nullptr;
			int Width = 0, Height = 0;
			(IO.Fonts->*Api.GetTexDataAsRGBA32)(&Pixels, &Width, &Height, nullptr);
			// Sizes, tables and scroll positions settle in the first frames.
			for (int Warm = 0; Warm < 8; ++Warm)
			{
				RunFrame();
			}
		}

		~FFrameRunner() { Api.DestroyContext(Context); }

		void RunFrame()
		{
			// Another context may have been current: a frame starts by making its own current.
			Api.SetCurrentContext(Context);
			Api.NewFrame();
			if (Frame == EFrame::DemoWindowOpen)
			{
				Api.SetNextWindowPos(ImVec2(0.0f, 0.0f), ImGuiCond_Always, ImVec2(0.0f, 0.0f));
				Api.SetNextWindowSize(ImVec2(1900.0f, 1060.0f), ImGuiCond_Always);
				Api.Begin("Dear ImGui Demo", nullptr, 0);
				for (const char* Section : OpenSections)
				{
					(Api.GetStateStorage()->*Api.SetInt)(Api.GetID(Section), 1);
				}
				Api.End();
			}
			if (Frame != EFrame::Empty)
			{
				Api.ShowDemoWindow(nullptr);
			}
			Api.Render();
			benchmark::DoNotOptimize(Api.GetDrawData());
		}

	private:
		const FImGuiApi& Api;
		EFrame Frame;
		ImGuiContext* Context = nullptr;
	};

	const FImGuiApi BareApi = MakeBareApi();

	// Bare and library frames alternate in blocks, each block timed on its own, so a change of the
	// machine's load falls on both sides alike; the ratio is that of the summed times.
	void RunPairedFrames(benchmark::State& State, EFrame Frame)
	{
		const FImGuiApi* LibraryApi = GetLibraryApi();
		if (!LibraryApi)
		{
			State.SkipWithError("the plugin's library could not be loaded");
			return;
		}
		FFrameRunner Bare(BareApi, Frame);
		FFrameRunner Library(*LibraryApi, Frame);
		constexpr int FramesPerBlock = 4;
		const auto TimeBlock = [](FFrameRunner& Runner)
		{
			const auto Start = std::chrono::steady_clock::now();
			for (int Index = 0; Index < FramesPerBlock; ++Index)
			{
				Runner.RunFrame();
			}
			return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - Start).count();
		};
		double BareNanoseconds = 0.0;
		double LibraryNanoseconds = 0.0;
		const uint64_t HeapCallsBefore = BenchmarkHeap::GetCallCount();
		for (auto _ : State)
		{
			BareNanoseconds += TimeBlock(Bare);
			LibraryNanoseconds += TimeBlock(Library);
		}
		const double Frames = double(State.iterations()) * FramesPerBlock;
		State.counters["bare_us"] = BareNanoseconds / Frames / 1000.0;
		State.counters["library_us"] = LibraryNanoseconds / Frames / 1000.0;
		State.counters["ratio"] = LibraryNanoseconds / BareNanoseconds;
		State.counters["heap_calls_per_frame"] = double(BenchmarkHeap::GetCallCount() - HeapCallsBefore) / (2.0 * Frames);
	}
}

static void BM_EmptyFrame(benchmark::State& State) { RunPairedFrames(State, EFrame::Empty); }
static void BM_DemoFrame(benchmark::State& State) { RunPairedFrames(State, EFrame::DemoWindow); }
static void BM_OpenDemoFrame(benchmark::State& State) { RunPairedFrames(State, EFrame::DemoWindowOpen); }
BENCHMARK(BM_EmptyFrame);
BENCHMARK(BM_DemoFrame);
BENCHMARK(BM_OpenDemoFrame);

int main(int ArgC, char** ArgV)
{
	FBenchmarkFigures Figures;
	if (!Figures.RunBenchmarks(ArgC, ArgV))
	{
		return 1;
	}
	const auto PrintRatio = [&Figures](const char* Name, const char* Run, double Goal)
	{
		const FBenchmarkFigures::FRunFigures* Paired = Figures.Find(Run);
		const std::string GoalText = FormatFigure("at most %.2fx", Goal);
		if (!Paired)
		{
			FBenchmarkFigures::PrintMissing(Name, GoalText, "the run failed or was filtered out");
			return;
		}
		const double Ratio = Paired->Counters.at("ratio");
		FBenchmarkFigures::PrintFigure(Name,
			FormatFigure("%.3fx", Ratio) + FormatFigure(" (%.1f us", Paired->Counters.at("library_us"))
				+ FormatFigure(" vs %.1f us)", Paired->Counters.at("bare_us")),
			GoalText, Ratio <= Goal);
	};
	PrintRatio("2. empty ImGui frame, plugin's library / bare", "BM_EmptyFrame", 1.05);
	PrintRatio("2. demo window frame, plugin's library / bare", "BM_DemoFrame", 1.05);
	PrintRatio("2. open demo window frame, plugin's library / bare", "BM_OpenDemoFrame", 1.05);
	return Figures.HasErrors() ? 1 : 0;
}
