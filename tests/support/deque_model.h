// A reference model of Deque and the checks that compare a queue with it,
// shared by every test that follows a queue through a sequence of operations.
#ifndef TESTS_SUPPORT_DEQUE_MODEL_H
#define TESTS_SUPPORT_DEQUE_MODEL_H

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "deque.h"
#include "tests/support/first_report_queue.h"

namespace deque_test {

// Predicts a Deque's values and its block layout without looking at its code.
// Elements never move, so element i always sits in slot front_slot + i of an
// endless row of slots cut into blocks of BLOCK_SIZE; the queue's blocks are
// exactly the blocks of that row that hold an element. An empty queue puts
// its first element in slot 0 of a block when it comes from the back and in
// the last slot when it comes from the front.
class DequeModel {
public:
    // The elements from front to back.
    std::deque<int> values;

    void push_front(int value);
    void push_back(int value);
    void pop_front();
    void pop_back();

    // The listing the queue should write: one line per block.
    [[nodiscard]] std::string listing() const;

private:
    // Slot of the front element on the endless row; may go negative.
    long long front_slot = 0;
};

// What a queue writes with operator<<.
std::string listing_of(const Deque& queue);

// Whether the listing of a queue of `size` elements keeps the block rules:
// no empty block, at most ten elements in a block, every block but the first
// and the last full, at most size / 10 + 2 blocks. A failure says which rule
// is broken.
testing::AssertionResult keeps_block_rules(const std::string& listing, unsigned int size);

// Whether the queue holds the model's values in the model's layout, read
// through size(), empty(), front(), back(), every position, iteration in both
// directions and the listing. A failure says what differs.
testing::AssertionResult matches_model(const Deque& queue, const DequeModel& model);

// The queue that the driver's report starts from, five_blocks, is in
// first_report_queue.h.

// What a step of a test's script (below) or of the fuzzer's input
// (deque_steps.h) does to a queue. Scripts push and pop; only the fuzzer's
// steps write.
enum class Operation { push_front, push_back, pop_front, pop_back, write_front, write_back, write_at };

// One operation of a script, as read from its text.
struct ScriptPart {
    // The operation the part names: a push or a pop.
    Operation operation;
    // The values a push pushes, in this order: from, from + 1, ..., to.
    int from = 0;
    int to = 0;
    // How many elements a pop removes.
    unsigned int count = 0;
};

// Reads a script of operations, separated by ';':
//   "push_back 0..14"   pushes 0, 1, ..., 14 at the back, in that order
//   "push_front -8..-1" pushes -8, -7, ..., -1 at the front, in that order
//   "push_back 7"       pushes the one value 7
//   "pop_front 5"       removes 5 elements from the front (pop_back alike)
// The empty script does nothing. A script that does not read so (an unknown
// operation; a number that is missing, malformed, extra or beyond int; a
// range without an end or whose end is below its start; a pop of a range or
// of a negative count; an empty part) throws std::invalid_argument naming
// the part, so that a typo in a test fails the test instead of quietly
// testing something else.
std::vector<ScriptPart> parse_script(const std::string& script);

// The parts of a script (see parse_script) as text, without the blanks
// around them: each is a line of the explorer's command language, as a test
// types it. A script that does not read throws as parse_script does.
std::vector<std::string> script_lines(const std::string& script);

// Applies a script (see parse_script) to a Deque or a model. A script that
// does not read applies nothing.
template <typename Queue>
void apply_script(Queue& queue, const std::string& script) {
    for (const ScriptPart& part : parse_script(script)) {
        const bool at_back = part.operation == Operation::push_back || part.operation == Operation::pop_back;
        if (part.operation == Operation::push_front || part.operation == Operation::push_back) {
            for (long long value = part.from; value <= part.to; ++value) {
                at_back ? queue.push_back(static_cast<int>(value)) : queue.push_front(static_cast<int>(value));
            }
        } else {
            for (unsigned int popped = 0; popped < part.count; ++popped) {
                at_back ? queue.pop_back() : queue.pop_front();
            }
        }
    }
}

}  // namespace deque_test

#endif
