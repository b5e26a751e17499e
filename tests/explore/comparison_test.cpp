// The comparison with std::deque<int>: the blocks found from the addresses
// of its elements checked against the library's own bookkeeping, read here
// alone through its private members (libstdc++'s _M_impl, libc++'s
// __map_ and __start_), each library under its own #if so that a build
// with either proves its own; records that disagree with the deque,
// scanned past; copies and assigned copies counting apart; the counting
// allocator's figures; the session running every call on both; and the
// comparison off leaving the output as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "explore/comparison.h"
#include "explore/session.h"
#include "tests/support/case_name.h"
#include "tests/support/script_check.h"

using namespace deque_test;
using namespace explore;

namespace {

using Container = StandardDeque::Container;

// What the library's own members say of a std::deque's blocks.
struct Bookkeeping {
    // Blocks holding elements, and allocated in all.
    unsigned int held = 0;
    unsigned int allocated = 0;
    // Free slots before the front element in its block, and after the back
    // element in its block.
    unsigned int free_before = 0;
    unsigned int free_after = 0;
};

// Member pointers to private members, taken where the language does not
// check access: in an explicit instantiation. The libraries keep them in a
// base that is not accessible either, which only a C cast reaches.
template <typename Tag, auto member>
struct Reach {
    friend auto reached(Tag /*unused*/) { return member; }
};

#if defined(__GLIBCXX__)
using Base = std::_Deque_base<int, CountingAllocator<int>>;
struct ImplTag {
    friend auto reached(ImplTag /*tag*/);
};
template struct Reach<ImplTag, &Base::_M_impl>;

Bookkeeping bookkeeping(const Container& deque) {
    // NOLINTNEXTLINE(google-readability-casting): only a C cast reaches a base that is not accessible
    const auto& impl = ((const Base&)deque).*reached(ImplTag{});
    Bookkeeping kept;
    const auto nodes = static_cast<unsigned int>(impl._M_finish._M_node - impl._M_start._M_node) + 1;
    // The back node holds nothing when the back element ends the node
    // before it: libstdc++ keeps a node allocated after the back element.
    const bool back_node_empty = impl._M_finish._M_cur == impl._M_finish._M_first;
    kept.allocated = nodes;
    kept.held = deque.empty() ? 0 : nodes - (back_node_empty ? 1 : 0);
    kept.free_before = static_cast<unsigned int>(impl._M_start._M_cur - impl._M_start._M_first);
    kept.free_after = back_node_empty ? 0 : static_cast<unsigned int>(impl._M_finish._M_last - impl._M_finish._M_cur);
    return kept;
}
#elif defined(_LIBCPP_VERSION)
#if _LIBCPP_VERSION < 150000
using Base = std::__deque_base<int, CountingAllocator<int>>;
#else
using Base = Container;
#endif
struct MapTag {
    friend auto reached(MapTag /*tag*/);
};
template struct Reach<MapTag, &Base::__map_>;
struct StartTag {
    friend auto reached(StartTag /*tag*/);
};
template struct Reach<StartTag, &Base::__start_>;

Bookkeeping bookkeeping(const Container& deque) {
    // NOLINTNEXTLINE(google-readability-casting): only a C cast reaches a base that is not accessible
    const auto& base = (const Base&)deque;
    const auto& map = base.*reached(MapTag{});
    const std::size_t start = base.*reached(StartTag{});
    const std::size_t capacity = standard_block_capacity();
    Bookkeeping kept;
    kept.allocated = static_cast<unsigned int>(map.size());
    if (!deque.empty()) {
        const std::size_t end = start + deque.size();
        kept.held = static_cast<unsigned int>((end - 1) / capacity - start / capacity + 1);
        kept.free_before = static_cast<unsigned int>(start % capacity);
        kept.free_after = static_cast<unsigned int>((capacity - end % capacity) % capacity);
    }
    return kept;
}
#endif

// The layout found, all its held blocks drawn, against the bookkeeping.
testing::AssertionResult matches_bookkeeping(const StandardDeque& standard, unsigned int most_held) {
    const StandardLayout found = standard.layout(most_held);
    const Bookkeeping kept = bookkeeping(standard.deque());
    std::ostringstream differences;
    if (found.held_blocks != kept.held) {
        differences << "held " << found.held_blocks << " against " << kept.held << "; ";
    }
    if (found.allocated_blocks != kept.allocated) {
        differences << "allocated " << found.allocated_blocks << " against " << kept.allocated << "; ";
    }
    const auto held_end = std::find_if(found.blocks.begin(), found.blocks.end(), [](const FoundBlock& block) {
        return block.kind == FoundBlock::Kind::spare;
    });
    if (!standard.deque().empty()) {
        const FoundBlock& last = *(held_end - 1);
        if (found.blocks.front().free_before != kept.free_before) {
            differences << "free before " << found.blocks.front().free_before << " against " << kept.free_before
                        << "; ";
        }
        if (last.free_after != kept.free_after) {
            differences << "free after " << last.free_after << " against " << kept.free_after << "; ";
        }
    }
    // Every held block drawn holds the elements it says, one after another,
    // and the runs meet end to end.
    unsigned int next_position = 0;
    unsigned int next_place = 0;
    for (auto block = found.blocks.begin(); block != held_end; ++block) {
        if (block->first_position != next_position || block->place != next_place) {
            differences << "block at place " << block->place << " starts at " << block->first_position << "; ";
        }
        if (block->kind == FoundBlock::Kind::left_out) {
            next_position += block->count * found.capacity;
            next_place += block->count;
            continue;
        }
        if (block->free_before + block->count + block->free_after != found.capacity) {
            differences << "block " << block->place << " does not add up to a block; ";
        }
        next_position += block->count;
        ++next_place;
    }
    if (next_position != found.size) {
        differences << "the blocks hold " << next_position << " of " << found.size << " elements";
    }
    if (differences.str().empty()) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << differences.str();
}

// A std::deque built by pushes at the front, then at the back: its front
// element lands anywhere in its block.
struct LayoutCase {
    const char* what;
    // In blocks of the library, plus or minus elements.
    double front_blocks;
    int front_extra;
    double back_blocks;
    int back_extra;
};

const LayoutCase layout_cases[] = {
    {"empty", 0, 0, 0, 0},
    {"one at the back", 0, 0, 0, 1},
    {"one at the front", 0, 1, 0, 0},
    {"a block less one at the back", 0, 0, 1, -1},
    {"a block at the back", 0, 0, 1, 0},
    {"a block and one at the back", 0, 0, 1, 1},
    {"two blocks at the back", 0, 0, 2, 0},
    {"two blocks and one at the back", 0, 0, 2, 1},
    {"half a block each way", 0.5, 0, 0.5, 0},
    {"a block at the front, one at the back", 1, 0, 0, 1},
    {"a block and one at the front, a block less one at the back", 1, 1, 1, -1},
    {"forty blocks at the back, a few at the front", 0, 3, 40, 7},
    {"forty blocks each way", 40, 5, 40, 5},
};

class FoundFromAddresses : public testing::TestWithParam<LayoutCase> {};

TEST_P(FoundFromAddresses, AgreeWithTheLibrarysOwnBookkeeping) {
    const LayoutCase& shape = GetParam();
    const unsigned int capacity = standard_block_capacity();
    StandardDeque standard;
    const auto count = [&](double blocks, int extra) {
        return static_cast<unsigned int>(static_cast<int>(blocks * capacity) + extra);
    };
    for (unsigned int value = 0; value < count(shape.front_blocks, shape.front_extra); ++value) {
        standard.deque().push_front(static_cast<int>(value));
    }
    for (unsigned int value = 0; value < count(shape.back_blocks, shape.back_extra); ++value) {
        standard.deque().push_back(static_cast<int>(value));
    }
    for (const unsigned int most : {2U, 5U, 16U, 1000U}) {
        EXPECT_TRUE(matches_bookkeeping(standard, most)) << "drawing at most " << most;
    }
    // Emptied from the front, a little at a time: blocks are released, or
    // kept as spare ones, as the library decides.
    while (!standard.deque().empty()) {
        for (unsigned int popped = 0; popped < capacity / 3 + 1 && !standard.deque().empty(); ++popped) {
            standard.deque().pop_front();
        }
        ASSERT_TRUE(matches_bookkeeping(standard, 4)) << standard.deque().size() << " left";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, FoundFromAddresses, testing::ValuesIn(layout_cases), case_name<LayoutCase>);

TEST(FoundFromAddresses, CountsTheBlocksBetweenTheDrawnOnesAndLocatesAnyPosition) {
    const unsigned int capacity = standard_block_capacity();
    StandardDeque standard;
    for (unsigned int value = 0; value < 50 * capacity; ++value) {
        standard.deque().push_front(static_cast<int>(value));
    }
    const StandardLayout found = standard.layout(4);
    ASSERT_EQ(found.held_blocks, bookkeeping(standard.deque()).held);
    ASSERT_EQ(found.blocks.size() - (found.allocated_blocks - found.held_blocks), 5U);
    const FoundBlock& left_out = found.blocks[2];
    EXPECT_EQ(left_out.kind, FoundBlock::Kind::left_out);
    EXPECT_EQ(left_out.count, found.held_blocks - 4);
    EXPECT_EQ(place_text(left_out), "blocks 2 to " + grouped(found.held_blocks - 3) + " left out");
    // The block and slot said of a position hold it: the slot's address is
    // the block's first slot's plus the slot.
    const unsigned int before = found.blocks.front().free_before;
    for (const unsigned int position : {0U, capacity - 1, capacity, 25 * capacity + 3, 50 * capacity - 1}) {
        const StandardDeque::Place place = standard.place_of(position, found);
        EXPECT_EQ(place.block, (position + before) / capacity) << position;
        EXPECT_EQ(place.slot, (position + before) % capacity) << position;
    }
}

// Records that disagree with the deque: the tally of a std::deque with the
// record of one block between the drawn ones made a slot longer than it
// is. The count of the blocks between cannot then be trusted, and they are
// found by a scan of their elements, each drawn.
struct DisagreeingCase {
    const char* what;
    // Which block between is misrecorded: the first or the last.
    bool last;
    unsigned int most_held;
};

const DisagreeingCase disagreeing_cases[] = {
    {"the first block between, two drawn", false, 2},
    {"the last block between, two drawn", true, 2},
    {"the first block between, four drawn", false, 4},
    {"the last block between, five drawn", true, 5},
};

// Every field of a block found, so that a comparison shows what differs.
std::string described(const FoundBlock& block) {
    std::ostringstream out;
    out << place_text(block) << " (place " << block.place << ") at " << block.first_position << ", " << block.count
        << " held, " << block.free_before << " free before, " << block.free_after << " after";
    return out.str();
}

class DisagreeingRecords : public testing::TestWithParam<DisagreeingCase> {};

TEST_P(DisagreeingRecords, AreScannedPastAndEveryBlockBetweenIsDrawn) {
    const DisagreeingCase& shape = GetParam();
    const unsigned int capacity = standard_block_capacity();
    StandardDeque standard;
    for (unsigned int value = 0; value < capacity / 2 + 3; ++value) {
        standard.deque().push_front(static_cast<int>(value));
    }
    for (unsigned int value = 0; value < 12 * capacity; ++value) {
        standard.deque().push_back(static_cast<int>(value));
    }
    const StandardLayout trusted = standard.layout(shape.most_held);
    const auto left_out = std::find_if(trusted.blocks.begin(), trusted.blocks.end(), [](const FoundBlock& block) {
        return block.kind == FoundBlock::Kind::left_out;
    });
    ASSERT_NE(left_out, trusted.blocks.end());
    ASSERT_GE(left_out->count, 2U);
    const unsigned int misrecorded = left_out->place + (shape.last ? left_out->count - 1 : 0);
    const unsigned int misrecorded_first = left_out->first_position + (misrecorded - left_out->place) * capacity;
    AllocationTally records = standard.tally();
    const int* const start = &standard.deque()[misrecorded_first];
    records.released(AllocationKind::block, start, capacity * sizeof(int));
    records.allocated(AllocationKind::block, start, capacity + 1, (capacity + 1) * sizeof(int));

    // What the scan must find: the trusted layout with its run left out
    // drawn block by block, full, the misrecorded one with the free slot
    // its record says it has after its elements.
    std::vector<FoundBlock> expected(trusted.blocks.begin(), left_out);
    for (unsigned int block = 0; block < left_out->count; ++block) {
        const unsigned int place = left_out->place + block;
        expected.push_back({FoundBlock::Kind::held,
                            place,
                            left_out->first_position + block * capacity,
                            capacity,
                            0,
                            place == misrecorded ? 1U : 0U});
    }
    expected.insert(expected.end(), left_out + 1, trusted.blocks.end());

    const StandardLayout found = find_layout(standard.deque(), records, shape.most_held);
    EXPECT_EQ(found.size, trusted.size);
    EXPECT_EQ(found.held_blocks, trusted.held_blocks);
    EXPECT_EQ(found.held_blocks, bookkeeping(standard.deque()).held);
    EXPECT_EQ(found.allocated_blocks, trusted.allocated_blocks);
    ASSERT_EQ(found.blocks.size(), expected.size());
    for (std::size_t at = 0; at < expected.size(); ++at) {
        EXPECT_EQ(described(found.blocks[at]), described(expected[at])) << "block " << at;
    }
    // The deque's own records still agree with it, and the count is trusted.
    EXPECT_TRUE(matches_bookkeeping(standard, shape.most_held));
}

INSTANTIATE_TEST_SUITE_P(Blocks, DisagreeingRecords, testing::ValuesIn(disagreeing_cases), case_name<DisagreeingCase>);

TEST(CountingAllocator, TellsBlocksFromTheMapAndCountsTheirBytes) {
    const unsigned int capacity = standard_block_capacity();
    StandardDeque standard;
    for (unsigned int value = 0; value < 3 * capacity; ++value) {
        standard.deque().push_back(static_cast<int>(value));
    }
    const AllocationTally& tally = standard.tally();
    EXPECT_EQ(tally.live_blocks().size(), bookkeeping(standard.deque()).allocated);
    EXPECT_EQ(tally.blocks().live_bytes, tally.live_blocks().size() * capacity * sizeof(int));
    EXPECT_EQ(tally.blocks().allocations - tally.blocks().releases, tally.live_blocks().size());
    // One map is live, an array of pointers.
    EXPECT_EQ(tally.maps().allocations - tally.maps().releases, 1U);
    EXPECT_EQ(tally.maps().live_bytes % sizeof(int*), 0U);
    EXPECT_GT(tally.maps().live_bytes, 0U);
    standard.deque().clear();
    standard.deque().shrink_to_fit();
    EXPECT_EQ(tally.blocks().live_bytes, tally.live_blocks().size() * capacity * sizeof(int));
}

TEST(CountingAllocator, MeasuresACapacityNamedWithTheLibrary) {
#if defined(_LIBCPP_VERSION)
    EXPECT_EQ(standard_capacity_text(), "libc++: 1,024 ints a block (4 KiB)");
#elif defined(__GLIBCXX__)
    EXPECT_EQ(standard_capacity_text(), "libstdc++: 128 ints a block (512 bytes)");
#endif
    // A block of ours and its list's two links, rounded as the node is.
    EXPECT_GE(our_block_bytes(), sizeof(DequeBlock) + 2 * sizeof(void*));
    EXPECT_LT(our_block_bytes(), sizeof(DequeBlock) + 4 * sizeof(void*));
}

TEST(Comparison, CopiesCountIntoTalliesOfTheirOwnAndKeepTheFrontsSlot) {
    StandardDeque original;
    for (int value = 0; value < 300; ++value) {
        original.deque().push_front(value);
    }
    const StandardDeque copy(original);
    const AllocationCounts before = original.tally().blocks();
    StandardDeque played(copy);
    for (int value = 0; value < 5000; ++value) {
        played.deque().push_back(value);
    }
    EXPECT_EQ(original.tally().blocks().allocations, before.allocations);
    EXPECT_EQ(copy.tally().blocks().live_bytes, copy.tally().live_blocks().size() * copy.layout(1).capacity * 4);
    EXPECT_TRUE(std::equal(copy.deque().begin(), copy.deque().end(), original.deque().begin(), original.deque().end()));
    EXPECT_EQ(copy.layout(1).blocks.front().free_before, original.layout(1).blocks.front().free_before);
    EXPECT_EQ(copy.layout(100).held_blocks, original.layout(100).held_blocks);
}

TEST(Comparison, AnAssignedCopyCountsApartAndKeepsTheFrontsSlot) {
    StandardDeque original;
    for (int value = 0; value < 300; ++value) {
        original.deque().push_front(value);
    }
    StandardDeque assigned;
    for (int value = 0; value < 50; ++value) {
        assigned.deque().push_back(-value);
    }
    assigned = original;
    EXPECT_TRUE(
        std::equal(assigned.deque().begin(), assigned.deque().end(), original.deque().begin(), original.deque().end()));
    EXPECT_EQ(assigned.layout(1).blocks.front().free_before, original.layout(1).blocks.front().free_before);
    EXPECT_EQ(assigned.layout(100).held_blocks, original.layout(100).held_blocks);
    // Each counts into its own tally, and its allocator says so.
    EXPECT_FALSE(assigned.deque().get_allocator() == original.deque().get_allocator());
    EXPECT_TRUE(assigned.deque().get_allocator() != original.deque().get_allocator());
    const AllocationCounts before = original.tally().blocks();
    for (int value = 0; value < 5000; ++value) {
        assigned.deque().push_back(value);
    }
    EXPECT_EQ(original.tally().blocks().allocations, before.allocations);
    EXPECT_EQ(assigned.tally().live_blocks().size(), bookkeeping(assigned.deque()).allocated);
    EXPECT_EQ(assigned.tally().blocks().live_bytes,
              assigned.tally().live_blocks().size() * assigned.layout(1).capacity * sizeof(int));
}

TEST(CountingAllocator, CopiesAndRebindsShareOneTally) {
    const auto tally = std::make_shared<AllocationTally>();
    const CountingAllocator<int> blocks(tally);
    const CountingAllocator<int*> maps(blocks);
    CountingAllocator<int> other(std::make_shared<AllocationTally>());
    EXPECT_TRUE(blocks == CountingAllocator<int>(maps));
    EXPECT_FALSE(blocks == other);
    other = blocks;
    EXPECT_TRUE(other == blocks);
    int* const block = other.allocate(7);
    EXPECT_EQ(tally->live_blocks().count(reinterpret_cast<std::uintptr_t>(block)), 1U);
    EXPECT_EQ(tally->blocks().live_bytes, 7 * sizeof(int));
    other.deallocate(block, 7);
    EXPECT_EQ(tally->blocks().releases, 1U);
    EXPECT_TRUE(tally->live_blocks().empty());
}

TEST(Comparison, WordsTheBytesInWholeUnitsAndGroupsDigits) {
    EXPECT_EQ(grouped(0), "0");
    EXPECT_EQ(grouped(999), "999");
    EXPECT_EQ(grouped(1024), "1,024");
    EXPECT_EQ(grouped(10'000'000), "10,000,000");
    EXPECT_EQ(bytes_text(1), "1 byte");
    EXPECT_EQ(bytes_text(512), "512 bytes");
    EXPECT_EQ(bytes_text(1536), "1,536 bytes");
    EXPECT_EQ(bytes_text(4096), "4 KiB");
    EXPECT_EQ(bytes_text(std::uint64_t{40} * 1024 * 1024), "40 MiB");
}

// The session: every call on both, both refused together.

SessionSettings watching() {
    SessionSettings settings;
    settings.picture_after_change = true;
    return settings;
}

TEST(Session, RunsEveryCallOnBothAndDrawsTheStandardOneAfterAChange) {
    ExploreSession session(watching());
    ASSERT_EQ(run_line(session, "push_back 1..36").err, "");
    const LineOutput on = run_line(session, "compare on");
    EXPECT_NE(on.out.find("holds the queue's 36 elements"), std::string::npos) << on.out;
    ASSERT_NE(session.comparison(), nullptr);
    for (const char* line : {"push_front -5..-1", "pop_back 3", "pop_front 2", "push_back 7 8 9"}) {
        const LineOutput run = run_line(session, line);
        ASSERT_EQ(run.err, "") << line;
        const Container& standard = session.comparison()->standard().deque();
        EXPECT_TRUE(std::equal(standard.begin(), standard.end(), session.queue().begin(), session.queue().end()))
            << line;
        EXPECT_NE(run.out.find("std::deque<int>: len " + std::to_string(session.queue().size()) + ", "),
                  std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find(std::string(line) + ": Deque "), std::string::npos) << run.out;
    }
    const LineOutput cleared = run_line(session, "clear");
    EXPECT_TRUE(session.comparison()->standard().deque().empty());
    EXPECT_NE(cleared.out.find("std::deque<int>: len 0, 0 blocks holding elements"), std::string::npos);
    EXPECT_EQ(run_line(session, "compare off").out, "the std::deque is dropped; the queue runs alone\n");
    EXPECT_EQ(session.comparison(), nullptr);
}

TEST(Session, RefusesALineForBothAndChangesNeither) {
    SessionSettings settings;
    settings.size_limit = 20;
    settings.compare = true;
    ExploreSession session(settings);
    ASSERT_EQ(run_line(session, "push_back 1..15").err, "");
    EXPECT_EQ(run_line(session, "push_front 1..6").err,
              "line 2: push_front 1..6: the queue would hold 21 elements, over its limit of 20\n");
    EXPECT_NE(run_line(session, "pop_back 16").err, "");
    const Container& standard = session.comparison()->standard().deque();
    EXPECT_EQ(standard.size(), 15U);
    EXPECT_TRUE(std::equal(standard.begin(), standard.end(), session.queue().begin(), session.queue().end()));
}

TEST(Session, SaysWhatALineAllocatedAndReleasedInBoth) {
    SessionSettings settings;
    settings.compare = true;
    ExploreSession session(settings);
    ASSERT_EQ(run_line(session, "push_back 1..36").err, "");
    const std::vector<std::string>& facts = session.comparison()->facts();
    // Our list asks for one node a block: four blocks of ten.
    EXPECT_EQ(facts.at(0),
              "Deque: 4 blocks of 10 ints, " + bytes_text(4 * our_block_bytes()) + " (" +
                  bytes_text(our_block_bytes()) + " a block, list links included)");
    EXPECT_EQ(facts.at(2).substr(0, 38), "push_back 1..36: Deque opened 4 blocks");
    ASSERT_EQ(run_line(session, "pop_front 10").err, "");
    EXPECT_EQ(session.comparison()->facts().at(2),
              "pop_front 10: Deque released 1 block; std::deque allocated and released nothing");
    ASSERT_EQ(run_line(session, "locate 20").err, "");
    const std::vector<std::string>& located = session.comparison()->facts();
    EXPECT_EQ(located.at(2), "reaching position 20: Deque steps over 2 blocks of its list, one after another");
    EXPECT_NE(located.at(3).find("std::deque: no walk; position 20 is in its block 0, slot "), std::string::npos);
}

TEST(Session, LocateShowsBothWithTheComparisonOn) {
    ExploreSession session(watching());
    ASSERT_EQ(run_line(session, "compare on").err, "");
    ASSERT_EQ(run_line(session, "push_back 0..35").err, "");
    const std::string out = run_line(session, "locate 27").out;
    const std::size_t ours = out.find("operator[] steps over 2 blocks from the first, to block 2");
    const std::size_t theirs = out.find("std::deque: no walk; position 27 is in its block 0, slot 27");
    EXPECT_NE(ours, std::string::npos) << out;
    EXPECT_NE(theirs, std::string::npos) << out;
    EXPECT_LT(ours, theirs);
}

TEST(Session, CopiesRunOnACopyOfTheStandardOneCountedApart) {
    SessionSettings settings;
    settings.compare = true;
    ExploreSession original(settings);
    ASSERT_EQ(run_line(original, "push_back 1..500").err, "");
    const AllocationCounts before = original.comparison()->standard().tally().blocks();
    ExploreSession copy(original);
    ASSERT_EQ(run_line(copy, "push_back 1..5000").err, "");
    EXPECT_EQ(original.comparison()->standard().tally().blocks().allocations, before.allocations);
    EXPECT_EQ(original.comparison()->standard().deque().size(), 500U);
    EXPECT_EQ(copy.comparison()->standard().deque().size(), 5500U);
}

TEST(Session, FitsTheStandardDrawingToTheWindow) {
    SessionSettings settings = watching();
    settings.compare = true;
    settings.picture.width = 60;
    settings.picture.height = 36;
    ExploreSession session(settings);
    const std::string out = run_line(session, "push_back 1..100000").out;
    const std::string drawing = out.substr(out.find("std::deque<int>: len 100,000"));
    EXPECT_NE(drawing.find(" left out\n"), std::string::npos) << drawing;
    EXPECT_LE(std::count(out.begin(), out.end(), '\n'), 36 - 2) << out;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 60U) << line;
    }
}

// The parts that the comparison adds to a transcript: from its summary
// line to the next prompt.
std::string without_comparison(std::string transcript) {
    for (std::size_t start = transcript.find("std::deque<int>: len "); start != std::string::npos;
         start = transcript.find("std::deque<int>: len ", start)) {
        transcript.erase(start, std::min(transcript.find("deque> ", start), transcript.size()) - start);
    }
    return transcript;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The report's whole script, with the comparison on and off, in a
// transcript: the comparison only adds its own lines, and leaves every
// other byte as it was.
TEST(Session, AddsOnlyItsOwnLinesToAWholeScript) {
    const std::string script = read_file(DEQUE_REPORT_SCRIPT_PATH);
    ASSERT_FALSE(script.empty());
    for (const bool watch : {false, true}) {
        SessionSettings settings;
        settings.picture_after_change = watch;
        std::ostringstream alone;
        std::ostringstream alone_err;
        std::ostringstream both;
        std::ostringstream both_err;
        ExploreSession off(settings);
        settings.compare = true;
        ExploreSession on(settings);
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);) {
            alone << "deque> ";
            both << "deque> ";
            off.handle_line(line, alone, alone_err);
            on.handle_line(line, both, both_err);
        }
        // Without a picture after each change the comparison shows only
        // after locate, which the report does not run.
        if (watch) {
            EXPECT_NE(both.str(), alone.str());
            EXPECT_EQ(without_comparison(both.str()), alone.str());
        } else {
            EXPECT_EQ(both.str(), alone.str());
        }
        EXPECT_EQ(both_err.str(), alone_err.str());
    }
}

}  // namespace
