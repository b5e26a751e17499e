// Access by position, counted from the front across the blocks.
#include <gtest/gtest.h>

#include "deque_model.h"

using namespace deque_test;

namespace {

struct PositionCase {
    const char* script;
    int position;
    int element;
};

void PrintTo(const PositionCase& c, std::ostream* out) { *out << c.script << ", position " << c.position; }

class Position : public testing::TestWithParam<PositionCase> {};

TEST_P(Position, FindsTheElementCountedFromTheFront) {
    Deque queue;
    apply_script(queue, GetParam().script);
    EXPECT_EQ(queue[GetParam().position], GetParam().element);
}

// Five blocks with the front at slot 5: positions 4 and 5 straddle the first
// boundary, 27 lies in the fourth block, 35 alone in the last one.
const PositionCase in_five_blocks[] = {
    {five_blocks, 0, -14},
    {five_blocks, 4, -18},
    {five_blocks, 5, -19},
    {five_blocks, 14, -8},
    {five_blocks, 15, 0},
    {five_blocks, 27, 12},
    {five_blocks, 34, 24},
    {five_blocks, 35, 25},
};
INSTANTIATE_TEST_SUITE_P(FiveBlocks, Position, testing::ValuesIn(in_five_blocks));

// One block whose front is not at slot 0, and two blocks of one element each.
const PositionCase in_small_queues[] = {
    {"push_back 0..5; pop_front 3", 0, 3},
    {"push_back 0..5; pop_front 3", 2, 5},
    {"push_front 0..6", 6, 0},
    {"push_back 1; push_front 2", 0, 2},
    {"push_back 1; push_front 2", 1, 1},
    {"push_front 1..11", 1, 10},
    {"push_front 1..11", 10, 1},
};
INSTANTIATE_TEST_SUITE_P(SmallQueues, Position, testing::ValuesIn(in_small_queues));

TEST(PositionWrite, ChangesTheElementInPlace) {
    Deque queue;
    apply_script(queue, "push_back 0..20; push_front -1");
    queue[0] = 100;
    queue[11] = 110;
    queue[21] = 120;
    EXPECT_EQ(queue[0], 100);
    EXPECT_EQ(queue[11], 110);
    EXPECT_EQ(queue[21], 120);
    EXPECT_EQ(listing_of(queue),
              "100  \n0  1  2  3  4  5  6  7  8  9  \n110  11  12  13  14  15  16  17  18  19  \n120  \n");
}

}  // namespace
