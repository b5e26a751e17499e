// Iterators kept across pops at both ends, for the debuggers' tests that no
// removed element and no end() is ever shown as a value, whatever the
// compiler, the optimisation, and whether a process or a core file is read.
// The program stops in stop_at() after the pops, then aborts when given an
// argument, for a core file of the same state.
#include <cstdlib>
#include <iterator>

#include "deque.h"

// The breakpoint; `value` keeps the iterators' elements in use.
[[gnu::noinline]] void stop_at(int value) { asm volatile("" : : "g"(value) : "memory"); }

int main(int argc, char** /*argv*/) {
    // 0 to 23: slots 0 to 9 of two blocks, then 0 to 3 of the third.
    Deque queue;
    for (int value = 0; value < 24; ++value) {
        queue.push_back(value);
    }
    auto first = queue.begin();
    auto second = std::next(first);
    auto last = std::prev(queue.end());
    auto before_last = std::prev(last);
    stop_at(*first + *second + *last + *before_last);
    // first and last now designate removed elements, last the new end().
    queue.pop_front();
    queue.pop_back();
    stop_at(*second + *before_last + static_cast<int>(queue.size()));
    if (argc > 1) {
        std::abort();
    }
    return first == last ? 1 : 0;
}
