// What a benchmark program reports beyond Google Benchmark's table: its figures against their
// goals, one line each, which scripts/bench.sh gathers into Saved/Benchmarks/report.md:
//
//   figure | conversion / memcpy, in cache | 1.12 | at most 1.25 | met
//
// FBenchmarkFigures keeps the median of every benchmark's repetitions (or its single run), so a
// program's main compares benchmarks that ran side by side in the same process.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class FBenchmarkFigures : public benchmark::ConsoleReporter
{
public:
	struct FRunFigures
	{
		// Per iteration, in nanoseconds.
		double CpuNanoseconds = 0.0;
		double RealNanoseconds = 0.0;
		std::map<std::string, double> Counters;
	};

	void ReportRuns(const std::vector<Run>& Runs) override;

	// The run of that name (the function name, with its arguments: "BM_Scale/8"), or null when it
	// did not run or failed.
	const FRunFigures* Find(const std::string& RunName) const;
	bool HasErrors() const { return bAnyError; }

	// Prints one figure line; Value is already formatted.
	static void PrintFigure(const std::string& Name, const std::string& Value, const std::string& Goal, bool bMet);
	// A figure that has no goal (absolute numbers for the record).
	static void PrintNote(const std::string& Name, const std::string& Value);
	// A figure that could not be measured, and why.
	static void PrintMissing(const std::string& Name, const std::string& Goal, const std::string& Why);

	// Initialises Google Benchmark (10 repetitions unless the command line asks otherwise), runs
	// the benchmarks with this reporter and returns false when the command line was refused.
	bool RunBenchmarks(int ArgC, char** ArgV);

private:
	std::map<std::string, FRunFigures> Figures;
	bool bAnyError = false;
};

// "%.2f" and friends into a string.
std::string FormatFigure(const char* Format, double Value);
