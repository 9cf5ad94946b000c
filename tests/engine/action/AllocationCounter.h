#pragma once
// Counts heap allocations made through operator new while armed, so a test
// can show that a steady frame makes none. The replacement operators live in
// AllocationCounter.cpp, apart from their callers.

namespace tq::test {

void armAllocationCounter();
/// Disarms the counter and returns the allocations made since it was armed.
long disarmAllocationCounter();

}  // namespace tq::test
