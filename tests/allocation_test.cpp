// A block that cannot be allocated leaves the queue exactly as it was: the
// block is added before any field of the queue changes. This test binary has
// its own global operator new, which throws std::bad_alloc when a test asks
// it to and counts the allocations alive, so that a leak shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "deque_model.h"

namespace {

bool fail_next_allocation = false;
// When not negative, the number of allocations that still succeed before
// one throws.
long allocations_before_failure = -1;
long live_allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (fail_next_allocation || allocations_before_failure == 0) {
        fail_next_allocation = false;
        allocations_before_failure = -1;
        throw std::bad_alloc();
    }
    if (allocations_before_failure > 0) {
        --allocations_before_failure;
    }
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    ++live_allocations;
    return memory;
}

void operator delete(void* memory) noexcept {
    if (memory != nullptr) {
        --live_allocations;
        std::free(memory);
    }
}

void operator delete(void* memory, std::size_t /*size*/) noexcept { operator delete(memory); }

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

        const long live_before = live_allocations;
        fail_next_allocation = true;
        bool threw = false;
        try {
            push(queue, test_case.end, 77);
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        const long live_after = live_allocations;
        EXPECT_TRUE(threw);
        EXPECT_FALSE(fail_next_allocation) << "the push did not allocate";
        fail_next_allocation = false;
        EXPECT_EQ(live_after, live_before);
        EXPECT_EQ(mismatch(queue, prepared.model), "");

        push(queue, test_case.end, 77);
        test_case.end == End::front ? prepared.model.push_front(77) : prepared.model.push_back(77);
        EXPECT_EQ(mismatch(queue, prepared.model), "");
    }
}

TEST(AllocationFailure, CannotHappenInsideABlock) {
    for (const Case& test_case : inside_a_block) {
        SCOPED_TRACE(describe(test_case));
        Prepared prepared(test_case);
        Deque& queue = prepared.queue;

        fail_next_allocation = true;
        push(queue, test_case.end, 77);
        test_case.end == End::front ? queue.pop_front() : queue.pop_back();
        EXPECT_TRUE(fail_next_allocation) << "a push or pop inside a block allocated";
        fail_next_allocation = false;
        EXPECT_EQ(mismatch(queue, prepared.model), "");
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
            const long live_before = live_allocations;
            allocations_before_failure = failing;
            EXPECT_THROW(build(prepared.queue, values), std::bad_alloc);
            allocations_before_failure = -1;
            EXPECT_EQ(live_allocations, live_before);
            EXPECT_EQ(mismatch(prepared.queue, prepared.model), "");
        }
    }
}

}  // namespace
