// The queues and iterators that printers.gdb and formatters.lldb print. The program
// stops in stop_for_debugger() with every local of main in place; it is built
// without optimisation so that each of them stays where the debugger looks.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "deque.h"
#include "report_queue.h"

namespace {

// The breakpoint, reached once everything in main is set up.
void stop_for_debugger() {}

// The queue of the driver's report after its first stage.
Deque report_queue() {
    Deque queue;
    push_report_queue(queue);
    return queue;
}

Deque count_to(int last) {
    Deque queue;
    for (int value = 1; value <= last; ++value) {
        queue.push_back(value);
    }
    return queue;
}

}  // namespace

int main() {
    // Only the debugger reads most of these locals.
    [[maybe_unused]] const Deque report = report_queue();
    [[maybe_unused]] const Deque empty;
    // As most queues reach the functions that a user stops in.
    [[maybe_unused]] const Deque& reference = report;
    // One block with free slots at both ends: slots 2 to 4 hold 3, 4 and 5.
    Deque one_block = count_to(5);
    one_block.pop_front();
    one_block.pop_front();
    // Twenty blocks, more than the layout command draws in full.
    [[maybe_unused]] const Deque tall = count_to(200);

    [[maybe_unused]] const Deque::const_iterator front = report.begin();
    [[maybe_unused]] const Deque::const_iterator end = report.end();
    [[maybe_unused]] const Deque::const_iterator thirteenth = std::next(report.begin(), 12);
    [[maybe_unused]] const Deque::iterator unset;
    [[maybe_unused]] const Deque::iterator one_block_front = one_block.begin();
    // An iterator to an element that has been removed since, with its block.
    Deque shrunk = count_to(15);
    [[maybe_unused]] const Deque::iterator removed = std::next(shrunk.begin(), 12);
    for (int count = 0; count < 5; ++count) {
        shrunk.pop_back();
    }

    [[maybe_unused]] const DequeBlockView first_block = *report.block_views().begin();

    // Copies for the debugger to damage field by field.
    [[maybe_unused]] Deque damaged_count = report;
    [[maybe_unused]] Deque damaged_link = report;
    // A queue's bytes copied elsewhere: the copy's list points at the
    // original's blocks, whose links lead back to the original's list.
    alignas(Deque) unsigned char byte_copy[sizeof(Deque)];
    std::copy_n(reinterpret_cast<const unsigned char*>(&report), sizeof report, byte_copy);
    // Storage where no constructor has run, as the debugger shows a local
    // before its declaration is reached.
    alignas(Deque) unsigned char garbage[sizeof(Deque)];
    std::memset(garbage, 0xA5, sizeof garbage);
    // What a global queue holds before the program's dynamic initialisation.
    alignas(Deque) unsigned char zero_bytes[sizeof(Deque)];
    std::memset(zero_bytes, 0, sizeof zero_bytes);

    stop_for_debugger();
    return 0;
}
