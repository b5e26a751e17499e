// The listing: one line per block, each element followed by two spaces.
// Since elements never move, the lines also show where every operation put
// its element, so these cases pin down the block layout as well.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/deque_model.h"

using namespace deque_test;

namespace {

// One table row: the script is run on both a queue and the model, and listing is the exact text
// expected, down to the two spaces after each element and the "Q is empty" line of an empty queue.
struct ListingCase {
    const char* what;
    std::string script;
    const char* listing;
};

// Lets gtest print a failing case by its description and its script instead of as raw bytes.
void PrintTo(const ListingCase& c, std::ostream* out) { *out << c.what << ": " << c.script; }

// Holds no state: every case builds its own queue and model from its script.
class Listing : public testing::TestWithParam<ListingCase> {};

// The model must agree with each listing written out by hand here, and
// listing the queue again must show it as before: a listing reads the queue
// and changes none of it.
TEST_P(Listing, ShowsEveryBlockOnItsOwnLine) {
    Deque queue;
    apply_script(queue, GetParam().script);
    DequeModel model;
    apply_script(model, GetParam().script);
    EXPECT_EQ(listing_of(queue), GetParam().listing);
    EXPECT_EQ(model.listing(), GetParam().listing);
    EXPECT_EQ(listing_of(queue), GetParam().listing) << "listed a second time";
    EXPECT_TRUE(matches_model(queue, model));
}

// Full lines show ten elements to a block. For example, in "push_front fills the slots freed at
// the front", push_back 0..5 fills slots 0 to 5 and pop_front 3 frees slots 0 to 2. push_front
// then puts -3, -2 and -1 into slots 2, 1 and 0, so one line results. A fourth push, as in the
// next case, has no slot left before slot 0 and opens a new block holding -1 alone.
const ListingCase listing_cases[] = {
    {"new queue", "", "Q is empty\n"},
    {"emptied queue", "push_back 0..14; pop_front 15", "Q is empty\n"},
    {"one element", "push_back 7", "7  \n"},
    {"negative elements keep their sign", "push_back -7; push_front -12", "-12  \n-7  \n"},
    {"push_back on empty starts at slot 0", "push_back 0..9", "0  1  2  3  4  5  6  7  8  9  \n"},
    {"push_back into a full block opens one", "push_back 0..10", "0  1  2  3  4  5  6  7  8  9  \n10  \n"},
    {"pop_back releases the block it empties", "push_back 0..10; pop_back 1", "0  1  2  3  4  5  6  7  8  9  \n"},
    {"push_front on empty starts at slot 9", "push_front 1..10", "10  9  8  7  6  5  4  3  2  1  \n"},
    {"push_front into a full block opens one", "push_front 1..11", "11  \n10  9  8  7  6  5  4  3  2  1  \n"},
    {"pop_front releases the block it empties", "push_front 1..11; pop_front 1", "10  9  8  7  6  5  4  3  2  1  \n"},
    {"front insertions fill the last slots", "push_front 0..6", "6  5  4  3  2  1  0  \n"},
    {"push_back after push_front on empty", "push_front 1; push_back 2", "1  \n2  \n"},
    {"push_front after push_back on empty", "push_back 1; push_front 2", "2  \n1  \n"},
    {"push_back opens a block although slots are free before the front",
     "push_front 0..2; push_back 3",
     "2  1  0  \n3  \n"},
    {"push_front fills the slots freed at the front",
     "push_back 0..5; pop_front 3; push_front -3..-1",
     "-1  -2  -3  3  4  5  \n"},
    {"push_front opens a block although slots are free after the back",
     "push_back 0..5; pop_front 3; push_front -4..-1",
     "-1  \n-2  -3  -4  3  4  5  \n"},
    {"push_back fills up to slot 9 and then opens a block",
     "push_back 0..5; pop_front 3; push_back 6..10",
     "3  4  5  6  7  8  9  \n10  \n"},
    {"emptied by pop_back, refilled at the front",
     "push_back 0..5; pop_front 3; pop_back 3; push_front 0..9",
     "9  8  7  6  5  4  3  2  1  0  \n"},
    {"emptied by pop_front, refilled at the back",
     "push_front 0..2; pop_front 3; push_back 0..9",
     "0  1  2  3  4  5  6  7  8  9  \n"},
    {"two blocks and no middle line", "push_back 0..9; push_front -1", "-1  \n0  1  2  3  4  5  6  7  8  9  \n"},
    {"two full blocks",
     "push_back 0..19",
     "0  1  2  3  4  5  6  7  8  9  \n10  11  12  13  14  15  16  17  18  19  \n"},
    {"three full blocks after a part-full first one",
     "push_back 0..24; push_front -3..-1",
     "-1  -2  -3  \n"
     "0  1  2  3  4  5  6  7  8  9  \n"
     "10  11  12  13  14  15  16  17  18  19  \n"
     "20  21  22  23  24  \n"},
    {"five blocks from both ends",
     five_blocks,
     "-14  -15  -16  -17  -18  \n"
     "-19  -20  -1  -2  -3  -4  -5  -6  -7  -8  \n"
     "0  1  2  3  4  5  6  7  8  9  \n"
     "10  11  12  13  14  20  21  22  23  24  \n"
     "25  \n"},
    {"releasing the first of five blocks",
     five_blocks + std::string("; pop_front 5"),
     "-19  -20  -1  -2  -3  -4  -5  -6  -7  -8  \n"
     "0  1  2  3  4  5  6  7  8  9  \n"
     "10  11  12  13  14  20  21  22  23  24  \n"
     "25  \n"},
};

// Runs ShowsEveryBlockOnItsOwnLine once for each row of listing_cases.
INSTANTIATE_TEST_SUITE_P(Layouts, Listing, testing::ValuesIn(listing_cases), case_name<ListingCase>);

TEST(ListingTest, WritesOnlyToTheStreamItIsGiven) {
    std::ostringstream captured_cout;
    // cout now writes into captured_cout, so any stray output to it by the listing would show up
    // in the check below.
    std::streambuf* const cout_buffer = std::cout.rdbuf(captured_cout.rdbuf());
    std::ostringstream out;
    Deque one;
    int value = 3;
    // Pushed from a named int, not from a literal.
    one.push_back(value);
    // The temporary empty queue gives "Q is empty\n", and the single element gives "3  \n" on a
    // line of its own.
    out << Deque() << one;
    // Restored before captured_cout is destroyed at the end of the test; otherwise cout would be
    // left writing into a freed buffer.
    std::cout.rdbuf(cout_buffer);

    EXPECT_EQ(out.str(), "Q is empty\n3  \n");
    EXPECT_EQ(captured_cout.str(), "");
}

TEST(ListingTest, ReturnsTheStreamSoThatInsertionsChain) {
    Deque queue;
    apply_script(queue, "push_back 1..11");
    std::ostringstream out;
    // Eleven elements give a full line of ten and a line holding 11. The text after the queue,
    // "after5", can only appear if << hands back the same stream.
    out << "before\n" << queue << "after" << 5;
    EXPECT_EQ(out.str(), "before\n1  2  3  4  5  6  7  8  9  10  \n11  \nafter5");
}

TEST(ListingTest, UsesTheStreamsOwnIntegerFormat) {
    Deque queue;
    apply_script(queue, "push_back 10..11; push_front 1");
    std::ostringstream out;
    // std::hex and std::showbase stay set on the stream. The elements 1, 10 and 11 print as 0x1,
    // 0xa and 0xb. push_front of 1 opens a block of its own because 10 sits in slot 0. The
    // trailing 255 printing as 0xff shows the listing did not reset the flags.
    out << std::hex << std::showbase << queue << 255;
    EXPECT_EQ(out.str(), "0x1  \n0xa  0xb  \n0xff");
}

}  // namespace
