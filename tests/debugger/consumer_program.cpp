// A consumer as the debugger tests build it with clang++, with clang's
// default debug information (no -fstandalone-debug) or optimised, and as an
// aborting program whose core file gdb reads. Its only construction of a
// queue is Deque(25, 7), so that clang describes Deque only where the
// library compiled it. Given "abort", it aborts once the report's queue and
// an iterator into it are set up, leaving them to the core file.
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "deque.h"
#include "report_queue.h"

// Keeps the optimiser from folding a value away before the debugger looks.
template <typename Value>
void keep(const Value& value) {
    asm volatile("" : : "g"(&value) : "memory");
}

// The breakpoints; `element` is what the caller's iterator designates.
[[gnu::noinline]] void stop_with_sevens(const Deque& queue) { keep(queue); }
[[gnu::noinline]] void stop_at_element(const int* element) { keep(element); }

// Iterators that optimised code keeps only in part.
[[gnu::noinline]] int third(const Deque& queue) {
    const Deque::const_iterator it = std::next(queue.begin(), 2);
    stop_at_element(&*it);
    return *it;
}

[[gnu::noinline]] int sum(const Deque& queue) {
    int total = 0;
    for (const int& value : queue) {
        stop_at_element(&value);
        total += value;
    }
    return total;
}

int main(int argc, char** argv) {
    Deque queue(25, 7);
    stop_with_sevens(queue);
    while (!queue.empty()) {
        queue.pop_back();
    }
    push_report_queue(queue);
    const Deque::const_iterator it = std::next(queue.cbegin(), 12);
    keep(it);
    if (argc == 2 && std::strcmp(argv[1], "abort") == 0) {
        std::abort();
    }
    return third(queue) + (sum(queue) == 0 ? 1 : 0);
}
