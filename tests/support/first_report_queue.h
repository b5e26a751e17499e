// The queue that the driver's report starts from: 36 elements in five
// blocks, the front element in slot 5 of the first block, the back element
// in slot 0 of the last. Its pushes are the commands of the first stage of
// examples/report.script, read from the script by the explorer's reader of
// lessons (explore::read_lesson), so that every test that builds this
// queue builds the one the script, the tour and the report start from.
#ifndef TESTS_SUPPORT_FIRST_REPORT_QUEUE_H
#define TESTS_SUPPORT_FIRST_REPORT_QUEUE_H

#include <string>
#include <vector>

namespace deque_test {

// The first stage's command lines, in order, as the script holds them.
// A script without them stops the program with a message that says so.
const std::vector<std::string>& first_report_queue_lines();

// The same lines joined by "; ", a test's script (parse_script in
// deque_model.h reads it), each part, alone, a line of the explorer's
// command language (script_lines gives them).
const char* first_report_queue_script();

// The script above, under the name the tests' tables use. Read when the
// program starts, before any table of the file that includes this header.
inline const char* const five_blocks = first_report_queue_script();

}  // namespace deque_test

#endif
