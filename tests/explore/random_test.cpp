// Random scripts that mix commands which succeed with commands which must
// fail, run line by line through the explorer with a `list` after every
// line. The writer of the script knows which of its lines must fail, and
// its model predicts each line's output; the model check judges the
// explorer by them, and every listing must be the model's. The seeds are
// those of test_seeds.h.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "explore/session.h"
#include "tests/support/deque_model.h"
#include "tests/support/script_check.h"
#include "tests/support/test_seeds.h"

using namespace deque_test;
using namespace explore;

namespace {

// Small, so that the random walk keeps running into it.
constexpr unsigned int size_limit = 150;

struct Line {
    std::string text;
    // What the line must print.
    std::string out;
    // Whether it must fail, leaving the queue as it was.
    bool fails = false;
};

// Lines that are wrong whatever the queue holds.
const std::string malformed[] = {
    "frob",
    "push_back",
    "push_front 1x",
    "push_back 5..1",
    "pop_front -1",
    "pop_back 1 2",
    "at",
    "at x",
    "size 1",
    "front 1",
    "list x",
    "clear all",
    "show 2",
    "push_back 2147483648",
    "push_front 1..2..3",
    "push_back 1 2 \x01",
    "push_back 1 2 3 x",
    "# caf\xc3",
    "push_back " + std::string(5000, '1'),
};

class ScriptWriter {
public:
    explicit ScriptWriter(unsigned int seed) : random(seed) {}

    // The model of the queue as the lines written so far leave it.
    DequeModel model;

    // A random line, applied to the model when it must succeed.
    Line next() {
        const auto roll = (static_cast<std::uint64_t>(random()) * 100) >> 32;
        if (roll < 35) {
            return push();
        }
        if (roll < 55) {
            return pop();
        }
        if (roll < 75) {
            return read();
        }
        if (roll < 78) {
            model = DequeModel{};
            return {"clear", "", false};
        }
        return {malformed[random() % std::size(malformed)], "", true};
    }

private:
    // Its rolls of 0 to 99 are scaled from its 32 bits by one
    // multiplication, as libstdc++'s uniform_int_distribution does, but
    // written out here, since each standard library's distribution computes
    // them its own way: a seed then writes the same script under libstdc++
    // and libc++.
    std::mt19937 random;

    [[nodiscard]] std::size_t size() const { return model.values.size(); }

    Line push() {
        const bool at_back = random() % 2 == 0;
        Line line{at_back ? "push_back" : "push_front", "", false};
        std::vector<int> values;
        const int words = 1 + static_cast<int>(random() % 3);
        for (int word = 0; word < words; ++word) {
            const int first = std::uniform_int_distribution<int>(-1000, 1000)(random);
            const int last = random() % 2 == 0 ? first : first + static_cast<int>(random() % 15);
            line.text += ' ';
            line.text += last == first ? std::to_string(first) : std::to_string(first) + ".." + std::to_string(last);
            for (int value = first; value <= last; ++value) {
                values.push_back(value);
            }
        }
        line.fails = size() + values.size() > size_limit;
        for (const int value : line.fails ? std::vector<int>{} : values) {
            at_back ? model.push_back(value) : model.push_front(value);
        }
        return line;
    }

    Line pop() {
        const bool at_back = random() % 2 == 0;
        const bool count_given = random() % 2 == 0;
        const std::size_t count = count_given ? random() % (size() + 4) : 1;
        Line line{std::string(at_back ? "pop_back" : "pop_front") + (count_given ? " " + std::to_string(count) : ""),
                  "",
                  false};
        line.fails = count > size();
        for (std::size_t popped = 0; popped < (line.fails ? 0 : count); ++popped) {
            at_back ? model.pop_back() : model.pop_front();
        }
        return line;
    }

    Line read() {
        const int kind = static_cast<int>(random() % 4);
        if (kind == 3) {
            return {"size", std::to_string(size()) + "\n", false};
        }
        if (kind == 2) {
            const std::size_t position = random() % (size() + 3);
            const bool there = position < size();
            return {
                "at " + std::to_string(position), there ? std::to_string(model.values[position]) + "\n" : "", !there};
        }
        if (size() == 0) {
            return {kind == 0 ? "front" : "back", "", true};
        }
        const int value = kind == 0 ? model.values.front() : model.values.back();
        return {kind == 0 ? "front" : "back", std::to_string(value) + "\n", false};
    }
};

TEST(RandomScripts, ListTheModelsQueueAfterEveryLine) {
    for (const unsigned int seed : seeds()) {
        SCOPED_TRACE("DEQUE_TEST_SEED=" + std::to_string(seed));
        SessionSettings settings;
        settings.size_limit = size_limit;
        ExploreSession session(settings);
        ScriptWriter writer(seed);
        int failures = 0;
        int times_full = 0;
        int times_emptied = 0;
        for (int line_number = 1; line_number < 6000; line_number += 2) {
            const Line line = writer.next();
            SCOPED_TRACE("line " + std::to_string(line_number) + ": " + line.text.substr(0, 40));
            const LineOutput command = run_line(session, line.text);
            EXPECT_EQ(command.out, line.out);
            EXPECT_TRUE(line_handled_as_due(session, command, line_number, line.fails, writer.model));
            const LineOutput listing = run_line(session, "list");
            EXPECT_EQ(listing.out, writer.model.listing());
            EXPECT_EQ(listing.err, "");
            if (HasFailure()) {
                return;
            }
            failures += line.fails ? 1 : 0;
            times_full += writer.model.values.size() + 15 > size_limit ? 1 : 0;
            times_emptied += writer.model.values.empty() ? 1 : 0;
        }
        EXPECT_EQ(session.exit_status(), failures > 0 ? 1 : 0);
        EXPECT_GE(failures, 300);
        EXPECT_GE(times_full, 20);
        EXPECT_GE(times_emptied, 20);
    }
}

}  // namespace
