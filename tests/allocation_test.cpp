// A block that cannot be allocated leaves the queue exactly as it was: the
// block is added before any field of the queue changes. This test binary has
// its own global operator new (allocation_counter.h), which throws
// std::bad_alloc when a test asks it to and counts the allocations alive, so
// that a leak shows.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/allocation_counter.h"
#include "tests/support/deque_model.h"

using namespace deque_test;

namespace {

enum class End { front, back };

struct Case {
    std::string script;
    End end;
};

// Queues whose block at the given end is full or missing, so that a push
// there has to add a block.
const Case at_a_block_boundary[] = {
    {"", End::front},
    {"", End::back},
    {"push_back 0..11; pop_front 12", End::front},
    {"push_front 0..11; pop_back 12", End::back},
    {"push_back 0..9", End::front},
    {"push_back 0..9", End::back},
    {"push_front 0..19", End::front},
    {"push_front 0..19", End::back},
    {five_blocks + std::string("; push_front -25..-21"), End::front},
};

// Queues with a free slot at the given end.
const Case inside_a_block[] = {
    {"push_back 0..4", End::back},
    {"push_front 0..4", End::front},
    {"push_back 0..14; pop_front 3", End::back},
    {five_blocks, End::front},
    {five_blocks, End::back},
};

std::string describe(const Case& test_case) {
    return "after \"" + test_case.script + "\", at the " + (test_case.end == End::front ? "front" : "back");
}

void push(Deque& queue, End end, int value) { end == End::front ? queue.push_front(value) : queue.push_back(value); }

// A queue and its model, both after the case's script.
struct Prepared {
    Deque queue;
    DequeModel model;

    explicit Prepared(const Case& test_case) {
        apply_script(queue, test_case.script);
        apply_script(model, test_case.script);
    }
};

TEST(AllocationFailure, LeavesTheQueueUnchangedAndUsable) {
    for (const Case& test_case : at_a_block_boundary) {
        SCOPED_TRACE(describe(test_case));
        Prepared prepared(test_case);
        Deque& queue = prepared.queue;

        const long long live_before = live_heap().allocations;
        fail_allocation_after(0);
        bool threw = false;
        try {
            push(queue, test_case.end, 77);
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        const long long live_after = live_heap().allocations;
        EXPECT_TRUE(threw);
        EXPECT_FALSE(allocation_failure_pending()) << "the push did not allocate";
        stop_failing_allocations();
        EXPECT_EQ(live_after, live_before);
        EXPECT_TRUE(matches_model(queue, prepared.model));

        push(queue, test_case.end, 77);
        test_case.end == End::front ? prepared.model.push_front(77) : prepared.model.push_back(77);
        EXPECT_TRUE(matches_model(queue, prepared.model));
    }
}

TEST(AllocationFailure, CannotHappenInsideABlock) {
    for (const Case& test_case : inside_a_block) {
        SCOPED_TRACE(describe(test_case));
        Prepared prepared(test_case);
        Deque& queue = prepared.queue;

        fail_allocation_after(0);
        push(queue, test_case.end, 77);
        test_case.end == End::front ? queue.pop_front() : queue.pop_back();
        EXPECT_TRUE(allocation_failure_pending()) << "a push or pop inside a block allocated";
        stop_failing_allocations();
        EXPECT_TRUE(matches_model(queue, prepared.model));
    }
}

// The members that build a whole new queue build it beside the old one, so
// a failure at any of its blocks leaves the old queue as it was and no block
// behind.
TEST(AllocationFailure, InAWholeQueueBuildLeavesTheOldQueueAsItWas) {
    const std::vector<int> values(35, 3);  // at least three new blocks in every build below
    const std::pair<const char*, void (*)(Deque&, const std::vector<int>&)> builds[] = {
        {"assign(first, last)", [](Deque& queue, const std::vector<int>& v) { queue.assign(v.begin(), v.end()); }},
        {"assign(count, value)",
         [](Deque& queue, const std::vector<int>& v) { queue.assign(static_cast<Deque::size_type>(v.size()), 3); }},
        {"construction from a range, then a move",
         [](Deque& queue, const std::vector<int>& v) { queue = Deque(v.begin(), v.end()); }},
        {"resize to a larger size",
         [](Deque& queue, const std::vector<int>& v) {
             queue.resize(queue.size() + static_cast<Deque::size_type>(v.size()));
         }},
    };
    for (const auto& [name, build] : builds) {
        for (long failing = 0; failing < 3; ++failing) {
            SCOPED_TRACE(std::string(name) + ", allocation " + std::to_string(failing) + " fails");
            Prepared prepared({five_blocks, End::back});
            const long long live_before = live_heap().allocations;
            fail_allocation_after(failing);
            EXPECT_THROW(build(prepared.queue, values), std::bad_alloc);
            stop_failing_allocations();
            EXPECT_EQ(live_heap().allocations, live_before);
            EXPECT_TRUE(matches_model(prepared.queue, prepared.model));
        }
    }
}

}  // namespace
