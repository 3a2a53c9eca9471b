/*
 * Collects one set of times per benchmark while Google Benchmark runs, then lets a program look
 * them up by name and print them as figure lines. RunBenchmarks passes this object as the
 * reporter, so the library calls ReportRuns as results arrive, and Find has answers only once that
 * has happened. The Print functions touch no stored state.
 */
#include "BenchmarkFigures.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

void FBenchmarkFigures::ReportRuns(const std::vector<Run>& Runs)
{
	for (const Run& Result : Runs)
	{
		if (Result.error_occurred)
		{
			// The flag is never cleared, so one failed run marks the whole program, and the failed
			// run stores no times.
			bAnyError = true;
			continue;
		}
		// With repetitions the median stands for the run; without, its one run.
		const bool bMedian = Result.run_type == Run::RT_Aggregate && Result.aggregate_name == "median";
		const bool bSingle = Result.run_type == Run::RT_Iteration && Result.repetitions <= 1;
		if (!bMedian && !bSingle)
		{
			continue;
		}
		// Adjusted times come in the benchmark's own unit: for microseconds the factor is 1e9 /
		// 1e6 = 1000.
		const double ToNanoseconds = benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond)
			/ benchmark::GetTimeUnitMultiplier(Result.time_unit);
		// The run name carries no "_median" suffix, so both kinds of run share one key.
		FRunFigures& Figure = Figures[Result.run_name.str()];
		Figure.CpuNanoseconds = Result.GetAdjustedCPUTime() * ToNanoseconds;
		Figure.RealNanoseconds = Result.GetAdjustedRealTime() * ToNanoseconds;
		for (const auto& [Name, Counter] : Result.counters)
		{
			Figure.Counters[Name] = Counter.value;
		}
	}
	ConsoleReporter::ReportRuns(Runs);
}

const FBenchmarkFigures::FRunFigures* FBenchmarkFigures::Find(const std::string& RunName) const
{
	const auto Found = Figures.find(RunName);
	return Found != Figures.end() ? &Found->second : nullptr;
}

void FBenchmarkFigures::PrintFigure(const std::string& Name, const std::string& Value, const std::string& Goal, bool bMet)
{
	std::printf("figure | %s | %s | %s | %s\n", Name.c_str(), Value.c_str(), Goal.c_str(), bMet ? "met" : "MISSED");
	std::fflush(stdout);
}

void FBenchmarkFigures::PrintNote(const std::string& Name, const std::string& Value)
{
	std::printf("figure | %s | %s | (for the record) | -\n", Name.c_str(), Value.c_str());
	std::fflush(stdout);
}

void FBenchmarkFigures::PrintMissing(const std::string& Name, const std::string& Goal, const std::string& Why)
{
	std::printf("figure | %s | not measured: %s | %s | MISSED\n", Name.c_str(), Why.c_str(), Goal.c_str());
	std::fflush(stdout);
}

bool FBenchmarkFigures::RunBenchmarks(int ArgC, char** ArgV)
{
	std::vector<char*> Arguments(ArgV, ArgV + ArgC);
	bool bRepetitionsGiven = false;
	for (int Index = 1; Index < ArgC; ++Index)
	{
		// Compares the flag's 23 characters only, so any "=N" after it matches.
		bRepetitionsGiven |= std::strncmp(ArgV[Index], "--benchmark_repetitions", 23) == 0;
	}
	static char DefaultRepetitions[] = "--benchmark_repetitions=10";
	static char AggregatesOnly[] = "--benchmark_report_aggregates_only=true";
	if (!bRepetitionsGiven)
	{
		Arguments.push_back(DefaultRepetitions);
		Arguments.push_back(AggregatesOnly);
	}
	int Count = int(Arguments.size());
	// Added after Count is taken, since argc leaves out argv's closing null.
	Arguments.push_back(nullptr);
	// Initialize removes the flags it knows and lowers Count; what remains is reported as
	// unrecognized.
	benchmark::Initialize(&Count, Arguments.data());
	if (benchmark::ReportUnrecognizedArguments(Count, Arguments.data()))
	{
		return false;
	}
	benchmark::RunSpecifiedBenchmarks(this);
	benchmark::Shutdown();
	return true;
}

std::string FormatFigure(const char* Format, double Value)
{
	char Buffer[64];
	// Longer results are cut to 63 characters.
	std::snprintf(Buffer, sizeof(Buffer), Format, Value);
	return Buffer;
}
