// The queue that the driver's report starts from, defined once for every
// test that builds it: 36 elements in five blocks, the front element in
// slot 5 of the first block, the back element in slot 0 of the last. A
// header of its own, which needs nothing (not the model, not GoogleTest),
// so that any test program can include it.
#ifndef FIRST_REPORT_QUEUE_H
#define FIRST_REPORT_QUEUE_H

namespace deque_test {

// The pushes that build it, as a test's script (parse_script in
// deque_model.h reads it), and each part, alone, a line of the explorer's
// command language (script_lines gives them).
inline const char* const five_blocks = "push_back 0..14; push_front -8..-1; push_back 20..25; push_front -20..-14";

}  // namespace deque_test

#endif
