#pragma once
// Counts every heap allocation of the program it is linked into (it replaces the global operator
// new), so tests and benchmarks can check that a steady loop allocates nothing. Linked only into the
// binaries that use it; counting is one relaxed atomic increment per allocation.
#include <cstdint>

namespace engine::testing {

// Allocations (every operator new, array and aligned forms included) since the program started.
std::uint64_t HeapAllocations();

// Debug switch: while on, every allocation prints a backtrace to stderr. Tests turn it on around the
// steps they expect to be silent when POND_TRACE_ALLOCATIONS is set in the environment.
void TraceAllocations(bool on);
bool AllocationTraceRequested();

// Allocations since the counter was made (or last restarted).
class AllocationCounter {
public:
    AllocationCounter() : _start(HeapAllocations()) {}
    std::uint64_t count() const { return HeapAllocations() - _start; }
    void Restart() { _start = HeapAllocations(); }

private:
    std::uint64_t _start;
};

} // namespace engine::testing
