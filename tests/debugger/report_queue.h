// Turns a queue into the one the driver's report lists after its first
// stage: 36 elements in five blocks, the front at slot 5 of the first
// block, the back at slot 0 of the last. The debugger tests' programs are
// also built against an installed package, which holds the container
// alone: they can link neither the explorer nor the test support that read
// the first stage of examples/report.script, so the pushes are written
// here as the container's own calls, and a test (Script, in
// tests/script_test.cpp) holds the queue they make to the one that stage
// makes. The debugger tests' other programs build it through whatever
// construction they are about.
#ifndef TESTS_DEBUGGER_REPORT_QUEUE_H
#define TESTS_DEBUGGER_REPORT_QUEUE_H

#include "deque.h"

inline void push_report_queue(Deque& queue) {
    for (int value = 0; value <= 14; ++value) {
        queue.push_back(value);
    }
    for (int value = -8; value <= -1; ++value) {
        queue.push_front(value);
    }
    for (int value = 20; value <= 25; ++value) {
        queue.push_back(value);
    }
    for (int value = -20; value <= -14; ++value) {
        queue.push_front(value);
    }
}

#endif
