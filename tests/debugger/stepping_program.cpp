// A queue changed by a push and a pop at each end, each change both within
// a block and where a block opens or is released, for the debuggers' test
// that steps through every change instruction by instruction. The queue is
// global, so that the printers read it from any frame; the program stops in
// before_change() before each change.
#include "deque.h"

// Read by the debugger from any frame.
Deque stepped;

// The breakpoint.
[[gnu::noinline]] void before_change() { asm volatile("" ::: "memory"); }

int main() {
    for (int value = 0; value < 10; ++value) {
        stepped.push_back(value);
    }
    // The back block is full: the first push opens a block.
    before_change();
    stepped.push_back(10);
    before_change();
    stepped.push_back(11);
    // The front block starts at slot 0: the first push opens a block.
    before_change();
    stepped.push_front(-1);
    before_change();
    stepped.push_front(-2);
    // The second pop at each end releases its block.
    before_change();
    stepped.pop_front();
    before_change();
    stepped.pop_front();
    before_change();
    stepped.pop_back();
    before_change();
    stepped.pop_back();
    before_change();
    return 0;
}
