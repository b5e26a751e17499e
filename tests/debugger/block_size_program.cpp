// A Deque of the same names and fields as the library's whose blocks hold
// four slots, not ten: the debugger scripts must take a block's size from
// the program's debug information, DequeBlock's array of slots, and show
// this queue as it is. It links no library; its queues are laid out by hand
// as the container would lay them out with blocks of four.
#include <list>

struct DequeBlock {
    int data[4];
};

struct Deque {
    std::list<DequeBlock> blocks;
    unsigned int len = 0;
    unsigned int nblocks = 0;
    unsigned int head_pos = 0;
    unsigned int tail_pos = 3;
};

// The breakpoint.
[[gnu::noinline]] void stop_for_debugger() { asm volatile("" ::: "memory"); }

int main() {
    // 1 to 7 in three blocks: the front at slot 3 of the first, the back at
    // slot 1 of the last.
    [[maybe_unused]] Deque queue{
        {DequeBlock{{0, 0, 0, 1}}, DequeBlock{{2, 3, 4, 5}}, DequeBlock{{6, 7, 0, 0}}}, 7, 3, 3, 1};
    // A new queue: its tail_pos is the last slot of a block of four.
    [[maybe_unused]] Deque empty;
    stop_for_debugger();
    return 0;
}
