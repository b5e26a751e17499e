// Construction, the ends, and what happens to elements once they are stored.
#include <gtest/gtest.h>

#include "tests/support/deque_model.h"

using namespace deque_test;

namespace {

// A script applied to a new queue, and the size it must leave.
struct EndsCase {
    std::string script;
    unsigned int size;
    // The outermost elements, when size is not 0.
    int front = 0;
    int back = 0;
};

// Names each case in test output by its script, or as a new queue when the script is empty.
void PrintTo(const EndsCase& c, std::ostream* out) { *out << (c.script.empty() ? "a new queue" : c.script); }

class Ends : public testing::TestWithParam<EndsCase> {};

TEST_P(Ends, AreTheOutermostElementsAndAQueueWithNoneIsEmpty) {
    Deque queue;
    apply_script(queue, GetParam().script);
    EXPECT_EQ(queue.size(), GetParam().size);
    EXPECT_EQ(queue.empty(), GetParam().size == 0);
    // front() and back() are read only on a non-empty queue.
    if (GetParam().size > 0) {
        EXPECT_EQ(queue.front(), GetParam().front);
        EXPECT_EQ(queue.back(), GetParam().back);
    }
}

// push_front 1..11 pushes 11 last, leaving it in front. five_blocks starts with front -14 and back
// 25; popping five from the front and one from the back leaves -19 and 24.
const EndsCase sequences[] = {
    // New, and emptied from either end.
    {"", 0},
    {"push_back 0..5; pop_front 3; pop_back 3", 0},
    {"push_front 0..2; pop_back 3", 0},
    {"push_back 0..14; pop_front 15", 0},
    {"push_front 0..24; pop_back 12; pop_front 13", 0},
    {"push_back 7", 1, 7, 7},
    {"push_front 7", 1, 7, 7},
    {"push_back 1; push_front 2", 2, 2, 1},
    {"push_front 1; push_back 2", 2, 1, 2},
    {"push_back 0..10", 11, 0, 10},
    {"push_front 1..11", 11, 11, 1},
    {"push_back 0..5; pop_front 3", 3, 3, 5},
    {"push_front 0..2; pop_back 2", 1, 2, 2},
    {five_blocks, 36, -14, 25},
    {five_blocks + std::string("; pop_front 5; pop_back 1"), 30, -19, 24},
};
INSTANTIATE_TEST_SUITE_P(Sequences, Ends, testing::ValuesIn(sequences));

TEST(ElementAccess, WritesThroughFrontAndBackChangeTheElementsInPlace) {
    Deque queue;
    apply_script(queue, "push_back 0..11");
    queue.front() = 100;
    queue.back() = 111;
    EXPECT_EQ(queue.front(), 100);
    EXPECT_EQ(queue.back(), 111);
    // The listing shows that only the two outermost elements changed and that no element moved
    // between blocks.
    EXPECT_EQ(listing_of(queue), "100  1  2  3  4  5  6  7  8  9  \n10  111  \n");
}

TEST(ElementAccess, PushStoresACopyOfTheValue) {
    Deque queue;
    int value = 1;
    queue.push_back(value);
    EXPECT_EQ(value, 1);
    value = 2;
    queue.push_front(value);
    EXPECT_EQ(value, 2);
    value = 3;
    // Changing value after each push leaves the stored copies as they were; the push_front opens a
    // block of its own in front.
    EXPECT_EQ(listing_of(queue), "2  \n1  \n");
}

}  // namespace
