// Access by position, counted from the front across the blocks.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/deque_model.h"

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

// The mapping is usable where a constant is needed: the five blocks above,
// with head_pos 5, hold five elements in the first block.
static_assert(Deque::first_block_count(5, 5, 0) == 5);
static_assert(Deque::first_block_count(1, 3, 5) == 3);
static_assert(Deque::place_of(4, 5, 5).block == 0 && Deque::place_of(4, 5, 5).slot == 9);
static_assert(Deque::place_of(5, 5, 5).block == 1 && Deque::place_of(5, 5, 5).slot == 0);
static_assert(Deque::place_of(27, 5, 5).block == 3 && Deque::place_of(27, 5, 5).slot == 2);
static_assert(Deque::first_position_of(0, 5) == 0 && Deque::first_position_of(1, 5) == 5);
static_assert(Deque::first_position_of(3, 5) == 25);

// Every position of each queue is mapped, from the fields that the block
// views show, to a slot that holds it: the slot operator[] reads.
class PlaceOf : public testing::TestWithParam<const char*> {};

TEST_P(PlaceOf, NamesTheBlockAndSlotThatHoldEveryPosition) {
    Deque queue;
    apply_script(queue, GetParam());
    const Deque::BlockViews shown = queue.block_views();
    const std::vector<DequeBlockView> views(shown.begin(), shown.end());
    ASSERT_FALSE(views.empty());
    const unsigned int head_pos = views.front().first_slot;
    const unsigned int len_in_head =
        Deque::first_block_count(static_cast<unsigned int>(views.size()), head_pos, views.back().last_slot);
    EXPECT_EQ(len_in_head, views.front().element_count());
    for (unsigned int num = 0; num < queue.size(); ++num) {
        const Deque::Place place = Deque::place_of(num, len_in_head, head_pos);
        ASSERT_LT(place.block, views.size()) << "position " << num;
        const DequeBlockView& view = views[place.block];
        EXPECT_TRUE(view.holds_element(place.slot)) << "position " << num << ": slot " << place.slot;
        EXPECT_EQ(&view.block.data[place.slot], &queue[static_cast<int>(num)]) << "position " << num;
    }
    // And back: each block starts with the position that place_of puts in
    // its first occupied slot.
    for (unsigned int block = 0; block < views.size(); ++block) {
        const Deque::Place start = Deque::place_of(Deque::first_position_of(block, len_in_head), len_in_head, head_pos);
        EXPECT_EQ(start.block, block);
        EXPECT_EQ(start.slot, views[block].first_slot) << "block " << block;
    }
}

INSTANTIATE_TEST_SUITE_P(Queues, PlaceOf,
                         testing::Values(five_blocks, "push_back 0..5; pop_front 3", "push_front 0..9",
                                         "push_back 1; push_front 2", "push_front 1..11", "push_back 0..9",
                                         "push_back 0..39; pop_front 10; pop_back 1"));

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
