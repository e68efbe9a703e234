#include "engine/core/BlockPool.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define POND_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define POND_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define POND_POISON(p, n) ((void)(p), (void)(n))
#define POND_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

namespace {

constexpr std::size_t kClasses = BlockPool::kMaxBlock / BlockPool::kGranule;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* head = nullptr;
    std::size_t spare = 0;
    std::size_t inUse = 0;
};

// The pool is taken for a handful of instructions per block, almost always by one thread: a spin on
// one flag costs a fraction of a mutex's lock and unlock, and still keeps two threads apart.
class SpinLock {
public:
    void lock() noexcept {
        while (_busy.test_and_set(std::memory_order_acquire)) {
        }
    }
    void unlock() noexcept { _busy.clear(std::memory_order_release); }

private:
    std::atomic_flag _busy = ATOMIC_FLAG_INIT;
};

struct Pool {
    SpinLock spin;
    std::array<SizeClass, kClasses> classes{};
    // Every chunk stays reachable for the life of the program (blocks are recycled, never freed).
    std::vector<void*> chunks;
    std::uint64_t refills = 0;

    // Links count fresh blocks, cut from one heap chunk, into the class's free list.
    void Grow(std::size_t index, std::size_t count) {
        const std::size_t blockSize = (index + 1) * BlockPool::kGranule;
        auto* chunk = static_cast<unsigned char*>(::operator new(blockSize * count));
        chunks.push_back(chunk);
        SizeClass& c = classes[index];
        for (std::size_t i = count; i-- > 0;) {
            auto* block = reinterpret_cast<FreeBlock*>(chunk + i * blockSize);
            block->next = c.head;
            c.head = block;
            // A free block is off limits (but for its link), so a use after free still trips the
            // address sanitizer.
            POND_POISON(chunk + i * blockSize + sizeof(FreeBlock), blockSize - sizeof(FreeBlock));
        }
        c.spare += count;
    }
};

Pool& ThePool() {
    // Never destroyed: objects freed by static destructors still find their pool.
    static Pool* pool = new Pool();
    return *pool;
}

std::size_t ClassOf(std::size_t size) { return (std::max<std::size_t>(size, 1) - 1) / BlockPool::kGranule; }

} // namespace

void* BlockPool::Allocate(std::size_t size) {
    if (size > kMaxBlock) return ::operator new(size);
    Pool& pool = ThePool();
    const std::size_t index = ClassOf(size);
    std::lock_guard<SpinLock> lock(pool.spin);
    SizeClass& c = pool.classes[index];
    if (c.head == nullptr) {
        // Run dry: a chunk an eighth of what the class holds, so a long run makes few of them.
        ++pool.refills;
        pool.Grow(index, std::max<std::size_t>(16, c.inUse / 8));
    }
    FreeBlock* block = c.head;
    c.head = block->next;
    POND_UNPOISON(block, (index + 1) * kGranule);
    --c.spare;
    ++c.inUse;
    return block;
}

void BlockPool::Free(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    if (size > kMaxBlock) {
        ::operator delete(block);
        return;
    }
    Pool& pool = ThePool();
    std::lock_guard<SpinLock> lock(pool.spin);
    const std::size_t index = ClassOf(size);
    SizeClass& c = pool.classes[index];
    auto* free = static_cast<FreeBlock*>(block);
    POND_POISON(static_cast<unsigned char*>(block) + sizeof(FreeBlock), (index + 1) * kGranule - sizeof(FreeBlock));
    free->next = c.head;
    c.head = free;
    ++c.spare;
    --c.inUse;
}

void BlockPool::Reserve(std::size_t size, std::size_t count) {
    if (size > kMaxBlock) return;
    Pool& pool = ThePool();
    const std::size_t index = ClassOf(size);
    std::lock_guard<SpinLock> lock(pool.spin);
    const SizeClass& c = pool.classes[index];
    if (c.spare < count) pool.Grow(index, count - c.spare);
}

void BlockPool::ReserveSpares(double ratio) {
    Pool& pool = ThePool();
    std::lock_guard<SpinLock> lock(pool.spin);
    constexpr std::size_t kSmallClasses = 1024 / BlockPool::kGranule;
    constexpr std::size_t kSmallSpares = 16;
    for (std::size_t i = 0; i < kClasses; ++i) {
        const SizeClass& c = pool.classes[i];
        auto wanted = static_cast<std::size_t>(static_cast<double>(c.inUse) * ratio);
        if (i < kSmallClasses) wanted = std::max(wanted, kSmallSpares);
        if (c.spare < wanted) pool.Grow(i, wanted - c.spare);
    }
}

BlockPool::Stats BlockPool::stats() {
    Pool& pool = ThePool();
    std::lock_guard<SpinLock> lock(pool.spin);
    Stats s;
    for (const SizeClass& c : pool.classes) {
        s.inUse += c.inUse;
        s.spare += c.spare;
    }
    s.refills = pool.refills;
    return s;
}

} // namespace engine
