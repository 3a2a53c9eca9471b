// Building the shared font atlas from font entries, as the plugin does at start-up and at every DPI
// change: Dear ImGui's built-in font, DejaVu Sans with Font Awesome's icons merged into it, DejaVu
// with WenQuanYi Micro Hei's full Chinese ranges at 18 pixels, and the same CJK font with only the
// glyphs of the demo's line of text (what glyphs on demand would build). Each iteration builds the
// atlas anew from the files; the figures note each atlas's build time and texture size.
//
// Run a release build: build/Binaries/FontAtlasBenchmark (the fonts come from the bootstrap's test
// profile).
#include "BenchmarkFigures.h"
#include "ImGuiFontAtlasBuilder.h"
#include "ImGuiModuleSettings.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <string>

namespace
{
	struct FCase
	{
		const char* Name;
		TArray<FImGuiFontInfo> Fonts;
	};

	FImGuiFontInfo Entry(const TCHAR* File, float Size, const TCHAR* Ranges, bool bMerge = false)
	{
		return FImGuiFontInfo{ TEXT(""), File, Size, Ranges, bMerge };
	}

	const TCHAR* const DejaVu = TEXT("dejavu/DejaVuSans.ttf");
	const TCHAR* const Icons = TEXT("font-awesome/fontawesome-webfont.ttf");
	const TCHAR* const Chinese = TEXT("wqy/wqy-microhei.ttc");
	// The code points of "Hello, Привет, こんにちは, 你好" beyond Default and Cyrillic.
	const TCHAR* const DemoLineCJK = TEXT("0x3053,0x3061,0x306B,0x306F,0x3093,0x4F60,0x597D");

	const FCase Cases[] = {
		{ "built-in font", {} },
		{ "DejaVu 18 + icons", { Entry(DejaVu, 18.0f, TEXT("Default, Cyrillic, Greek")), Entry(Icons, 18.0f, TEXT("0xF000-0xF2E0"), true) } },
		{ "DejaVu 18 + full Chinese 18", { Entry(DejaVu, 18.0f, TEXT("Default, Cyrillic")), Entry(Chinese, 18.0f, TEXT("ChineseFull"), true) } },
		{ "DejaVu 18 + the demo line's CJK glyphs", { Entry(DejaVu, 18.0f, TEXT("Default, Cyrillic")), Entry(Chinese, 18.0f, DemoLineCJK, true) } },
	};

	void BM_BuildFontAtlas(benchmark::State& State)
	{
		const FCase& Case = Cases[State.range(0)];
		State.SetLabel(Case.Name);
		int Width = 0;
		int Height = 0;
		for (auto _ : State)
		{
			ImFontAtlas Atlas;
			FImGuiFontAtlasContents Contents;
			FString Error;
			if (!FImGuiFontAtlasBuilder::Build(Case.Fonts, 1.0f, Atlas, Contents, Error))
			{
				State.SkipWithError(TCHAR_TO_UTF8(*Error));
				break;
			}
			Width = Atlas.TexWidth;
			Height = Atlas.TexHeight;
			benchmark::DoNotOptimize(Atlas.TexPixelsAlpha8);
		}
		State.counters["Width"] = Width;
		State.counters["Height"] = Height;
	}
	BENCHMARK(BM_BuildFontAtlas)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
}

int main(int ArgC, char** ArgV)
{
	FBenchmarkFigures Figures;
	if (!Figures.RunBenchmarks(ArgC, ArgV))
	{
		return 1;
	}
	for (int32 Index = 0; Index < 4; ++Index)
	{
		const std::string Name = "font atlas build, " + std::string(Cases[Index].Name);
		const FBenchmarkFigures::FRunFigures* Run = Figures.Find("BM_BuildFontAtlas/" + std::to_string(Index));
		if (!Run)
		{
			FBenchmarkFigures::PrintMissing(Name, "(for the record)", "the run failed or was filtered out");
			continue;
		}
		FBenchmarkFigures::PrintNote(Name, FormatFigure("%.1f ms", Run->CpuNanoseconds / 1.0e6)
			+ FormatFigure(", %.0f", Run->Counters.at("Width")) + FormatFigure(" x %.0f pixels", Run->Counters.at("Height")));
	}
	return Figures.HasErrors() ? 1 : 0;
}
