// Turns a queue into the one the driver's report lists after its first
// stage, by the pushes of five_blocks: 36 elements in five blocks, the front
// at slot 5 of the first block, the back at slot 0 of the last. The
// debugger tests' programs are also built against an installed package,
// without the test support's libraries, so this reads the pushes itself;
// the debugger tests' other programs build it through whatever
// construction they are about.
#ifndef DEQUE_DEBUGGER_REPORT_QUEUE_H
#define DEQUE_DEBUGGER_REPORT_QUEUE_H

#include <sstream>
#include <string>

#include "../support/first_report_queue.h"
#include "deque.h"

// Each part of five_blocks is "push_back FIRST..LAST" or
// "push_front FIRST..LAST", the parts separated by ';'.
inline void push_report_queue(Deque& queue) {
    std::istringstream parts(deque_test::five_blocks);
    std::string command;
    int first = 0;
    int last = 0;
    char dot = 0;
    while (parts >> command >> first >> dot >> dot >> last) {
        for (int value = first; value <= last; ++value) {
            if (command == "push_back") {
                queue.push_back(value);
            } else {
                queue.push_front(value);
            }
        }
        parts >> std::ws;
        if (parts.peek() == ';') {
            parts.get();
        }
    }
}

#endif
