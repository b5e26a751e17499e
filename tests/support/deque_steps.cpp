/*
 * Runs Steps on a Deque and a DequeModel together and checks them after each one. steps_from_bytes
 * turns fuzzer bytes into Steps through ByteReader. apply performs one Step on both, skipping any
 * that would be invalid. CheckedQueue::step applies a Step and then compares the two with
 * matches_model, and steps_match_model stops at the first disagreement. name_of gives the
 * operation's name for the failure message.
 */
#include "tests/support/deque_steps.h"

namespace deque_test {
namespace {

const char* name_of(Operation operation) {
    switch (operation) {
        case Operation::push_front: return "push_front";
        case Operation::push_back: return "push_back";
        case Operation::pop_front: return "pop_front";
        case Operation::pop_back: return "pop_back";
        case Operation::write_front: return "write_front";
        case Operation::write_back: return "write_back";
        case Operation::write_at: return "write_at";
    }
    // Returned only for a value that names no enumerator.
    return "?";
}

// Takes bytes off the front of the fuzzer's input.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : next(data), end(data + size) {}

    [[nodiscard]] bool done() const { return next == end; }

    std::uint32_t take(int count) {
        std::uint32_t result = 0;
        for (int byte = 0; byte < count; ++byte) {
            // Byte k moves up 8k bits, so bytes 1 and 2 make 1 + 2 * 256 = 513. Past the end each
            // byte counts as zero.
            const std::uint32_t taken = next == end ? 0 : *next++;
            result |= taken << (8 * byte);
        }
        return result;
    }

private:
    const std::uint8_t* next;
    const std::uint8_t* end;
};

}  // namespace

void apply(const Step& step, Deque& queue, DequeModel& model) {
    int value = step.value;
    const bool push = step.operation == Operation::push_front || step.operation == Operation::push_back;
    // A push is skipped on a queue of largest_size elements. Pops and writes are skipped on an
    // empty queue, so they never touch a missing element.
    if (push ? model.values.size() >= largest_size : model.values.empty()) {
        return;
    }
    switch (step.operation) {
        case Operation::push_front:
            queue.push_front(value);
            model.push_front(value);
            break;
        case Operation::push_back:
            queue.push_back(value);
            model.push_back(value);
            break;
        case Operation::pop_front:
            queue.pop_front();
            model.pop_front();
            break;
        case Operation::pop_back:
            queue.pop_back();
            model.pop_back();
            break;
        case Operation::write_front:
            queue.front() = value;
            model.values.front() = value;
            break;
        case Operation::write_back:
            queue.back() = value;
            model.values.back() = value;
            break;
        case Operation::write_at: {
            // The size is not zero here, since an empty model returned above. Position 25 on 10
            // elements writes position 5.
            const std::size_t position = step.position % model.values.size();
            queue[static_cast<int>(position)] = value;
            model.values[position] = value;
            break;
        }
    }
}

testing::AssertionResult CheckedQueue::step(const Step& step) {
    // Post-increment, so the first step is reported as step 0.
    const std::size_t index = steps_taken++;
    apply(step, queue, model_);
    const testing::AssertionResult agreed = matches_model(queue, model_);
    if (agreed) {
        return agreed;
    }
    return testing::AssertionFailure() << "after step " << index << " (" << name_of(step.operation)
                                       << "): " << agreed.message();
}

testing::AssertionResult steps_match_model(const std::vector<Step>& steps) {
    CheckedQueue checked;
    for (const Step& step : steps) {
        testing::AssertionResult agreed = checked.step(step);
        if (!agreed) {
            return agreed;
        }
    }
    return testing::AssertionSuccess();
}

std::vector<Step> steps_from_bytes(const std::uint8_t* data, std::size_t size) {
    ByteReader input(data, size);
    std::vector<Step> steps;
    while (!input.done()) {
        const std::uint32_t first = input.take(1);
        // Byte 31 is 7 modulo 8 and starts at 31 / 8 = 3. A next byte of 5 is odd, so the pushes
        // go to the back, and 5 / 2 % 32 = 2, so the loop pushes 3, 4 and 5.
        if (first % 8 == 7) {
            const std::uint32_t run = input.take(1);
            Step step{run % 2 == 0 ? Operation::push_front : Operation::push_back};
            const auto start = static_cast<int>(first / 8);
            for (int count = 0; count <= static_cast<int>(run / 2 % 32); ++count) {
                step.value = start + count;
                steps.push_back(step);
            }
            continue;
        }
        // Remainders 0 to 6 map to push_front through write_at in the order Operation declares
        // them.
        const auto operation = static_cast<Operation>(first % 8);
        Step step{operation};
        if (operation == Operation::write_at) {
            // The position's two bytes come before the value's four. Pops read no more bytes.
            step.position = input.take(2);
        }
        if (operation != Operation::pop_front && operation != Operation::pop_back) {
            step.value = static_cast<int>(input.take(4));
        }
        steps.push_back(step);
    }
    return steps;
}

}  // namespace deque_test
