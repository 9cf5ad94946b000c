#pragma once
// Counts every heap allocation of the process (the benchmarks that link
// AllocationCounter.cpp replace the global operator new/delete), so a benchmark
// can report how many allocations a steady frame makes.

/// Allocations made since the process started.
long benchHeapAllocations();
