#pragma once
// Counts every heap allocation of the program it is linked into (it replaces the global operator
// new), so tests and benchmarks can check that a steady loop allocates nothing. Linked only into the
// binaries that use it; counting is one relaxed atomic increment per allocation.
#include <cstdint>

namespace engine::testing {

// Allocations (every operator new, array and aligned forms included) since the program started.
std::uint64_t HeapAllocations();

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
