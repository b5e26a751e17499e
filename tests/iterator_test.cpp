// Iteration: every element visited once, front to back or back to front, in
// as many steps as there are elements; and references and iterators to
// elements that outlive whatever happens at the ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <numeric>
#include <type_traits>
#include <vector>

#include "tests/support/deque_model.h"

using namespace deque_test;

namespace {

static_assert(
    std::is_same_v<std::iterator_traits<Deque::iterator>::iterator_category, std::bidirectional_iterator_tag>);
static_assert(std::is_same_v<std::iterator_traits<Deque::const_iterator>::value_type, int>);
static_assert(std::is_same_v<std::iterator_traits<Deque::iterator>::reference, int&>);
static_assert(std::is_same_v<std::iterator_traits<Deque::const_iterator>::reference, const int&>);
static_assert(std::is_convertible_v<Deque::iterator, Deque::const_iterator>);
static_assert(!std::is_convertible_v<Deque::const_iterator, Deque::iterator>);
static_assert(noexcept(++std::declval<Deque::iterator&>()) && noexcept(--std::declval<Deque::const_iterator&>()));

struct Layout {
    const char* name;
    std::string script;
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

class Iteration : public testing::TestWithParam<Layout> {
protected:
    void SetUp() override {
        apply_script(queue, GetParam().script);
        apply_script(model, GetParam().script);
    }

    Deque queue;
    DequeModel model;
};

TEST_P(Iteration, ForwardVisitsEveryElementFromFrontToBack) {
    const std::vector<int> expected(model.values.begin(), model.values.end());
    EXPECT_EQ(std::vector<int>(queue.begin(), queue.end()), expected);
    const Deque& read_only = queue;
    EXPECT_EQ(std::vector<int>(read_only.begin(), read_only.end()), expected);
    EXPECT_EQ(std::vector<int>(queue.cbegin(), queue.cend()), expected);
    // Made const from mutable ones, they step as the mutable ones do.
    EXPECT_EQ(std::vector<int>(Deque::const_iterator(queue.begin()), Deque::const_iterator(queue.end())), expected);
    EXPECT_EQ(static_cast<unsigned int>(std::distance(queue.begin(), queue.end())), queue.size());
}

TEST_P(Iteration, BackwardVisitsEveryElementFromBackToFront) {
    const std::vector<int> expected(model.values.rbegin(), model.values.rend());
    EXPECT_EQ(std::vector<int>(queue.rbegin(), queue.rend()), expected);
    const Deque& read_only = queue;
    EXPECT_EQ(std::vector<int>(read_only.rbegin(), read_only.rend()), expected);
    EXPECT_EQ(std::vector<int>(queue.crbegin(), queue.crend()), expected);
    EXPECT_EQ(
        std::vector<int>(Deque::const_reverse_iterator(queue.rbegin()), Deque::const_reverse_iterator(queue.rend())),
        expected);
}

// Postfix steps hand back the position they started from and still move,
// across every block edge of the layout.
TEST_P(Iteration, PostfixStepsReturnTheOldPositionAndMove) {
    // Bounded by the size, so that a step that does not move fails instead of hanging.
    std::vector<int> forward;
    for (Deque::const_iterator it = queue.cbegin(); it != queue.cend() && forward.size() <= queue.size();) {
        const Deque::const_iterator before = it;
        forward.push_back(*it++);
        EXPECT_EQ(std::next(before), it);
    }
    EXPECT_EQ(forward, std::vector<int>(model.values.begin(), model.values.end()));
    std::vector<int> backward;
    for (Deque::iterator it = queue.end(); it != queue.begin() && backward.size() <= queue.size();) {
        const Deque::iterator before = it--;
        EXPECT_EQ(std::prev(before), it);
        backward.push_back(*it);
    }
    EXPECT_EQ(backward, std::vector<int>(model.values.rbegin(), model.values.rend()));
}

TEST_P(Iteration, WritesThroughIteratorsChangeTheElementsInPlace) {
    for (int& element : queue) {
        // cppcheck-suppress useStlAlgorithm ; a range-for through the iterators is what is tested
        element *= 10;
    }
    std::transform(model.values.begin(), model.values.end(), model.values.begin(), [](int e) { return e * 10; });
    EXPECT_TRUE(matches_model(queue, model));
}

TEST_P(Iteration, StandardAlgorithmsSeeTheModelsElements) {
    EXPECT_TRUE(std::equal(queue.begin(), queue.end(), model.values.begin(), model.values.end()));
    EXPECT_EQ(std::accumulate(queue.cbegin(), queue.cend(), 0LL),
              std::accumulate(model.values.begin(), model.values.end(), 0LL));
    std::reverse(queue.begin(), queue.end());
    std::reverse(model.values.begin(), model.values.end());
    EXPECT_TRUE(matches_model(queue, model));
}

// Each layout names where the front and the back sit in their blocks.
const Layout layouts[] = {
    {"empty", ""},
    {"one_element", "push_back 7"},
    {"front_mid_block", "push_back 0..5; pop_front 3"},
    {"one_full_block", "push_back 0..9"},
    {"one_full_block_from_the_front", "push_front 0..9"},
    {"two_full_blocks", "push_back 0..19"},
    {"back_fills_its_block", "push_back 0..14; push_front -5..-1"},
    {"five_blocks", five_blocks},
    {"emptied_then_refilled", "push_back 0..30; pop_front 31; push_front 1..3"},
};

std::string layout_name(const testing::TestParamInfo<Layout>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Layouts, Iteration, testing::ValuesIn(layouts), layout_name);

TEST(Iteration, FindsAnElementOrReachesTheEnd) {
    Deque queue;
    apply_script(queue, five_blocks);
    const auto found = std::find(queue.begin(), queue.end(), 12);
    ASSERT_NE(found, queue.end());
    EXPECT_EQ(&*found, &queue[27]);
    EXPECT_EQ(std::find(queue.begin(), queue.end(), 15), queue.end());
}

TEST(Iteration, InsertersCopyIntoEitherEnd) {
    Deque queue;
    const std::vector<int> values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::copy(values.begin(), values.end(), std::back_inserter(queue));
    std::copy(values.begin(), values.begin() + 3, std::front_inserter(queue));
    EXPECT_EQ(listing_of(queue), "3  2  1  \n1  2  3  4  5  6  7  8  9  10  \n11  12  \n");
}

// Elements held, through references and through iterators, while other
// elements come and go at both ends: elements never move, so both stay valid.
class HeldElements : public testing::Test {
protected:
    void SetUp() override {
        apply_script(queue, "push_back 0..4");
        first = &queue.front();
        middle = &queue[2];
        last = &queue.back();
        first_iterator = queue.begin();
        middle_iterator = std::next(first_iterator, 2);
        last_iterator = std::prev(queue.end());
    }

    Deque queue;
    // The elements 0, 2 and 4: the front, the middle and the back of the
    // queue as it starts.
    int* first = nullptr;
    int* middle = nullptr;
    int* last = nullptr;
    // The same three elements.
    Deque::iterator first_iterator;
    Deque::iterator middle_iterator;
    Deque::iterator last_iterator;
};

// Growth at both ends, across several block boundaries.
const char* const pushes_at_both_ends = "push_back 5..40; push_front -30..-1";

TEST_F(HeldElements, StayInPlaceAcrossPushesAtBothEnds) {
    apply_script(queue, pushes_at_both_ends);
    EXPECT_EQ(&queue[30], first);
    EXPECT_EQ(&queue[32], middle);
    EXPECT_EQ(&queue[34], last);
    EXPECT_EQ(&*first_iterator, &queue[30]);
    EXPECT_EQ(&*middle_iterator, &queue[32]);
    EXPECT_EQ(&*last_iterator, &queue[34]);
    // Stepping from a held iterator reaches the elements pushed since.
    EXPECT_EQ(*std::prev(first_iterator), -30);  // the first pushed at the front
    EXPECT_EQ(*std::next(last_iterator), 5);
    EXPECT_EQ(std::distance(first_iterator, std::next(last_iterator)), 5);
}

TEST_F(HeldElements, StayInPlaceAcrossPopsOfOtherElements) {
    apply_script(queue, pushes_at_both_ends);
    // Shrinking from both ends until the held elements are the ends again.
    apply_script(queue, "pop_front 30; pop_back 36");
    EXPECT_EQ(&queue.front(), first);
    EXPECT_EQ(&queue[2], middle);
    EXPECT_EQ(&queue.back(), last);
    EXPECT_EQ(listing_of(queue), "0  1  2  3  4  \n");
    EXPECT_EQ(first_iterator, queue.begin());
    EXPECT_EQ(std::next(last_iterator), queue.end());
    EXPECT_EQ(*middle_iterator, 2);
    // The blocks of the elements removed are released; the held ones stay.
    queue.pop_front();
    queue.pop_back();
    EXPECT_EQ(std::prev(middle_iterator), queue.begin());
    EXPECT_EQ(std::next(middle_iterator, 2), queue.end());
    EXPECT_EQ(std::vector<int>(queue.begin(), queue.end()), (std::vector<int>{1, 2, 3}));
}

TEST(EndIterator, StaysValidAcrossPushFrontAndPopFront) {
    // The back element in the middle of its block and in its last slot.
    for (const char* script : {"push_back 0..4", "push_back 0..9", "push_front 0..14"}) {
        SCOPED_TRACE(script);
        Deque queue;
        apply_script(queue, script);
        const Deque::iterator end = queue.end();
        apply_script(queue, "push_front 100..125");
        EXPECT_EQ(end, queue.end());
        apply_script(queue, "pop_front 30");
        EXPECT_EQ(end, queue.end());
        EXPECT_EQ(std::distance(queue.begin(), end), static_cast<std::ptrdiff_t>(queue.size()));
        EXPECT_EQ(&*std::prev(end), &queue.back());
    }
}

TEST(EndIterator, OfAnEmptyQueueEqualsBegin) {
    Deque queue;
    EXPECT_EQ(queue.begin(), queue.end());
    apply_script(queue, "push_back 0..12; pop_back 13");
    EXPECT_EQ(queue.begin(), queue.end());
    EXPECT_EQ(queue.rbegin(), queue.rend());
}

}  // namespace
