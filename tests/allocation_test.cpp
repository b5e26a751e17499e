// A block that cannot be allocated leaves the queue exactly as it was: the
// block is added before any field of the queue changes. This test binary has
// its own global operator new, which throws std::bad_alloc when a test asks
// it to and counts the allocations alive, so that a leak shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "deque_model.h"

namespace {

bool fail_next_allocation = false;
long live_allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (fail_next_allocation) {
        fail_next_allocation = false;
        throw std::bad_alloc();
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

void push(Deque& queue, DequeModel& model, End end, int value) {
    end == End::front ? queue.push_front(value) : queue.push_back(value);
    end == End::front ? model.push_front(value) : model.push_back(value);
}

TEST(AllocationFailure, LeavesTheQueueUnchangedAndUsable) {
    for (const Case& test_case : at_a_block_boundary) {
        SCOPED_TRACE(describe(test_case));
        Deque queue;
        DequeModel model;
        apply_script(queue, test_case.script);
        apply_script(model, test_case.script);

        const long live_before = live_allocations;
        int value = 77;
        fail_next_allocation = true;
        bool threw = false;
        try {
            test_case.end == End::front ? queue.push_front(value) : queue.push_back(value);
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        const long live_after = live_allocations;
        EXPECT_TRUE(threw);
        EXPECT_FALSE(fail_next_allocation) << "the push did not allocate";
        fail_next_allocation = false;
        EXPECT_EQ(live_after, live_before);
        EXPECT_EQ(mismatch(queue, model), "");

        push(queue, model, test_case.end, value);
        EXPECT_EQ(mismatch(queue, model), "");
    }
}

TEST(AllocationFailure, CannotHappenInsideABlock) {
    for (const Case& test_case : inside_a_block) {
        SCOPED_TRACE(describe(test_case));
        Deque queue;
        DequeModel model;
        apply_script(queue, test_case.script);
        apply_script(model, test_case.script);

        int value = 77;
        fail_next_allocation = true;
        test_case.end == End::front ? queue.push_front(value) : queue.push_back(value);
        test_case.end == End::front ? queue.pop_front() : queue.pop_back();
        EXPECT_TRUE(fail_next_allocation) << "a push or pop inside a block allocated";
        fail_next_allocation = false;
        EXPECT_EQ(mismatch(queue, model), "");
    }
}

}  // namespace
