// A queue of 10^7 elements for large_queue.gdb, with iterators at its
// front, in its middle and near its back, and one far from both ends whose
// block the test unlinks.
#include <iterator>

#include "deque.h"

namespace {

// The breakpoint, reached once everything in main is set up.
void stop_for_debugger() {}

}  // namespace

int main() {
    constexpr int size = 10'000'000;
    Deque queue;
    for (int value = 0; value < size; ++value) {
        queue.push_back(value);
    }
    [[maybe_unused]] const Deque::iterator front = queue.begin();
    [[maybe_unused]] const Deque::iterator middle = std::next(queue.begin(), size / 2);
    [[maybe_unused]] const Deque::iterator near_back = std::prev(queue.end(), 15);
    [[maybe_unused]] const Deque::iterator unlinked = std::next(queue.begin(), 1'000'000);
    stop_for_debugger();
    return 0;
}
