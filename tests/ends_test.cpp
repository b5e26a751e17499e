// Construction, the ends, and what happens to elements once they are stored.
#include <gtest/gtest.h>

#include "deque_model.h"

namespace {

TEST(NewQueue, IsEmpty) {
    Deque queue;
    EXPECT_EQ(queue.size(), 0U);
    EXPECT_TRUE(queue.empty());
}

struct EndsCase {
    std::string script;
    unsigned int size;
    int front;
    int back;
};

void PrintTo(const EndsCase& c, std::ostream* out) { *out << c.script; }

class Ends : public testing::TestWithParam<EndsCase> {};

TEST_P(Ends, FrontAndBackAreTheOutermostElements) {
    Deque queue;
    apply_script(queue, GetParam().script);
    EXPECT_EQ(queue.size(), GetParam().size);
    EXPECT_FALSE(queue.empty());
    EXPECT_EQ(queue.front(), GetParam().front);
    EXPECT_EQ(queue.back(), GetParam().back);
}

const EndsCase sequences[] = {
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

TEST(EmptiedQueue, IsEmptyWhicheverEndRemovedTheLastElement) {
    for (const char* script : {"push_back 0..5; pop_front 3; pop_back 3",
                               "push_front 0..2; pop_back 3",
                               "push_back 0..14; pop_front 15",
                               "push_front 0..24; pop_back 12; pop_front 13"}) {
        SCOPED_TRACE(script);
        Deque queue;
        apply_script(queue, script);
        EXPECT_EQ(queue.size(), 0U);
        EXPECT_TRUE(queue.empty());
    }
}

TEST(ElementAccess, WritesThroughFrontAndBackChangeTheElementsInPlace) {
    Deque queue;
    apply_script(queue, "push_back 0..11");
    queue.front() = 100;
    queue.back() = 111;
    EXPECT_EQ(queue.front(), 100);
    EXPECT_EQ(queue.back(), 111);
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
    EXPECT_EQ(listing_of(queue), "2  \n1  \n");
}

TEST(ElementAccess, ElementsKeepTheirAddressWhileTheyAreInTheQueue) {
    Deque queue;
    apply_script(queue, "push_back 0..4");
    int* const first = &queue.front();
    int* const middle = &queue[2];
    int* const last = &queue.back();

    // Growth at both ends, across several block boundaries.
    apply_script(queue, "push_back 5..40; push_front -30..-1");
    EXPECT_EQ(&queue[30], first);
    EXPECT_EQ(&queue[32], middle);
    EXPECT_EQ(&queue[34], last);

    // Shrinking from both ends until those elements are the ends again.
    apply_script(queue, "pop_front 30; pop_back 36");
    EXPECT_EQ(&queue.front(), first);
    EXPECT_EQ(&queue[2], middle);
    EXPECT_EQ(&queue.back(), last);
    EXPECT_EQ(listing_of(queue), "0  1  2  3  4  \n");
}

}  // namespace
