// Converting a real ImGui frame into Slate geometry, next to a plain memcpy of the same output.
//
// The frame is Dear ImGui's demo window, large and with its main sections open, taken out of ImGui
// with ReplaceDrawLists. One iteration does for every draw list what the ImGui widget's paint does:
// CopyVertices once, then GetPaintCommand and CopyIndices for each command. The baseline copies
// the same output bytes (already converted) into the same kind of scratch arrays, one memcpy per
// list and per command. Both run in one process, one after the other, and the program ends with
// the ratio of the two (CPU time, which a busy machine disturbs less than the wall clock).
//
// In cache, the frame and the scratch arrays stay warm from one iteration to the next. Out of
// cache, every iteration works on the next of many copies of the frame, each with scratch arrays
// of its own, together far larger than the last-level cache, as when the frame was built long ago.
//
// Warm iterations must not allocate: the program counts heap calls (Common/BenchmarkHeap.h) made
// inside the timed loop. A benchmark that allocated reports an error instead of a time.
//
// Run a release build: build/Binaries/DrawListConversionBenchmark
#include "BenchmarkFigures.h"
#include "BenchmarkHeap.h"
#include "ImGuiDrawBuffers.h"
#include "ImGuiTestFrames.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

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
			: Context(ImVec2(1920.0f, 4320.0f))
		{
			// A few frames for the demo's windows to settle (sizes, tables, scroll positions).
			for (int Frame = 0; Frame < 8; ++Frame)
			{
				RenderFrame();
			}
		}

		~FDemoFrame() { DrawLists.Empty(); }

		void RenderFrame()
		{
			ReplaceDrawLists(DrawLists, Context.RenderFrame([] {
				// The demo window opened as a user would have left it, with its sections open, and
				// tall enough to show most of them (one list stays below ImGui's 65,536 vertices).
				ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f), ImGuiCond_Always);
				ImGui::SetNextWindowSize(ImVec2(1900.0f, 4300.0f), ImGuiCond_Always);
				ImGui::Begin(DemoWindowName);
				for (const char* Section : OpenSections)
				{
					ImGui::GetStateStorage()->SetInt(ImGui::GetID(Section), 1);
				}
				ImGui::End();
				ImGui::ShowDemoWindow();
			}));
		}

		const TArray<FImGuiDrawBuffers>& GetDrawLists() const { return DrawLists; }

	private:
		FImGuiTestContext Context;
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
	const uint64 HeapCallsBefore = BenchmarkHeap::GetCallCount();
	for (auto _ : State)
	{
		PaintFrame();
	}
	ReportFrame(State, MeasureFrame(DrawLists), BenchmarkHeap::GetCallCount() - HeapCallsBefore);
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
	const uint64 HeapCallsBefore = BenchmarkHeap::GetCallCount();
	for (auto _ : State)
	{
		CopyFrame();
	}
	ReportFrame(State, MeasureFrame(DrawLists), BenchmarkHeap::GetCallCount() - HeapCallsBefore);
}
BENCHMARK(BM_MemcpyDemoFrameOutput);

// [SECTION] Out of cache

namespace
{
	// Copies of the frame, each with its own scratch arrays: this many times the frame is well
	// beyond any last-level cache (the frame's output alone is close to a megabyte).
	constexpr int32 ColdCopies = 96;

	// The frame's buffers, copied into blocks of their own.
	struct FColdList
	{
		std::vector<ImDrawVert> Vertices;
		std::vector<ImDrawIdx> Indices;
		std::vector<ImDrawCmd> Commands;
	};

	struct FColdFrame
	{
		std::vector<FImGuiDrawBuffers> Lists;
		TArray<FSlateVertex> VertexScratch;
		TArray<uint32> IndexScratch;
	};

	// FImGuiDrawBuffers only takes buffers from an ImDrawList: a list filled with the copies hands
	// them over the way ImGui does.
	void FillFromCopy(FImGuiDrawBuffers& Target, const FImGuiDrawBuffers& Source)
	{
		ImDrawList List(ImGui::GetDrawListSharedData());
		const auto CopyInto = [](auto& To, const auto& From)
		{
			To.resize(From.Size);
			std::memcpy(To.Data, From.Data, size_t(From.Size) * sizeof(From.Data[0]));
		};
		CopyInto(List.CmdBuffer, Source.GetCommandBuffer());
		CopyInto(List.IdxBuffer, Source.GetIndexBuffer());
		CopyInto(List.VtxBuffer, Source.GetVertexBuffer());
		Target.TakeDrawList(List);
	}

	std::vector<FColdFrame>& GetColdFrames()
	{
		static std::vector<FColdFrame> Frames = []
		{
			const TArray<FImGuiDrawBuffers>& DrawLists = GetDemoFrame().GetDrawLists();
			std::vector<FColdFrame> Copies(ColdCopies);
			for (FColdFrame& Copy : Copies)
			{
				for (const FImGuiDrawBuffers& List : DrawLists)
				{
					FillFromCopy(Copy.Lists.emplace_back(), List);
				}
			}
			return Copies;
		}();
		return Frames;
	}

	void PaintColdFrame(FColdFrame& Frame)
	{
		for (const FImGuiDrawBuffers& List : Frame.Lists)
		{
			List.CopyVertices(Frame.VertexScratch, PaintTransform);
			benchmark::DoNotOptimize(Frame.VertexScratch.GetData());
			int32 IndexOffset = 0;
			for (int32 CommandIndex = 0; CommandIndex < List.CommandCount(); ++CommandIndex)
			{
				const FImGuiPaintCommand Command = List.GetPaintCommand(CommandIndex, PaintTransform);
				benchmark::DoNotOptimize(Command);
				List.CopyIndices(Frame.IndexScratch, IndexOffset, int32(Command.ElementCount));
				benchmark::DoNotOptimize(Frame.IndexScratch.GetData());
				IndexOffset += int32(Command.ElementCount);
			}
			benchmark::ClobberMemory();
		}
	}
}

static void BM_ConvertDemoFrameOutOfCache(benchmark::State& State)
{
	std::vector<FColdFrame>& Frames = GetColdFrames();
	// Warm in the sense of grown: every copy's scratch arrays have their size.
	for (FColdFrame& Frame : Frames)
	{
		PaintColdFrame(Frame);
	}
	size_t Next = 0;
	const uint64 HeapCallsBefore = BenchmarkHeap::GetCallCount();
	for (auto _ : State)
	{
		PaintColdFrame(Frames[Next]);
		Next = (Next + 1) % Frames.size();
	}
	ReportFrame(State, MeasureFrame(GetDemoFrame().GetDrawLists()), BenchmarkHeap::GetCallCount() - HeapCallsBefore);
}
BENCHMARK(BM_ConvertDemoFrameOutOfCache);

static void BM_MemcpyDemoFrameOutputOutOfCache(benchmark::State& State)
{
	const TArray<FImGuiDrawBuffers>& DrawLists = GetDemoFrame().GetDrawLists();
	// What the memcpy reads (the converted frame) and writes, per copy.
	struct FColdCopy
	{
		std::vector<std::vector<FSlateVertex>> Vertices;
		std::vector<std::vector<uint32>> Indices;
		TArray<FSlateVertex> VertexScratch;
		TArray<uint32> IndexScratch;
	};
	std::vector<int32> ElementCounts;
	std::vector<FColdCopy> Copies(ColdCopies);
	for (FColdCopy& Copy : Copies)
	{
		for (const FImGuiDrawBuffers& List : DrawLists)
		{
			TArray<FSlateVertex> Vertices;
			TArray<uint32> Indices;
			List.CopyVertices(Vertices, PaintTransform);
			List.CopyIndices(Indices, 0, List.GetIndexBuffer().Size);
			Copy.Vertices.emplace_back(Vertices.GetData(), Vertices.GetData() + Vertices.Num());
			Copy.Indices.emplace_back(Indices.GetData(), Indices.GetData() + Indices.Num());
		}
	}
	std::vector<std::vector<int32>> CommandCounts;
	for (const FImGuiDrawBuffers& List : DrawLists)
	{
		std::vector<int32>& Counts = CommandCounts.emplace_back();
		for (int32 CommandIndex = 0; CommandIndex < List.CommandCount(); ++CommandIndex)
		{
			Counts.push_back(int32(List.GetCommandBuffer()[CommandIndex].ElemCount));
		}
	}

	const auto CopyFrame = [&](FColdCopy& Copy)
	{
		for (size_t ListIndex = 0; ListIndex < Copy.Vertices.size(); ++ListIndex)
		{
			const std::vector<FSlateVertex>& Vertices = Copy.Vertices[ListIndex];
			Copy.VertexScratch.SetNumUninitialized(int32(Vertices.size()), false);
			std::memcpy(Copy.VertexScratch.GetData(), Vertices.data(), Vertices.size() * sizeof(FSlateVertex));
			benchmark::DoNotOptimize(Copy.VertexScratch.GetData());
			int32 IndexOffset = 0;
			for (const int32 ElementCount : CommandCounts[ListIndex])
			{
				Copy.IndexScratch.SetNumUninitialized(ElementCount, false);
				std::memcpy(Copy.IndexScratch.GetData(), Copy.Indices[ListIndex].data() + IndexOffset, size_t(ElementCount) * sizeof(uint32));
				benchmark::DoNotOptimize(Copy.IndexScratch.GetData());
				IndexOffset += ElementCount;
			}
			benchmark::ClobberMemory();
		}
	};

	for (FColdCopy& Copy : Copies)
	{
		CopyFrame(Copy);
	}
	size_t Next = 0;
	const uint64 HeapCallsBefore = BenchmarkHeap::GetCallCount();
	for (auto _ : State)
	{
		CopyFrame(Copies[Next]);
		Next = (Next + 1) % Copies.size();
	}
	ReportFrame(State, MeasureFrame(DrawLists), BenchmarkHeap::GetCallCount() - HeapCallsBefore);
}
BENCHMARK(BM_MemcpyDemoFrameOutputOutOfCache);

// [SECTION] Main: the runs side by side and their ratios

int main(int ArgC, char** ArgV)
{
	FBenchmarkFigures Figures;
	if (!Figures.RunBenchmarks(ArgC, ArgV))
	{
		return 1;
	}

	const auto PrintRatio = [&Figures](const char* Name, const char* Convert, const char* Copy, double Goal)
	{
		const FBenchmarkFigures::FRunFigures* Converted = Figures.Find(Convert);
		const FBenchmarkFigures::FRunFigures* Copied = Figures.Find(Copy);
		const std::string GoalText = Goal > 0.0 ? FormatFigure("at most %.2fx", Goal) : std::string("(for the record)");
		if (!Converted || !Copied)
		{
			FBenchmarkFigures::PrintMissing(Name, GoalText, "a run failed or was filtered out");
			return;
		}
		const double Ratio = Converted->CpuNanoseconds / Copied->CpuNanoseconds;
		const std::string Value = FormatFigure("%.2fx", Ratio)
			+ FormatFigure(" (%.1f us", Converted->CpuNanoseconds / 1000.0) + FormatFigure(" vs %.1f us)", Copied->CpuNanoseconds / 1000.0);
		if (Goal > 0.0)
		{
			FBenchmarkFigures::PrintFigure(Name, Value, GoalText, Ratio <= Goal);
		}
		else
		{
			FBenchmarkFigures::PrintNote(Name, Value);
		}
	};
	PrintRatio("1. conversion / memcpy of its output, in cache", "BM_ConvertDemoFrame", "BM_MemcpyDemoFrameOutput", 1.25);
	PrintRatio("1. conversion / memcpy of its output, out of cache", "BM_ConvertDemoFrameOutOfCache",
		"BM_MemcpyDemoFrameOutputOutOfCache", 0.0);
	return Figures.HasErrors() ? 1 : 0;
}
