// Every end operation across every block boundary: queues of sizes around
// one and two blocks, their front or back part-way into a block, grow by 21
// elements at one end and then shrink to empty from either end, checked
// against the model after every step.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "tests/support/deque_model.h"

using namespace deque_test;

namespace {

enum class End { front, back };

// size, offset, end: `size + offset` elements are pushed at `end`, then the
// first `offset` of them are removed from the other end, which so starts
// `offset` slots into its block.
using Start = std::tuple<int, int, End>;

class Boundary : public testing::TestWithParam<Start> {
protected:
    void SetUp() override {
        const auto [size, offset, end] = GetParam();
        const std::string pushed = end == End::back ? "push_back" : "push_front";
        const std::string popped = end == End::back ? "pop_front" : "pop_back";
        // A script's range cannot be empty, so a start with nothing to push
        // is the empty script.
        const int pushes = size + offset;
        script =
            pushes == 0 ? "" : pushed + " 1.." + std::to_string(pushes) + "; " + popped + " " + std::to_string(offset);
    }

    // Builds the starting queue, pushes 21 elements at `grow` and removes
    // everything from `shrink`, comparing with the model after each step.
    void walk(End grow, End shrink) {
        Deque queue;
        DequeModel model;
        apply_script(queue, script);
        apply_script(model, script);
        ASSERT_TRUE(matches_model(queue, model)) << "start";
        for (int value = 100; value < 121; ++value) {
            grow == End::back ? queue.push_back(value) : queue.push_front(value);
            grow == End::back ? model.push_back(value) : model.push_front(value);
            ASSERT_TRUE(matches_model(queue, model)) << "after pushing " << value;
        }
        while (!model.values.empty()) {
            shrink == End::back ? queue.pop_back() : queue.pop_front();
            shrink == End::back ? model.pop_back() : model.pop_front();
            ASSERT_TRUE(matches_model(queue, model)) << "with " << model.values.size() << " left";
        }
    }

    std::string script;
};

TEST_P(Boundary, PushAndPopAtTheFront) { walk(End::front, End::front); }
TEST_P(Boundary, PushAndPopAtTheBack) { walk(End::back, End::back); }
TEST_P(Boundary, PushAtTheFrontPopAtTheBack) { walk(End::front, End::back); }
TEST_P(Boundary, PushAtTheBackPopAtTheFront) { walk(End::back, End::front); }

std::string start_name(const testing::TestParamInfo<Start>& info) {
    const auto [size, offset, end] = info.param;
    return "size" + std::to_string(size) + "_offset" + std::to_string(offset) +
           (end == End::back ? "_built_at_back" : "_built_at_front");
}

INSTANTIATE_TEST_SUITE_P(AroundOneAndTwoBlocks, Boundary,
                         testing::Combine(testing::Values(0, 1, 2, 9, 10, 11, 19, 20, 21), testing::Values(0, 1, 5, 9),
                                          testing::Values(End::back, End::front)),
                         start_name);

}  // namespace
