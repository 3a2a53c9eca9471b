// Counting heap for the benchmark programs.
//
// A program that links BenchmarkHeap.cpp stands in for the C heap (malloc and friends, which
// FMemory, operator new and ImGui's allocator all end in) and counts every call, so a benchmark can
// show that its warm loop allocates nothing. Sanitized builds, whose runtime owns malloc, build no
// benchmarks.
#pragma once

#include <cstdint>

namespace BenchmarkHeap
{
	// Heap calls (allocations, reallocations and frees of a block) since the program started, on
	// every thread.
	uint64_t GetCallCount();
}
