// Operations as data, so that the random test, the fuzzer and the replay of
// the fuzzer's corpus drive a queue and its model through one piece of code
// and check them with one piece of code.
#ifndef TESTS_SUPPORT_DEQUE_STEPS_H
#define TESTS_SUPPORT_DEQUE_STEPS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/deque_model.h"

namespace deque_test {

struct Step {
    Operation operation;
    // The value pushed or written.
    int value = 0;
    // For write_at: the position, taken modulo the size of the queue.
    std::size_t position = 0;
};

// The most elements apply() lets a queue hold: twelve blocks' worth. The
// check after every step reads each position by walking from the first
// block, so its cost grows with the square of the size; past this size a
// step would cost more than it could find.
inline constexpr std::size_t largest_size = std::size_t{12} * BLOCK_SIZE;

// Applies the step to the queue and to the model. Removals and writes on an
// empty queue, and pushes onto a queue of largest_size elements, are
// skipped, so that every sequence of steps is valid and quick to check.
void apply(const Step& step, Deque& queue, DequeModel& model);

// A new queue and a new model, taken through the same steps and compared
// (matches_model) after each.
class CheckedQueue {
    // The queue under test.
    Deque queue;
    // What the queue should hold, and how.
    DequeModel model_;
    // Steps taken so far.
    std::size_t steps_taken = 0;

public:
    // Applies the step to both (see apply) and compares them. A failure
    // names the step, counted from 0 over the life of this object, and how
    // they differ.
    testing::AssertionResult step(const Step& step);

    [[nodiscard]] const DequeModel& model() const { return model_; }
};

// Runs the steps through a CheckedQueue: whether queue and model agree
// throughout. A failure names the first step after which they differ, and
// how.
testing::AssertionResult steps_match_model(const std::vector<Step>& steps);

// Reads fuzzer input as steps. Each step starts with one byte whose low three
// bits choose the operation; values are four bytes (little-endian) and a
// position two. Bytes missing at the end of the input count as zero.
//   0 push_front value     1 push_back value
//   2 pop_front            3 pop_back
//   4 write_front value    5 write_back value
//   6 write_at position value
//   7 a run of pushes: the next byte gives the end (low bit: 0 front, 1 back)
//     and the count (bits 1 to 5, plus one: 1 to 32); the values count up
//     from the first byte's high bits, so that large queues take few bytes.
std::vector<Step> steps_from_bytes(const std::uint8_t* data, std::size_t size);

}  // namespace deque_test

#endif
