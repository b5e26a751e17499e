// Long random sequences of operations, each compared with the model right
// after it runs, from the seeds of test_seeds.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/deque_steps.h"
#include "tests/support/test_seeds.h"

using namespace deque_test;

namespace {

struct SeedText {
    const char* text;
    std::optional<unsigned int> seed;
};

const SeedText seed_texts[] = {
    {"0", 0U},
    {"7", 7U},
    {"4294967295", 4294967295U},
    {"", std::nullopt},
    {"abc", std::nullopt},
    {"12x", std::nullopt},
    {"-1", std::nullopt},
    {"+1", std::nullopt},
    {" 7", std::nullopt},
    {"4294967296", std::nullopt},
    {"99999999999", std::nullopt},
    {"000000000042", 42U},
};

TEST(RandomOperationsSeed, IsAWholeNumberThatFitsIn32Bits) {
    for (const SeedText& seed_text : seed_texts) {
        SCOPED_TRACE(std::string("DEQUE_TEST_SEED=\"") + seed_text.text + "\"");
        EXPECT_EQ(seed_from(seed_text.text), seed_text.seed);
    }
}

// What a run went through, to show that it reached the cases it is meant for.
struct RunSummary {
    int times_emptied = 0;
    std::size_t largest_size = 0;
};

// Runs `steps` random operations. The queue grows to a random size of up to
// largest_size, mostly by pushes, then shrinks to empty, mostly by pops, again
// and again, so that blocks open and close at both ends at every size.
RunSummary run_random_operations(unsigned int seed, int steps) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> any_value(-1000000, 1000000);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<std::size_t> any_target(1, largest_size);
    CheckedQueue checked;
    const std::deque<int>& values = checked.model().values;
    RunSummary summary;
    std::size_t target = any_target(random);
    bool growing = true;
    for (int index = 0; index < steps; ++index) {
        if (growing && values.size() >= target) {
            growing = false;
        } else if (!growing && values.empty()) {
            growing = true;
            target = any_target(random);
        }
        const int push_percent = growing ? 75 : 15;
        const bool at_front = random() % 2 == 0;
        const int roll = percent(random);
        Step step{};
        if (values.empty() || roll < push_percent) {
            step.operation = at_front ? Operation::push_front : Operation::push_back;
        } else if (roll < push_percent + (100 - push_percent) * 4 / 5) {
            step.operation = at_front ? Operation::pop_front : Operation::pop_back;
        } else {
            // A write through one of the references the queue hands out.
            constexpr Operation writes[] = {Operation::write_front, Operation::write_back, Operation::write_at};
            step.operation = writes[random() % 3];
            step.position = random();
        }
        step.value = any_value(random);
        const testing::AssertionResult agreed = checked.step(step);
        summary.times_emptied += values.empty() ? 1 : 0;
        summary.largest_size = std::max(summary.largest_size, values.size());
        EXPECT_TRUE(agreed);
        if (!agreed) {
            break;
        }
    }
    return summary;
}

TEST(RandomOperations, MatchTheModelAfterEveryStep) {
    for (unsigned int seed : seeds()) {
        SCOPED_TRACE("DEQUE_TEST_SEED=" + std::to_string(seed));
        const RunSummary summary = run_random_operations(seed, 5000);
        if (HasFailure()) {
            return;
        }
        EXPECT_GE(summary.times_emptied, 5);
        EXPECT_GE(summary.largest_size, 100U);
    }
}

}  // namespace
