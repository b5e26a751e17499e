// A queue of 10^7 elements (or as many as the argument says) for
// large_queue.gdb, large_queue.lldb and walk_limit.*, with iterators at its
// front, in its middle and near its back, one far from both ends whose block
// the tests unlink, and one the tests move past its block's last slot.
#include <cstdlib>
#include <iterator>

#include "deque.h"

namespace {

// The breakpoint, reached once everything in main is set up.
void stop_for_debugger() {}

}  // namespace

int main(int argc, char** argv) {
    const int size = argc == 2 ? std::atoi(argv[1]) : 10'000'000;
    Deque queue;
    for (int value = 0; value < size; ++value) {
        queue.push_back(value);
    }
    [[maybe_unused]] const Deque::iterator front = queue.begin();
    [[maybe_unused]] const Deque::iterator middle = std::next(queue.begin(), size / 2);
    [[maybe_unused]] const Deque::iterator near_back = std::prev(queue.end(), 15);
    [[maybe_unused]] const Deque::iterator unlinked = std::next(queue.begin(), 1'000'000);
    // cppcheck-suppress unreadVariable ; the debugger tests read it, and change it
    [[maybe_unused]] Deque::iterator past_middle = middle;
    stop_for_debugger();
    return 0;
}
