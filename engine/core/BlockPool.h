#pragma once
// Recycled storage for scene objects, components and their small bookkeeping (life tokens, child and
// component lists). Blocks are kept in free lists by size class and never go back to the heap, so an
// object made after its level has warmed the pool (ReserveSpares) costs no heap allocation, and one
// destroyed hands its blocks to the next. The objects themselves are built fresh every time: a spawn
// from warm storage runs exactly the hooks, draws and ordering of any other.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>

namespace engine {

class BlockPool {
public:
    // Sizes above this go straight to the heap.
    static constexpr std::size_t kMaxBlock = 16384;
    static constexpr std::size_t kGranule = 16;

    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;

    // Adds free blocks of the class that holds size until it has at least count of them.
    static void Reserve(std::size_t size, std::size_t count);
    // Gives every size class in use at least ratio spare blocks per block in use, and every small
    // class a few (a list that grows moves to the next class), so a level warms its pool once it is
    // set up, for the objects its match will make.
    static void ReserveSpares(double ratio);

    struct Stats {
        std::size_t inUse = 0;      // blocks handed out now
        std::size_t spare = 0;      // blocks waiting in the free lists
        std::uint64_t refills = 0;  // times a class ran dry and went to the heap
    };
    static Stats stats();
};

// A standard allocator over the pool (for the lists and shared tokens that scene objects own).
template <class T>
class PoolAllocator {
public:
    using value_type = T;
    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
        static_assert(alignof(T) <= BlockPool::kGranule, "pool blocks are 16-byte aligned");
        return static_cast<T*>(BlockPool::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { BlockPool::Free(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
    template <class U>
    bool operator!=(const PoolAllocator<U>&) const noexcept {
        return false;
    }
};

// Class-level storage from the pool; a base class that derives from this gives it to every subclass
// (the virtual destructor hands the sized delete the real size).
struct PooledStorage {
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { BlockPool::Free(p, size); }
    // Over-aligned types keep the standard aligned storage.
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
        ::operator delete(p, size, align);
    }
};

} // namespace engine
