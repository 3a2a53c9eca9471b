// Converting a real ImGui frame into Slate geometry, next to a plain memcpy of the same output.
//
// The frame is Dear ImGui's demo window, large and with its main sections open, taken out of ImGui
// with ReplaceDrawLists. One iteration does for every draw list what the ImGui widget's paint does:
// CopyVertices once, then GetPaintCommand and CopyIndices for each command. The baseline copies
// the same output bytes (already converted) into the same kind of scratch arrays, one memcpy per
// list and per command. Both run in one process, one after the other, and the program ends with
// the ratio of the two.
//
// Warm iterations must not allocate: the program stands in for the C heap (malloc and friends,
// which FMemory, operator new and ImGui's allocator all end in) and counts the calls made inside
// the timed loop. A benchmark that allocated reports an error instead of a time.
//
// Run a release build: build/Binaries/DrawListConversionBenchmark
#include "ImGuiDrawBuffers.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

// [SECTION] Counting heap

extern "C"
{
	void* __libc_malloc(size_t Size);
	void* __libc_calloc(size_t Count, size_t Size);
	void* __libc_realloc(void* Block, size_t Size);
	void* __libc_memalign(size_t Alignment, size_t Size);
	void __libc_free(void* Block);
}

namespace
{
	std::atomic<uint64> GHeapCalls{0};

	void CountHeapCall() { GHeapCalls.fetch_add(1, std::memory_order_relaxed); }
}

#define BENCHMARK_HEAP_API extern "C" __attribute__((visibility("default")))

BENCHMARK_HEAP_API void* malloc(size_t Size)
{
	CountHeapCall();
	return __libc_malloc(Size);
}

BENCHMARK_HEAP_API void* calloc(size_t Count, size_t Size)
{
	CountHeapCall();
	return __libc_calloc(Count, Size);
}

BENCHMARK_HEAP_API void* realloc(void* Block, size_t Size)
{
	CountHeapCall();
	return __libc_realloc(Block, Size);
}

BENCHMARK_HEAP_API void* memalign(size_t Alignment, size_t Size)
{
	CountHeapCall();
	return __libc_memalign(Alignment, Size);
}

BENCHMARK_HEAP_API void* aligned_alloc(size_t Alignment, size_t Size)
{
	CountHeapCall();
	return __libc_memalign(Alignment, Size);
}

BENCHMARK_HEAP_API int posix_memalign(void** OutBlock, size_t Alignment, size_t Size)
{
	CountHeapCall();
	void* Block = __libc_memalign(Alignment, Size);
	if (!Block)
	{
		return 12; // ENOMEM
	}
	*OutBlock = Block;
	return 0;
}

BENCHMARK_HEAP_API void free(void* Block)
{
	if (Block)
	{
		CountHeapCall();
	}
	__libc_free(Block);
}

// [SECTION] The frame

namespace
{
	// The demo's collapsing headers and the top-level trees of its widget section.
	const char* const OpenSections[] = {
		"Help", "Configuration", "Window options", "Widgets", "Layout & Scrolling", "Popups & Modal windows",
		"Tables & Columns", "Filtering", "Inputs, Navigation & Focus",
		"Basic", "Trees", "Collapsing Headers", "Bullets", "Text", "Images", "Combo", "List boxes", "Selectables",
		"Text Input", "Tabs", "Plotting", "Color/Picker Widgets", "Range Widgets",
	};

	constexpr const char* DemoWindowName = "Dear ImGui Demo";

	// One ImGui frame of the open demo window, in the plugin's hands.
	class FDemoFrame
	{
	public:
		FDemoFrame()
		{
			Context = ImGui::CreateContext();
			ImGui::SetCurrentContext(Context);
			ImGuiIO& IO = ImGui::GetIO();
			IO.IniFilename = nullptr;
			IO.DisplaySize = ImVec2(1920.0f, 4320.0f);
			IO.DeltaTime = 1.0f / 60.0f;
			unsigned char* Pixels = nullptr;
			int Width = 0, Height = 0;
			IO.Fonts->GetTexDataAsRGBA32(&Pixels, &Width, &Height);

			// A few frames for the demo's windows to settle (sizes, tables, scroll positions).
			for (int Frame = 0; Frame < 8; ++Frame)
			{
				RenderFrame();
			}
		}

		~FDemoFrame()
		{
			DrawLists.Empty();
			ImGui::DestroyContext(Context);
		}

		void RenderFrame()
		{
			ImGui::NewFrame();
			// The demo window opened as a user would have left it, with its sections open, and tall
			// enough to show most of them (one list stays below ImGui's 65,536 vertices).
			ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f), ImGuiCond_Always);
			ImGui::SetNextWindowSize(ImVec2(1900.0f, 4300.0f), ImGuiCond_Always);
			ImGui::Begin(DemoWindowName);
			for (const char* Section : OpenSections)
			{
				ImGui::GetStateStorage()->SetInt(ImGui::GetID(Section), 1);
			}
			ImGui::End();
			ImGui::ShowDemoWindow();
			ImGui::Render();
			ReplaceDrawLists(DrawLists, ImGui::GetDrawData());
		}

		const TArray<FImGuiDrawBuffers>& GetDrawLists() const { return DrawLists; }

	private:
		ImGuiContext* Context = nullptr;
		TArray<FImGuiDrawBuffers> DrawLists;
	};

	FDemoFrame& GetDemoFrame()
	{
		static FDemoFrame Frame;
		return Frame;
	}

	// The widget's transform: a canvas offset and a scale, translation on whole pixels.
	const FTransform2D PaintTransform(1.25f, FVector2D(37.0f, 21.0f));

	struct FFrameSize
	{
		int64 Lists = 0;
		int64 Commands = 0;
		int64 Vertices = 0;
		int64 Indices = 0;

		int64 OutputBytes() const { return Vertices * int64(sizeof(FSlateVertex)) + Indices * int64(sizeof(uint32)); }
	};

	FFrameSize MeasureFrame(const TArray<FImGuiDrawBuffers>& DrawLists)
	{
		FFrameSize Size;
		for (const FImGuiDrawBuffers& List : DrawLists)
		{
			++Size.Lists;
			Size.Commands += List.CommandCount();
			Size.Vertices += List.GetVertexBuffer().Size;
			Size.Indices += List.GetIndexBuffer().Size;
		}
		return Size;
	}

	void ReportFrame(benchmark::State& State, const FFrameSize& Size, uint64 HeapCalls)
	{
		State.SetBytesProcessed(int64(State.iterations()) * Size.OutputBytes());
		State.counters["lists"] = double(Size.Lists);
		State.counters["commands"] = double(Size.Commands);
		State.counters["vertices"] = double(Size.Vertices);
		State.counters["indices"] = double(Size.Indices);
		State.counters["heap_calls"] = double(HeapCalls);
		if (HeapCalls != 0)
		{
			State.SkipWithError("the warm loop allocated");
		}
	}
}

// [SECTION] Benchmarks

static void BM_ConvertDemoFrame(benchmark::State& State)
{
	const TArray<FImGuiDrawBuffers>& DrawLists = GetDemoFrame().GetDrawLists();
	TArray<FSlateVertex> VertexScratch;
	TArray<uint32> IndexScratch;

	const auto PaintFrame = [&]
	{
		for (const FImGuiDrawBuffers& List : DrawLists)
		{
			List.CopyVertices(VertexScratch, PaintTransform);
			benchmark::DoNotOptimize(VertexScratch.GetData());
			int32 IndexOffset = 0;
			for (int32 CommandIndex = 0; CommandIndex < List.CommandCount(); ++CommandIndex)
			{
				const FImGuiPaintCommand Command = List.GetPaintCommand(CommandIndex, PaintTransform);
				benchmark::DoNotOptimize(Command);
				List.CopyIndices(IndexScratch, IndexOffset, int32(Command.ElementCount));
				benchmark::DoNotOptimize(IndexScratch.GetData());
				IndexOffset += int32(Command.ElementCount);
			}
			benchmark::ClobberMemory();
		}
	};

	// Warm: the scratch arrays have grown to the largest list.
	PaintFrame();
	const uint64 HeapCallsBefore = GHeapCalls.load();
	for (auto _ : State)
	{
		PaintFrame();
	}
	ReportFrame(State, MeasureFrame(DrawLists), GHeapCalls.load() - HeapCallsBefore);
}
BENCHMARK(BM_ConvertDemoFrame);

static void BM_MemcpyDemoFrameOutput(benchmark::State& State)
{
	const TArray<FImGuiDrawBuffers>& DrawLists = GetDemoFrame().GetDrawLists();

	// The converted frame, list by list: what the memcpy reads.
	struct FConvertedList
	{
		TArray<FSlateVertex> Vertices;
		TArray<uint32> Indices;
		TArray<int32> CommandElementCounts;
	};
	TArray<FConvertedList> Converted;
	for (const FImGuiDrawBuffers& List : DrawLists)
	{
		FConvertedList& Out = Converted[Converted.AddDefaulted()];
		List.CopyVertices(Out.Vertices, PaintTransform);
		List.CopyIndices(Out.Indices, 0, List.GetIndexBuffer().Size);
		for (int32 CommandIndex = 0; CommandIndex < List.CommandCount(); ++CommandIndex)
		{
			Out.CommandElementCounts.Add(int32(List.GetPaintCommand(CommandIndex, PaintTransform).ElementCount));
		}
	}

	TArray<FSlateVertex> VertexScratch;
	TArray<uint32> IndexScratch;
	const auto CopyFrame = [&]
	{
		for (const FConvertedList& List : Converted)
		{
			VertexScratch.SetNumUninitialized(List.Vertices.Num(), false);
			std::memcpy(VertexScratch.GetData(), List.Vertices.GetData(), size_t(List.Vertices.Num()) * sizeof(FSlateVertex));
			benchmark::DoNotOptimize(VertexScratch.GetData());
			int32 IndexOffset = 0;
			for (const int32 ElementCount : List.CommandElementCounts)
			{
				IndexScratch.SetNumUninitialized(ElementCount, false);
				std::memcpy(IndexScratch.GetData(), List.Indices.GetData() + IndexOffset, size_t(ElementCount) * sizeof(uint32));
				benchmark::DoNotOptimize(IndexScratch.GetData());
				IndexOffset += ElementCount;
			}
			benchmark::ClobberMemory();
		}
	};

	CopyFrame();
	const uint64 HeapCallsBefore = GHeapCalls.load();
	for (auto _ : State)
	{
		CopyFrame();
	}
	ReportFrame(State, MeasureFrame(DrawLists), GHeapCalls.load() - HeapCallsBefore);
}
BENCHMARK(BM_MemcpyDemoFrameOutput);

// [SECTION] Main: the two runs and their ratio

namespace
{
	// Keeps each run's time per iteration (one frame) beside the console output.
	class FRatioReporter : public benchmark::ConsoleReporter
	{
	public:
		void ReportRuns(const std::vector<Run>& Runs) override
		{
			for (const Run& Result : Runs)
			{
				// With repetitions, the median stands for the run; without, the one iteration run.
				const bool bMedian = Result.run_type == Run::RT_Aggregate && Result.aggregate_name == "median";
				const bool bSingle = Result.run_type == Run::RT_Iteration && Result.repetitions <= 1;
				if (!Result.error_occurred && (bMedian || bSingle))
				{
					NanosecondsPerFrame[Result.run_name.function_name] =
						Result.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond)
						/ benchmark::GetTimeUnitMultiplier(Result.time_unit);
				}
				else if (Result.error_occurred)
				{
					bAnyError = true;
				}
			}
			ConsoleReporter::ReportRuns(Runs);
		}

		std::map<std::string, double> NanosecondsPerFrame;
		bool bAnyError = false;
	};
}

int main(int ArgC, char** ArgV)
{
	benchmark::Initialize(&ArgC, ArgV);
	if (benchmark::ReportUnrecognizedArguments(ArgC, ArgV))
	{
		return 1;
	}

	FRatioReporter Reporter;
	benchmark::RunSpecifiedBenchmarks(&Reporter);

	const auto Convert = Reporter.NanosecondsPerFrame.find("BM_ConvertDemoFrame");
	const auto Copy = Reporter.NanosecondsPerFrame.find("BM_MemcpyDemoFrameOutput");
	if (Convert != Reporter.NanosecondsPerFrame.end() && Copy != Reporter.NanosecondsPerFrame.end())
	{
		std::printf("conversion %.0f ns per frame, memcpy %.0f ns per frame, ratio %.2f (goal: at most 1.50)\n",
			Convert->second, Copy->second, Convert->second / Copy->second);
	}
	benchmark::Shutdown();
	return Reporter.bAnyError ? 1 : 0;
}
