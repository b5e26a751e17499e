// The global operator new and delete of the binaries that watch the heap:
// the tests that make an allocation fail and check that nothing leaked, and
// the benchmark that weighs each container. A binary gets them by linking
// deque_allocation_counter, and only a binary that needs them should, since
// every allocation of the program then goes through them.
#ifndef TESTS_SUPPORT_ALLOCATION_COUNTER_H
#define TESTS_SUPPORT_ALLOCATION_COUNTER_H

namespace deque_test {

// What has been allocated and not yet released.
struct LiveHeap {
    // The allocations.
    long long allocations = 0;
    // The bytes they asked for; malloc adds its own overhead to each.
    long long bytes = 0;
};

// The heap in use now.
LiveHeap live_heap();

// Lets `count` more allocations succeed and makes the one after them throw
// std::bad_alloc, once.
void fail_allocation_after(long count);

// Lets every allocation succeed again, as before the first
// fail_allocation_after.
void stop_failing_allocations();

// Whether the failure that fail_allocation_after set up is still to come.
bool allocation_failure_pending();

}  // namespace deque_test

#endif
