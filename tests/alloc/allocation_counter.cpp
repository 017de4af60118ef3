/*
 * Replaces the global operators new and delete with ones built on malloc, aligned_alloc and free
 * that can tally what is asked for. Every form of new ends in Allocate, the throwing ones by way
 * of AllocateOrThrow, and it adds to the thread's tally only while that is armed. An
 * AllocationCounter clears and arms the tally when made and disarms it when destroyed; its getters
 * read the tally, not the object. Two counters alive on one thread would therefore share their
 * figures, and the later one would wipe the earlier one's.
 */
#include "tests/alloc/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

// The operators below have no object to reach: the one place this program
// keeps state outside a context, and only while a counter is armed.
struct Tally {
    bool armed = false;
    std::size_t count = 0, bytes = 0, largest = 0;
};
// One for each thread, so allocations made by other threads are not counted.
thread_local Tally tally;

void* Allocate(std::size_t size, std::size_t alignment) {
    // Tallied before the memory is asked for and with the size as requested, so a failed request
    // counts as well, and rounding up does not show.
    if (tally.armed) {
        ++tally.count;
        tally.bytes += size;
        if (size > tally.largest) tally.largest = size;
    }
    // malloc may answer a request for 0 bytes with null, which the throwing forms would take for a
    // lack of memory.
    if (size == 0) size = 1;
    void* p = nullptr;
    // The plain forms pass 0 and land here. aligned_alloc wants a multiple of the alignment, so
    // 100 bytes at 64 become 128.
    if (alignment <= alignof(std::max_align_t))
        p = std::malloc(size);
    else
        p = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    return p;
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    void* p = Allocate(size, alignment);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

namespace gw::test {

AllocationCounter::AllocationCounter() {
    tally = Tally{true, 0, 0, 0};
}
AllocationCounter::~AllocationCounter() {
    tally.armed = false;
}
std::size_t AllocationCounter::Count() const {
    return tally.count;
}
std::size_t AllocationCounter::Bytes() const {
    return tally.bytes;
}
std::size_t AllocationCounter::Largest() const {
    return tally.largest;
}

}  // namespace gw::test

void* operator new(std::size_t size) {
    return AllocateOrThrow(size, 0);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size, 0);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return AllocateOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return AllocateOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(a));
}
// free takes memory from malloc and aligned_alloc alike, so every form of delete can ignore the
// size and alignment.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
