// Iterators of which optimised code (g++ or clang++ -O2 -g) keeps only some
// fields, for the debuggers' tests of optimised consumers: the debugger
// must show what it can know of each, and never call a valid one invalid.
// The program stops in stop_at() twice and in stop_in_loop() at every
// element, with the iterators of its caller live in registers.
#include <iterator>

#include "deque.h"

// The breakpoints; `value` keeps the caller's elements in use.
[[gnu::noinline]] void stop_at(int value) { asm volatile("" : : "g"(value) : "memory"); }
[[gnu::noinline]] void stop_in_loop(int value) { asm volatile("" : : "g"(value) : "memory"); }

int main() {
    // One block: the third element is 3, at slot 2.
    Deque small{1, 2, 3, 4, 5};
    auto middle = std::next(small.begin(), 2);
    stop_at(*middle);

    // 33 blocks: -15 to -1 in slots 5 to 9 of the first block and the whole
    // of the second, then 0 to 309.
    Deque tall;
    for (int value = 0; value < 310; ++value) {
        tall.push_back(value);
    }
    for (int value = -1; value >= -15; --value) {
        tall.push_front(value);
    }
    auto twentieth = std::next(tall.cbegin(), 20);
    auto third_from_back = std::next(tall.rbegin(), 3);
    auto back = tall.rbegin();
    stop_at(*twentieth + *third_from_back + *back);

    // A loop from the back, whose iterator holds the end() after the full
    // last block, at slot 10.
    int total = 0;
    for (auto it = tall.rbegin(); it != tall.rend(); ++it) {
        stop_in_loop(*it);
        total += *it;
    }
    return *middle + *twentieth + total;
}
