// Replays every input of the fuzzer's corpus, so that each build and each
// compiler checks the cases the fuzzer keeps, not only the fuzzing build.
#include <gtest/gtest.h>

#include "tests/support/deque_steps.h"
#include "tests/support/process.h"

using namespace deque_test;

namespace {

TEST(FuzzCorpus, EveryInputMatchesTheModel) {
    const std::vector<std::string> paths = files_in(DEQUE_CORPUS_PATH);
    ASSERT_FALSE(paths.empty()) << "no corpus in " << DEQUE_CORPUS_PATH;
    for (const std::string& path : paths) {
        const std::string contents = read_file(path);
        const std::vector<std::uint8_t> bytes(contents.begin(), contents.end());
        EXPECT_TRUE(steps_match_model(steps_from_bytes(bytes.data(), bytes.size()))) << path;
    }
}

TEST(FuzzInput, DecodesIntoTheStepsItDescribes) {
    // push_back 0x01020304, a run of three pushes at the front counting up
    // from 2, write_at position 0x0105 the value 9, pop_back, and a push_front
    // cut short after two of its value bytes.
    const std::vector<std::uint8_t> bytes = {1, 4, 3, 2, 1, 2 * 8 + 7, 2 * 2, 6, 5, 1, 9, 0, 0, 0, 3, 0, 0xff, 0x7f};
    const std::vector<Step> steps = steps_from_bytes(bytes.data(), bytes.size());
    struct Expected {
        Operation operation;
        int value;
        std::size_t position;
    };
    const Expected expected[] = {
        {Operation::push_back, 0x01020304, 0},
        {Operation::push_front, 2, 0},
        {Operation::push_front, 3, 0},
        {Operation::push_front, 4, 0},
        {Operation::write_at, 9, 0x0105},
        {Operation::pop_back, 0, 0},
        {Operation::push_front, 0x7fff, 0},
    };
    ASSERT_EQ(steps.size(), std::size(expected));
    for (std::size_t index = 0; index < steps.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(steps[index].operation, expected[index].operation);
        EXPECT_EQ(steps[index].value, expected[index].value);
        EXPECT_EQ(steps[index].position, expected[index].position);
    }
}

}  // namespace
