// Long random sequences of operations, each compared with the model right
// after it runs. The seeds are fixed so that a failure can be replayed:
// DEQUE_TEST_SEED=<seed> runs that one seed alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "deque_model.h"

namespace {

std::vector<unsigned int> seeds() {
    if (const char* chosen = std::getenv("DEQUE_TEST_SEED")) {
        return {static_cast<unsigned int>(std::strtoul(chosen, nullptr, 10))};
    }
    return {1, 2, 3, 4, 5, 6, 7, 8};
}

// What a run went through, to show that it reached the cases it is meant for.
struct RunSummary {
    int times_emptied = 0;
    std::size_t largest_size = 0;
};

// Runs `steps` random operations. The chance of a push changes between
// phases, so that the queue grows to a dozen blocks or more, shrinks to empty
// and is refilled from either end again and again.
RunSummary run_random_operations(unsigned int seed, int steps) {
    constexpr int push_percents[] = {15, 45, 75};
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> any_value(-1000000, 1000000);
    std::uniform_int_distribution<int> percent(0, 99);
    Deque queue;
    DequeModel model;
    RunSummary summary;
    int push_percent = 45;
    for (int step = 0; step < steps; ++step) {
        if (step % 150 == 0) {
            push_percent = push_percents[random() % 3];
        }
        int value = any_value(random);
        const int roll = percent(random);
        const bool at_front = random() % 2 == 0;
        if (model.values.empty() || roll < push_percent) {
            at_front ? queue.push_front(value) : queue.push_back(value);
            at_front ? model.push_front(value) : model.push_back(value);
        } else if (roll < push_percent + (100 - push_percent) * 4 / 5) {
            at_front ? queue.pop_front() : queue.pop_back();
            at_front ? model.pop_front() : model.pop_back();
            summary.times_emptied += model.values.empty() ? 1 : 0;
        } else {
            // A write through one of the references the queue hands out.
            const int position = static_cast<int>(random() % model.values.size());
            switch (random() % 3) {
                case 0: queue.front() = value; model.values.front() = value; break;
                case 1: queue.back() = value; model.values.back() = value; break;
                default: queue[position] = value; model.values[position] = value; break;
            }
        }
        summary.largest_size = std::max(summary.largest_size, model.values.size());
        const std::string difference = mismatch(queue, model);
        EXPECT_EQ(difference, "") << "at step " << step;
        if (!difference.empty()) {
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
        EXPECT_GE(summary.largest_size, 100u);
    }
}

}  // namespace
