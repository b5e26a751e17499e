// The random examples: the same seed on the same queue gives the same
// lines; every line runs without error; and each example shows what its
// sentence promises, on the real queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/web/page_test_support.h"
#include "web/page_answer.h"
#include "web/page_example.h"

using namespace explore;
using namespace explore::page;
using page_test::explorer_after;
using page_test::first_queue_lines;

namespace {

// The lines that build the queue each example is drawn for, with a name for the case.
struct QueueCase {
    const char* what;
    std::vector<std::string> lines;
};

// Lets gtest name a failing case by its what text.
void PrintTo(const QueueCase& c, std::ostream* out) { *out << c.what; }

const QueueCase queue_cases[] = {
    {"empty", {}},
    {"one_element", {"push_back 5"}},
    {"one_full_block", {"push_back 0..9"}},
    {"head_in_the_middle_of_the_first_block", {"push_back 0..14", "push_front -8..-1"}},
    {"the_reports_first_queue", first_queue_lines()},
};

class RandomExample : public testing::TestWithParam<QueueCase> {};

// Whether the lines did what an example sets out to show: a block opened
// or released, or operator[] stepped over at least one block.
testing::AssertionResult shows_something(PageExplorer explorer, const Example& example) {
    bool shown = false;
    for (const std::string& line : example.lines) {
        const Answer answer = explorer.run(line);
        if (!answer.error.empty()) {
            return testing::AssertionFailure() << line << " was refused: " << answer.error;
        }
        for (const std::string& told : answer.narration) {
            // Opening or releasing a block shows up in the narration of the line.
            shown = shown || told.find("opened block") != std::string::npos ||
                    told.find("released block") != std::string::npos;
        }
        // A locate that steps over at least one block counts as well; one in block 0 shows
        // nothing.
        shown = shown || (answer.cost.located && answer.cost.located_steps > 0);
    }
    if (!shown) {
        return testing::AssertionFailure() << "nothing to see in: " << example.purpose;
    }
    return testing::AssertionSuccess();
}

TEST_P(RandomExample, EverySeedGivesLinesThatRunAndShowSomething) {
    const PageExplorer explorer = explorer_after(GetParam().lines);
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
        const Example example = example_for(explorer, seed);
        ASSERT_FALSE(example.lines.empty()) << "seed " << seed;
        // rfind at 0 is a prefix test: the sentence must open with the example's first line.
        EXPECT_EQ(example.purpose.rfind(example.lines.front(), 0), 0U)
            << "the sentence starts with the line it tells: " << example.purpose;
        EXPECT_TRUE(shows_something(explorer, example)) << "seed " << seed;
        // A second draw with the same seed must give the same lines, so the choice depends on
        // nothing but the seed and the queue.
        const Example again = example_for(explorer, seed);
        EXPECT_EQ(again.lines, example.lines) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Queues, RandomExample, testing::ValuesIn(queue_cases), deque_test::case_name<QueueCase>);

TEST(RandomExample, SeedsChooseAmongEveryKind) {
    const PageExplorer explorer = explorer_after(first_queue_lines());
    std::vector<std::string> words;
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
        const std::string line = example_for(explorer, seed).lines.front();
        // The command word alone, so lines with different numbers count as one kind.
        words.push_back(line.substr(0, line.find(' ')));
    }
    for (const char* word : {"push_back", "push_front", "pop_back", "pop_front", "locate"}) {
        EXPECT_NE(std::find(words.begin(), words.end(), word), words.end()) << word;
    }
}

TEST(RandomExample, PopsReleaseExactlyTheEndBlock) {
    const PageExplorer explorer = explorer_after(first_queue_lines());
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
        const Example example = example_for(explorer, seed);
        // In the first queue head_pos 5 leaves 5 elements in the first block, so popping 5 from
        // the front empties it exactly; the last block holds one element, so a single pop_back
        // releases it.
        if (example.lines.front().rfind("pop_front", 0) == 0) {
            EXPECT_EQ(example.lines.front(), "pop_front 5") << "the first block holds 5";
        } else if (example.lines.front().rfind("pop_back", 0) == 0) {
            EXPECT_EQ(example.lines.front(), "pop_back") << "the last block holds 1";
        }
    }
}

TEST(RandomExample, AQueueAtTheLimitIsGivenNoPush) {
    const PageExplorer explorer = explorer_after({"push_back 1..100"});
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        // The queue already holds the 100 elements that the limit passed here allows, so no push
        // can be offered.
        const std::string line = example_for(explorer.queue(), seed, 100).lines.front();
        EXPECT_EQ(line.find("push"), std::string::npos) << line;
    }
}

}  // namespace
