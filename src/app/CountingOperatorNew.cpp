// The `sixdice` program's global operator new and delete: malloc and free, with a count of the calls
// for `--frame-stats` (allocations per frame) once it is switched on.
#include "app/HeapAllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Replaces the program's global operator new and delete. The four forms of new meet in
// AllocateOrNull, which counts the call if counting is on and then asks malloc; the throwing forms
// add bad_alloc on failure. Each form of delete calls free, so the two sides must change together.
std::atomic<bool> counting{false};
std::atomic<std::uint64_t> allocations{0};

void* AllocateOrNull(std::size_t size) noexcept {
    if (counting.load(std::memory_order_relaxed)) {
        // Relaxed order is enough: the addition is atomic, so no call is lost, and the counter
        // guards no other data. A request that malloc then refuses is counted too.
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    // malloc(0) may return null, which Allocate would take for exhausted memory and throw.
    return std::malloc(size == 0 ? 1 : size);
}

void* Allocate(std::size_t size) {
    if (void* memory = AllocateOrNull(size)) {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace

namespace SixDiceApp {

void StartCountingHeapAllocations() {
    counting.store(true, std::memory_order_relaxed);
}

std::uint64_t HeapAllocationsCounted() {
    return allocations.load(std::memory_order_relaxed);
}

} // namespace SixDiceApp

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
