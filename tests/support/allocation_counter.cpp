#include "tests/support/allocation_counter.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

deque_test::LiveHeap live;
// Allocations to let through before one fails; negative lets all through.
long allocations_before_failure = -1;

// Every allocation carries its size in front of it, so that a delete
// without a size can still subtract it. The header keeps the alignment that
// operator new promises.
constexpr std::size_t header = alignof(std::max_align_t);

}  // namespace

namespace deque_test {

LiveHeap live_heap() { return live; }

void fail_allocation_after(long count) { allocations_before_failure = count; }

void stop_failing_allocations() { allocations_before_failure = -1; }

bool allocation_failure_pending() { return allocations_before_failure >= 0; }

}  // namespace deque_test

void* operator new(std::size_t size) {
    if (allocations_before_failure == 0) {
        allocations_before_failure = -1;
        throw std::bad_alloc();
    }
    if (allocations_before_failure > 0) {
        --allocations_before_failure;
    }
    auto* block = static_cast<unsigned char*>(std::malloc(size + header));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *reinterpret_cast<std::size_t*>(block) = size;
    ++live.allocations;
    live.bytes += static_cast<long long>(size);
    return block + header;
}

void operator delete(void* memory) noexcept {
    if (memory == nullptr) {
        return;
    }
    auto* block = static_cast<unsigned char*>(memory) - header;
    --live.allocations;
    live.bytes -= static_cast<long long>(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

void operator delete(void* memory, std::size_t /*size*/) noexcept { operator delete(memory); }
