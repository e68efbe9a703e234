#include "support/CountingAllocator.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::uint64_t> g_allocations{0};
std::atomic<bool> g_trace{false};
thread_local bool t_inTrace = false;

// Under the debug switch, every allocation prints where it came from (raw frames, straight to stderr,
// so the report itself allocates nothing once the unwinder is loaded).
void Trace(std::size_t size) {
    if (!g_trace.load(std::memory_order_relaxed) || t_inTrace) return;
    t_inTrace = true;
    void* frames[32];
    const int n = ::backtrace(frames, 32);
    char line[64];
    const int len = __builtin_snprintf(line, sizeof line, "-- allocation of %zu bytes\n", size);
    if (len > 0) (void)!::write(2, line, static_cast<std::size_t>(len));
    ::backtrace_symbols_fd(frames, n, 2);
    t_inTrace = false;
}

void* Allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    Trace(size);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size == 0 ? a : (size + a - 1) / a * a);
    if (void* p = std::aligned_alloc(a, rounded)) return p;
    throw std::bad_alloc();
}

} // namespace

std::uint64_t engine::testing::HeapAllocations() { return g_allocations.load(std::memory_order_relaxed); }

void engine::testing::TraceAllocations(bool on) {
    if (on) {
        // backtrace() loads the unwinder on its first call, which allocates: do that now.
        void* frame[1];
        (void)::backtrace(frame, 1);
    }
    g_trace.store(on, std::memory_order_relaxed);
}

bool engine::testing::AllocationTraceRequested() {
    static const bool requested = std::getenv("POND_TRACE_ALLOCATIONS") != nullptr;
    return requested;
}

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
// The nothrow forms too (std::stable_sort's temporary buffer uses them): otherwise the runtime's own
// new would pair with the free() below, which AddressSanitizer rightly reports as a mismatch.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, align);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t& tag) noexcept {
    return operator new(size, align, tag);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
