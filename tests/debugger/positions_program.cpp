// A queue whose program calls at() and operator[] with an int, unsigned and
// long position, as a program that uses them does: LLDB's expressions can
// call only the members a program has. positions.gdb and positions.lldb
// read it, stopped in stop_for_debugger().
#include "deque.h"
#include "report_queue.h"

// The breakpoint; `value` keeps the calls' results in use.
[[gnu::noinline]] void stop_for_debugger(int value) { asm volatile("" : : "g"(value) : "memory"); }

int main() {
    Deque queue;
    push_report_queue(queue);
    const Deque& report = queue;
    const int last = report.at(35) + report.at(35U) + report.at(35L) + report[35] + report[35L];
    stop_for_debugger(last);
    return 0;
}
